#pragma once
// Android's local notifications as the game calls them: the permission to post, the app's
// notification channels, notifications sent under an explicit id (a second one under the same id
// replaces the first), cancelling, the status of an id, the notification whose tap opened or
// resumed the app, and the notifications that arrive while the app runs. Times are the device's
// local wall-clock times. A call the platform refuses throws NotificationPlatformException. Main
// thread only; the received callbacks run on the main thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <string_view>

namespace Platform::Notifications {

/// A local date and time, as Android's fire times are given.
using LocalTime = std::chrono::local_time<std::chrono::system_clock::duration>;
using TimeSpan = std::chrono::system_clock::duration;

/// The app's permission to post notifications.
enum class PermissionStatus : std::int32_t {
    NotRequested = 0,
    Allowed = 1,
    Denied = 2,
    DeniedDontAskAgain = 3,
    RequestPending = 4,
    NotificationsBlockedForApp = 5,
};

/// The status's name ("Allowed", "DeniedDontAskAgain", ...).
std::string_view ToString(PermissionStatus status);

/// What Android knows of an id.
enum class NotificationStatus : std::int32_t {
    Unavailable = -1,
    Unknown = 0,
    Scheduled = 1,
    Delivered = 2,
};

std::string_view ToString(NotificationStatus status);

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    /// Android's importance: 3 is the default importance.
    std::int32_t importance = 0;
    std::string group;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::int32_t lockScreenVisibility = 0;
    std::vector<std::int64_t> vibrationPattern;

    friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

struct AndroidNotification {
    std::string title;
    std::string text;
    LocalTime fireTime{};
    /// None: shown once.
    std::optional<TimeSpan> repeatInterval;
    /// The payload handed back when the user opens the notification.
    std::string intentData;
    std::string smallIcon;
    std::string largeIcon;

    friend bool operator==(const AndroidNotification&, const AndroidNotification&) = default;
};

/// A notification the user tapped. Each tap is a new opening; Android keeps answering with the
/// latest one until another tap replaces it.
struct NotificationIntent {
    std::int32_t id = 0;
    std::string channel;
    AndroidNotification notification;
    /// Tells one tap from the next (also of the same notification).
    std::uint64_t opening = 0;
};

/// A refusal of the platform: the Java exception's class and message.
class NotificationPlatformException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The system prompt shown by a permission request. While the user has not answered, the status
/// reads RequestPending.
class IPermissionRequest {
public:
    virtual ~IPermissionRequest() = default;
    virtual PermissionStatus Status() const = 0;
};

class IAndroidNotifications {
public:
    using ReceivedCallback = std::function<void(const NotificationIntent&)>;
    using SubscriptionId = std::uint64_t;

    virtual ~IAndroidNotifications() = default;

    /// The app's permission to post now.
    virtual PermissionStatus UserPermissionToPost() = 0;
    /// Shows the system prompt.
    virtual std::shared_ptr<IPermissionRequest> RequestPermission() = 0;
    /// Adds or updates a channel.
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    /// Starts the notification center; false when it cannot start.
    virtual bool Initialize() = 0;
    /// Schedules `notification` on a registered channel under `id`, replacing what that id held.
    virtual void SendNotificationWithExplicitID(const AndroidNotification& notification, const std::string& channelId,
                                                std::int32_t id) = 0;
    /// Cancels a scheduled notification (and removes it from the shade); unknown ids are ignored.
    virtual void CancelScheduledNotification(std::int32_t id) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual NotificationStatus CheckScheduledNotificationStatus(std::int32_t id) = 0;
    /// The notification whose tap opened or last resumed the app; none when the app was started
    /// otherwise.
    virtual std::optional<NotificationIntent> GetLastNotificationIntent() = 0;
    /// Called for every notification that arrives while the app runs.
    virtual SubscriptionId SubscribeNotificationReceived(ReceivedCallback callback) = 0;
    /// Unknown ids are ignored.
    virtual void UnsubscribeNotificationReceived(SubscriptionId id) = 0;
};

} // namespace Platform::Notifications
