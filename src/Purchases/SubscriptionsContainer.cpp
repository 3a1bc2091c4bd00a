/*
 * Keeps the list of active subscription ids as JSON in the preference store, behind one
 * process-wide cache. Calls that read or change the list go through Load, which parses the stored
 * text once and then hands out the cached payload by reference. Changes are made in that payload
 * first and then passed to Save, which writes the key and commits it. When the text can be neither
 * read nor kept aside, a flag in the cache turns Save off, so later changes last in memory alone.
 */
#include "Purchases/SubscriptionsContainer.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "Engine/Core/ProcessState.h"
#include "Engine/Json/JsonReader.h"
#include "Engine/Storage/KeptAside.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Logging/LogManager.h"

namespace QuillmereGames::TradwellModule {

namespace {

struct Cache {
    std::optional<SubscriptionsPayload> payload;
    // An unreadable stored text that could not be kept aside is the only copy: it is not overwritten.
    bool keepStoredText = false;
};

// Allocated once and never deleted, so it does not depend on the order of static destruction. The
// registered reset assigns an empty Cache in place: the reference stays valid and the next Load
// reads the key again.
Cache& Shared() {
    static Cache& cache = *new Cache;
    static const bool registered = [] {
        Engine::ProcessState::Register("Tradwell.SubscriptionsContainer", [] { Shared() = Cache{}; });
        return true;
    }();
    (void)registered;
    return cache;
}

SubscriptionsPayload& Load() {
    auto& cache = Shared();
    if (cache.payload) {
        return *cache.payload;
    }
    const std::string text = Engine::Preferences::GetString(SubscriptionsContainer::Key, "{}");
    auto payload = SubscriptionsContainer::Parse(text);
    if (!payload) {
        // Kept beside the key, and committed before any rewrite of it; an earlier copy is never replaced.
        const auto kept = Engine::KeptAside::PlacePreference(SubscriptionsContainer::CorruptKey, text);
        const auto logger = Logging::LogManager::GetLogger("Tradwell");
        if (kept) {
            logger->Error(fmt::format(fmt::runtime(SubscriptionsContainer::UnreadableLine), kept.name));
        } else {
            logger->Error(fmt::format(fmt::runtime(SubscriptionsContainer::UnkeptLine), kept.error));
            cache.keepStoredText = true;
        }
        // The empty payload still fills the cache, so the failed parse and its error line are not
        // repeated at the next call.
        payload.emplace();
    }
    cache.payload = std::move(payload);
    return *cache.payload;
}

void Save(const SubscriptionsPayload& payload) {
    if (Shared().keepStoredText) {
        return;
    }
    Engine::Preferences::SetString(SubscriptionsContainer::Key, SubscriptionsContainer::Write(payload));
    Engine::Preferences::Save();
}

} // namespace

bool SubscriptionsContainer::AddSubscription(const std::string& subscriptionId) {
    auto& payload = Load();
    auto& list = payload.activeSubscriptions;
    if (std::find(list.begin(), list.end(), subscriptionId) != list.end()) {
        return false;
    }
    list.push_back(subscriptionId);
    Save(payload);
    return true;
}

bool SubscriptionsContainer::RemoveSubscription(const std::string& subscriptionId) {
    auto& payload = Load();
    auto& list = payload.activeSubscriptions;
    const auto found = std::find(list.begin(), list.end(), subscriptionId);
    const bool removed = found != list.end();
    if (removed) {
        list.erase(found);
    }
    Save(payload);
    return removed;
}

std::vector<std::string> SubscriptionsContainer::ActiveSubscriptions() {
    const auto& list = Load().activeSubscriptions;
    return std::vector<std::string>(list.rbegin(), list.rend());
}

std::optional<SubscriptionsPayload> SubscriptionsContainer::Parse(std::string_view text) {
    const auto read = Engine::JsonReader::TryParse(text, nullptr, MaxStoredLength);
    if (!read || !read->is_object()) {
        return std::nullopt;
    }
    const auto& json = *read;
    SubscriptionsPayload payload;
    const auto list = json.find("activeSubscriptions");
    if (list == json.end() || list->is_null()) {
        return payload;
    }
    if (!list->is_array()) {
        return std::nullopt;
    }
    for (const auto& id : *list) {
        if (!id.is_string()) {
            // One entry of another type fails the whole text, so that Load treats it as unreadable
            // instead of a later rewrite silently losing that entry.
            return std::nullopt;
        }
        payload.activeSubscriptions.push_back(id.get<std::string>());
    }
    return payload;
}

std::string SubscriptionsContainer::Write(const SubscriptionsPayload& payload) {
    const nlohmann::json json = {{"activeSubscriptions", payload.activeSubscriptions}};
    // The replace handler puts U+FFFD in place of invalid UTF-8 in an id; the default handler
    // would throw, after the cached list had already changed.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace QuillmereGames::TradwellModule
