#pragma once
// The payload of a notification by convention: the analytics event reported when the notification
// opens the game. Kept apart from Notification, whose records carry the payload as text, so that only
// the code that writes or reads a payload needs the JSON definition.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Engagement/Notifications/Notification.h"

namespace QuillmereGames::BelvinModule {

struct Notification::NotificationEventData {
    std::string Name;
    /// A JSON object.
    nlohmann::json Parameters = nlohmann::json::object();

    /// The compact JSON text, keys in the order Name, Parameters.
    std::string ToJson() const;
    /// None when `text` is not a JSON object whose "Name" (when present) is a string and whose
    /// "Parameters" (when present) is an object or null.
    static std::optional<NotificationEventData> FromJson(const std::string& text);
};

} // namespace QuillmereGames::BelvinModule
