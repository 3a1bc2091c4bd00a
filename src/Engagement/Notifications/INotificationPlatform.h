#pragma once
// What the notification module needs of a phone's local notifications. AndroidNotificationPlatform
// implements it on Android's notification center; NullNotificationPlatform stands for targets
// without local notifications. Events are raised with (notification id, payload). Main thread,
// except that handlers may be added and removed from any thread.

#include <cstdint>
#include <string>

#include "Engagement/Notifications/Notification.h"
#include "Foundation/Modules/Delegate.h"

namespace QuillmereGames::BelvinModule {

using NotificationDelegate = Utilities::Delegate<void(const std::int32_t& notificationId, const std::string& data)>;

class INotificationPlatform {
public:
    virtual ~INotificationPlatform() = default;

    /// A notification arrived while the app runs.
    virtual void AddNotificationReceived(const NotificationDelegate& handler) = 0;
    virtual void RemoveNotificationReceived(const NotificationDelegate& handler) = 0;
    /// The user opened the app through a notification.
    virtual void AddNotificationClicked(const NotificationDelegate& handler) = 0;
    virtual void RemoveNotificationClicked(const NotificationDelegate& handler) = 0;

    virtual void CancelAllScheduledNotifications() = 0;
    /// May set the record's DeliveryDate (from its DeliveryInterval).
    virtual void ScheduleNotification(Notification& notification) = 0;
    virtual void CancelNotification(std::int32_t id) = 0;
    /// Whether the record's id is still scheduled on the phone.
    virtual bool ValidateNotification(const Notification& notification) = 0;
};

} // namespace QuillmereGames::BelvinModule
