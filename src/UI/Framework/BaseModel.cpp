/*
 * Keeps named values and their callbacks, and connects the two while the model is bound. Values
 * live in cache_ in the order they were added, and keys_ maps each name to its index there. Public
 * operations that touch the data first run EnsureInitialized, so a subclass's keys exist before
 * they are looked up. The bindings lists are the lasting record of subscriptions, from which Bind
 * attaches and Unbind detaches.
 */
#include "UI/Framework/BaseModel.h"

#include <algorithm>

#include "Engine/Device/DeviceLog.h"

namespace QuillmereGames::RavenskCore {

void BaseModel::EnsureInitialized() {
    if (initialized_) {
        return;
    }
    // Set first, so that the Set calls Initialize makes do not start it again.
    initialized_ = true;
    Initialize();
}

// Returns null for an unknown key. The pointer stays good when keys are added later, because
// cache_ holds each member through its own unique_ptr and just those pointers move.
BaseModel::ReactiveMember* BaseModel::Find(const std::string& key) {
    const auto it = keys_.find(key);
    return it != keys_.end() ? cache_[it->second].get() : nullptr;
}

ModelValue BaseModel::Get(const std::string& key) {
    EnsureInitialized();
    if (ReactiveMember* found = Find(key)) {
        return found->member.Value();
    }
    throw KeyNotFoundError("The given key '" + key + "' was not present in the model.");
}

void BaseModel::Set(const std::string& key, ModelValue value) {
    EnsureInitialized();
    if (ReactiveMember* found = Find(key)) {
        found->member.Value(std::move(value));
        return;
    }
    // The index is taken before the push: with two members stored, the new key maps to 2, the slot
    // filled next.
    keys_.emplace(key, cache_.size());
    cache_.push_back(std::make_unique<ReactiveMember>(std::move(value)));
}

void BaseModel::Subscribe(const std::string& key, const SubscriptionCallback& callback) {
    EnsureInitialized();
    ReactiveMember* found = Find(key);
    if (found == nullptr) {
        Engine::DeviceLog::Error("Cannot subscribe, " + key + " does not exist.");
        return;
    }
    if (!callback) {
        Engine::DeviceLog::Error("Callback cannot be null.");
        return;
    }
    // Stored first: a callback that unsubscribes itself from its first call finds itself there.
    found->bindings.push_back(callback);
    // While unbound the callback is just stored; the next Bind attaches it and makes its first
    // call.
    if (isBound_) {
        found->member.Subscribe(callback);
    }
}

void BaseModel::Unsubscribe(const std::string& key, const SubscriptionCallback& callback) {
    EnsureInitialized();
    ReactiveMember* found = Find(key);
    if (found == nullptr) {
        Engine::DeviceLog::Error("Cannot unsubscribe, " + key + " does not exist.");
        return;
    }
    if (!callback) {
        Engine::DeviceLog::Error("Callback cannot be null.");
        return;
    }
    if (isBound_) {
        found->member.Unsubscribe(callback);
    }
    // One occurrence is erased per call, so a callback added twice remains stored once.
    const auto first = std::find(found->bindings.begin(), found->bindings.end(), callback);
    if (first != found->bindings.end()) {
        found->bindings.erase(first);
    }
}

void BaseModel::Bind() {
    EnsureInitialized();
    if (isBound_) {
        return;
    }
    isBound_ = true;
    // By index: a callback may add keys or subscribe others while it is replayed; those are
    // attached by their own Subscribe, since the model is bound by then.
    const std::size_t members = cache_.size();
    for (std::size_t m = 0; m < members && isBound_; ++m) {
        ReactiveMember& member = *cache_[m];
        std::erase_if(member.bindings, [](const SubscriptionCallback& callback) { return !callback.Alive(); });
        // Copied because a callback may subscribe or unsubscribe on this same key during the
        // replay, which would invalidate iteration over the live list.
        const std::vector<SubscriptionCallback> snapshot = member.bindings;
        for (const auto& callback : snapshot) {
            // An earlier callback may have called Unbind; stopping here keeps the rest from being
            // attached to an unbound model.
            if (!isBound_) {
                break;
            }
            member.member.Subscribe(callback);
        }
    }
}

void BaseModel::Unbind() {
    EnsureInitialized();
    if (!isBound_) {
        return;
    }
    // Cleared before detaching, which also ends a Bind still replaying further up the call stack.
    isBound_ = false;
    for (auto& member : cache_) {
        for (const auto& callback : member->bindings) {
            member->member.Unsubscribe(callback);
        }
    }
}

bool BaseModel::HasKey(const std::string& key) {
    EnsureInitialized();
    return Find(key) != nullptr;
}

std::size_t BaseModel::SubscriptionCount(const std::string& key) {
    EnsureInitialized();
    const ReactiveMember* found = Find(key);
    if (found == nullptr) {
        return 0;
    }
    // Callbacks of vanished owners are skipped but not removed: three stored with one owner gone
    // counts 2, and Bind does the dropping.
    return static_cast<std::size_t>(
        std::count_if(found->bindings.begin(), found->bindings.end(),
                      [](const SubscriptionCallback& callback) { return callback.Alive(); }));
}

} // namespace QuillmereGames::RavenskCore
