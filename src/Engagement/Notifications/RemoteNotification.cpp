/*
 * Reads one reminder from JSON and writes it back under the same three keys; Read fills a local
 * object, so a bad member yields none and not a half-read reminder.
 */
#include "Engagement/Notifications/RemoteNotification.h"

#include <nlohmann/json.hpp>

#include "Foundation/Modules/ConfigValues.h"

namespace QuillmereGames::BelvinModule {

std::optional<RemoteNotification> RemoteNotification::Read(const nlohmann::json& json) {
    if (!json.is_object()) {
        return std::nullopt;
    }
    RemoteNotification notification;
    if (const auto found = json.find("id"); found != json.end()) {
        const auto id = ConfigValues::AsInt32(*found);
        if (!id) {
            return std::nullopt;
        }
        notification.id = *id;
    }
    // The pairs point at the members of the local notification. An absent key is skipped and keeps
    // its empty text, while a present one that is no text fails the read.
    for (const auto& [key, field] : {std::pair{"title", &notification.title}, std::pair{"body", &notification.body}}) {
        if (const auto found = json.find(key); found != json.end()) {
            const auto text = ConfigValues::AsString(*found);
            if (!text) {
                return std::nullopt;
            }
            *field = *text;
        }
    }
    return notification;
}

void to_json(nlohmann::json& json, const RemoteNotification& notification) {
    json = {{"id", notification.id}, {"title", notification.title}, {"body", notification.body}};
}

} // namespace QuillmereGames::BelvinModule
