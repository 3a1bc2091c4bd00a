#pragma once
// One reminder of the game's notification schedule as authored and as remote configuration sends
// it: {"id": number, "title": text, "body": text}. A title or body that names a key of the
// interface texts is shown in the player's language; any other text is shown as it is.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace QuillmereGames::BelvinModule {

class RemoteNotification {
public:
    /// The notification's id on the device.
    std::int32_t id = 0;
    std::string title;
    std::string body;

    /// None unless `json` is an object whose "id" is a 32-bit whole number and whose "title" and
    /// "body" are texts (each may be absent: it keeps its default).
    static std::optional<RemoteNotification> Read(const nlohmann::json& json);

    friend bool operator==(const RemoteNotification&, const RemoteNotification&) = default;
};

/// Carries a day of the week (Sunday 0 to Saturday 6); no reminder of the schedule uses it.
class RemoteDayOfWeekNotification : public RemoteNotification {
public:
    std::int32_t dayOfWeek = 0;
};

void to_json(nlohmann::json& json, const RemoteNotification& notification);

} // namespace QuillmereGames::BelvinModule
