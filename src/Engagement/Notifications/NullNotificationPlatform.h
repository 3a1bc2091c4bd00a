#pragma once
// The notification platform of targets without local notifications: nothing is scheduled or
// cancelled, no event is ever raised, and no notification validates.

#include <memory>

#include "Engagement/Notifications/INotificationPlatform.h"

namespace QuillmereGames::BelvinModule {

class NullNotificationPlatform final : public INotificationPlatform {
public:
    /// The shared instance, made on first use.
    static NullNotificationPlatform& Instance();

    void Initialize() {}
    void CancelScheduledNotification(std::int32_t) {}
    void Dispose() {}

    void AddNotificationReceived(const NotificationDelegate&) override {}
    void RemoveNotificationReceived(const NotificationDelegate&) override {}
    void AddNotificationClicked(const NotificationDelegate&) override {}
    void RemoveNotificationClicked(const NotificationDelegate&) override {}
    void CancelAllScheduledNotifications() override {}
    void ScheduleNotification(Notification&) override {}
    void CancelNotification(std::int32_t) override {}
    bool ValidateNotification(const Notification&) override { return false; }
};

} // namespace QuillmereGames::BelvinModule
