#pragma once
// The game's re-engagement schedule: whenever the game goes to the background (the pause state
// turns to paused) it asks the notification module for seven reminders, A three hours ahead, B to
// G in evening windows from tomorrow to four weeks ahead; when the game comes back it cancels all
// seven. Ids and texts come from the asset "Data/SampleNotifications" (remote configuration may
// replace each entry as a whole); the timing is fixed here:
//
//     A  in 3 hours (refused by the module's delivery window before 07:00 or after 22:00)
//     B  tomorrow 19:00-21:00        C  the day after tomorrow 16:30-18:00
//     D, E, F, G  in 7, 14, 21, 28 days, 19:00-21:00
//
// B to G keep the clock time of the pause when it lies inside their window and are pushed to the
// nearer edge otherwise. The schedule starts listening once remote configuration and then the
// notification module have reported, whatever their outcomes; while the module is not ready,
// pauses do nothing. Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Engagement/Notifications/Notification.h"
#include "Engagement/Notifications/RemoteNotification.h"
#include "Foundation/RemoteConfig/RemoteSetting.h"

namespace QuillmereGames::BelvinModule {

class SampleNotifications {
public:
    static constexpr std::string_view ClassName = "SampleNotifications";
    static constexpr std::string_view ResourcePath = "Data/SampleNotifications";
    static constexpr std::string_view FirstSessionKey = "FirstSession";
    /// The event every reminder reports when it opens the game.
    static constexpr std::string_view OpenedEventName = "notification_opened";
    static constexpr std::string_view IdParameter = "notification_id";
    static constexpr std::string_view SmallIcon = "icon_0";
    static constexpr std::string_view LargeIcon = "icon_1";

    RemoteNotification NotificationA;
    RemoteNotification NotificationB;
    RemoteNotification NotificationC;
    RemoteNotification NotificationD;
    RemoteNotification NotificationE;
    RemoteNotification NotificationF;
    RemoteNotification NotificationG;

    /// "notificationA" to "notificationG": JSON values, each the preferred default of its key; a
    /// value that is not a reminder object leaves its entry as it was.
    static const RemoteFields<SampleNotifications>& RemoteSettings();

    /// The launch entry (before the first scene): loads and registers the asset, declares the
    /// opened event to the notification module and starts waiting for the two modules.
    static void Inject();
    /// The handler of the pause state.
    static void OnPause(bool init, const bool& paused);

    /// Over the preference "FirstSession" (int, 1 when absent): true while it holds 1.
    static bool FirstSession();
    static void FirstSession(bool value);
    /// Set when this run was the first start on the device; nothing else reads it.
    static bool IsFirstSession();

    /// The loaded asset; null when it is missing.
    static std::shared_ptr<SampleNotifications> Asset();

    static void SendNotificationA();
    static void SendNotificationB();
    static void SendNotificationC();
    static void SendNotificationD();
    static void SendNotificationE();
    static void SendNotificationF();
    static void SendNotificationG();

    /// The record entry `entry` becomes: ids and texts (looked up in the interface texts), icons,
    /// the payload {"Name":"notification_opened","Parameters":{"notification_id":<id>}}; no timing.
    static Notification Build(const RemoteNotification& entry);
};

void from_json(const nlohmann::json& json, SampleNotifications& asset);

} // namespace QuillmereGames::BelvinModule
