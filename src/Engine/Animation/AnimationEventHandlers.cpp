#include "Engine/Animation/AnimationEventHandlers.h"

#include <algorithm>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Core/SafeCall.h"
#include "Engine/Device/DeviceLog.h"

namespace Engine {

std::uint64_t AnimationEventHandlers::Add(std::string functionName, Handler handler, Lifetime owner) {
    if (!handler || !owner.IsAlive()) {
        return 0;
    }
    const std::uint64_t id = nextId_++;
    entries_.push_back(Entry{id, std::move(functionName), std::move(handler), owner});
    return id;
}

void AnimationEventHandlers::Remove(std::uint64_t id) {
    for (auto& entry : entries_) {
        if (entry.id == id) {
            entry.handler = nullptr;
        }
    }
    if (dispatching_ == 0) {
        std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
    }
}

void AnimationEventHandlers::Clear() {
    for (auto& entry : entries_) {
        entry.handler = nullptr;
    }
    if (dispatching_ == 0) {
        entries_.clear();
    }
}

bool AnimationEventHandlers::Dispatch(const AnimationEvent& event, std::string_view componentName,
                                      const std::function<bool()>& stillUsable) {
    bool received = false;
    ++dispatching_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].handler || entries_[i].name != event.functionName || !entries_[i].owner.IsAlive()) {
            continue;
        }
        received = true;
        const Handler handler = entries_[i].handler; // the list may change under the call
        SafeCall([&] { handler(event); });
        if (!stillUsable()) {
            --dispatching_;
            return false;
        }
    }
    --dispatching_;
    if (dispatching_ == 0) {
        std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
    }
    if (!received && std::find(warned_.begin(), warned_.end(), event.functionName) == warned_.end()) {
        warned_.push_back(event.functionName);
        DeviceLog::Warning("AnimationEvent \"" + event.functionName + "\" on \"" + std::string(componentName) +
                           "\" has no receiver");
    }
    return true;
}

} // namespace Engine
