#pragma once
// The notification platform on Android's notification center (Platform::Notifications). Made by
// the notification module during its start-up, with the module's clicked and received handlers: it
// registers the app's channel ("<application id>_notifications"), starts the center and reports
// the notification whose tap opened the app. Each opening is reported once: it asks again at
// every change of the pause state (a tap may have resumed the app) and reports only an opening it
// has not reported yet. Scheduling honours the module's delivery window and records what the phone
// accepted in the module's stored list. Main thread.

#include <cstdint>
#include <memory>
#include <string>

#include "Engagement/Notifications/INotificationPlatform.h"
#include "Foundation/Modules/GameEvent.h"
#include "Foundation/Modules/Subject.h"
#include "Platform/Notifications/IAndroidNotifications.h"

namespace QuillmereGames::BelvinModule {

class AndroidNotificationPlatform final : public INotificationPlatform {
public:
    /// Importance 3: Android's default importance.
    static constexpr std::int32_t ChannelImportance = 3;
    static constexpr const char* ChannelDescription = "Application local notifications";

    /// Throws what the notification center throws while the platform is set up.
    AndroidNotificationPlatform(NotificationDelegate clicked, NotificationDelegate received);
    ~AndroidNotificationPlatform() override;
    AndroidNotificationPlatform(const AndroidNotificationPlatform&) = delete;
    AndroidNotificationPlatform& operator=(const AndroidNotificationPlatform&) = delete;

    /// The app's channel: id "<application id>_notifications", name "<product name> Notification
    /// Channel", the description above, default importance, every other option off.
    static Platform::Notifications::NotificationChannel AppChannel();

    const Platform::Notifications::NotificationChannel& Channel() const { return channel_; }

    void AddNotificationReceived(const NotificationDelegate& handler) override { receivedEvent_.Subscribe(handler); }
    void RemoveNotificationReceived(const NotificationDelegate& handler) override {
        receivedEvent_.Unsubscribe(handler);
    }
    void AddNotificationClicked(const NotificationDelegate& handler) override { clickedEvent_.Subscribe(handler); }
    void RemoveNotificationClicked(const NotificationDelegate& handler) override { clickedEvent_.Unsubscribe(handler); }

    void CancelAllScheduledNotifications() override;
    void ScheduleNotification(Notification& notification) override;
    void CancelNotification(std::int32_t id) override;
    bool ValidateNotification(const Notification& notification) override;

private:
    void OnPause(bool init, const bool& paused);
    void CheckLaunchNotification();
    void Clicked(std::int32_t id, const std::string& data);
    void Received(std::int32_t id, const std::string& data);

    NotificationDelegate clicked_;
    NotificationDelegate received_;
    Platform::Notifications::NotificationChannel channel_;
    std::shared_ptr<Platform::Notifications::IAndroidNotifications> android_;
    Utilities::Subject<bool>::SubscriptionCallback pauseHandler_;
    Platform::Notifications::IAndroidNotifications::SubscriptionId receivedSubscription_ = 0;
    /// The opening last reported; 0 before the first.
    std::uint64_t reportedOpening_ = 0;
    Utilities::GameEvent<std::int32_t, std::string> clickedEvent_;
    Utilities::GameEvent<std::int32_t, std::string> receivedEvent_;
    // Owner of the handlers handed to the pause state and the notification center.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace QuillmereGames::BelvinModule
