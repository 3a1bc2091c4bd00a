/*
 * Connects the notification module to Android's notification center. Construction subscribes to
 * pause changes and received notifications, registers the channel, starts the center and then
 * looks for the tap that opened the app. Taps and arrivals go first to the handler given at
 * construction and then to event subscribers. Scheduling and cancelling call the center first and
 * touch the module's stored list only when that call did not throw, so a refused request leaves
 * the list as it was.
 */
#include "Engagement/Notifications/AndroidNotificationPlatform.h"

#include <algorithm>
#include <utility>

#include "Engagement/Notifications/Belvin.h"
#include "Engine/Device/Device.h"
#include "Foundation/Runtime/DateTimeUtility.h"
#include "Foundation/Runtime/PauseStateManager.h"
#include "Platform/Notifications/SimulatedAndroidNotifications.h"

namespace QuillmereGames::BelvinModule {

namespace {

using Platform::Notifications::AndroidNotification;
using Platform::Notifications::NotificationChannel;
using Platform::Notifications::NotificationIntent;
using Platform::Notifications::NotificationStatus;

std::shared_ptr<Logging::ILog> Logger() {
    return Belvin::Instance().Logger();
}

} // namespace

NotificationChannel AndroidNotificationPlatform::AppChannel() {
    NotificationChannel channel;
    channel.id = Engine::Device::ApplicationId() + "_notifications";
    channel.name = Engine::Device::ProductName() + " Notification Channel";
    channel.description = ChannelDescription;
    channel.importance = ChannelImportance;
    return channel;
}

AndroidNotificationPlatform::AndroidNotificationPlatform(NotificationDelegate clicked, NotificationDelegate received)
    : clicked_(std::move(clicked)), received_(std::move(received)), channel_(AppChannel()),
      android_(Platform::Notifications::AndroidNotificationCenter::Current()) {
    // Both callbacks are tied to alive_, which is released with this object, so a late call does
    // not reach a destroyed platform.
    pauseHandler_ = Utilities::Subject<bool>::SubscriptionCallback(this, &AndroidNotificationPlatform::OnPause)
                        .BoundTo(Utilities::LifetimeGuard(alive_));
    PauseStateManager::Paused().Subscribe(pauseHandler_);
    std::weak_ptr<char> alive = alive_;
    receivedSubscription_ = android_->SubscribeNotificationReceived([this, alive](const NotificationIntent& intent) {
        if (!alive.expired()) {
            Received(intent.id, intent.notification.intentData);
        }
    });
    // The channel is registered before anything can be scheduled, because Android 8 and later do
    // not show a notification whose channel does not exist.
    android_->RegisterNotificationChannel(channel_);
    // A center that does not start is only logged; construction goes on and the launch check still
    // runs.
    if (!android_->Initialize()) {
        Logger()->Error("The Android notification center did not start.");
    }
    CheckLaunchNotification();
}

AndroidNotificationPlatform::~AndroidNotificationPlatform() {
    PauseStateManager::Paused().Unsubscribe(pauseHandler_);
    try {
        android_->UnsubscribeNotificationReceived(receivedSubscription_);
    } catch (const std::exception&) {
        // The platform is going away with the process; a refusal here changes nothing.
    }
}

void AndroidNotificationPlatform::OnPause(bool init, const bool&) {
    // The call marked init gives the current state, not a change. It is skipped because the
    // constructor makes its own check after the center has been started.
    if (!init) {
        CheckLaunchNotification();
    }
}

void AndroidNotificationPlatform::CheckLaunchNotification() {
    std::optional<NotificationIntent> intent;
    try {
        intent = android_->GetLastNotificationIntent();
    } catch (const std::exception& error) {
        Logger()->Error("The notification that opened the app could not be read.", error);
        return;
    }
    // Android keeps answering with the last tap: an opening already reported is not reported again.
    if (!intent || intent->opening == reportedOpening_) {
        return;
    }
    // Stored before the handlers run, so a handler that leads to another check does not get the
    // same opening twice.
    reportedOpening_ = intent->opening;
    Clicked(intent->id, intent->notification.intentData);
}

void AndroidNotificationPlatform::Clicked(std::int32_t id, const std::string& data) {
    // The launch tap is reported from inside the constructor, before anyone can subscribe to the
    // event, so this handler is the one that receives it.
    if (clicked_) {
        clicked_(id, data);
    }
    clickedEvent_.Raise(id, data);
}

void AndroidNotificationPlatform::Received(std::int32_t id, const std::string& data) {
    if (received_) {
        received_(id, data);
    }
    receivedEvent_.Raise(id, data);
}

void AndroidNotificationPlatform::ScheduleNotification(Notification& notification) {
    LocalTime target = notification.DeliveryDate;
    // An interval overrides a delivery date set by the caller. At 10:00 with an interval of 30
    // minutes the target becomes 10:30, and it is written back so that the caller, the phone and
    // the stored record hold the same time.
    if (notification.DeliveryInterval) {
        target = TickPrecision(DateTimeUtility::Now()) + *notification.DeliveryInterval;
        notification.DeliveryDate = target;
    }
    // The check uses the computed target, so a date that came from an interval has to pass it too.
    // A rejected notification is neither sent nor recorded.
    if (Belvin::IsNotificationTimeInvalid(target)) {
        Logger()->ErrorFormat("Notification {0} won't be scheduled due to invalid delivery date: {1}", notification.Id,
                              InvariantGeneral(notification.DeliveryDate));
        return;
    }
    AndroidNotification android;
    android.title = notification.Title;
    android.text = notification.Body;
    android.fireTime = notification.DeliveryDate;
    android.repeatInterval = notification.RepeatInterval;
    // Empty data and icon names are not copied, which leaves those fields of the Android
    // notification at their defaults.
    if (!notification.ExtraData.empty()) {
        android.intentData = notification.ExtraData;
    }
    if (!notification.SmallIcon.empty()) {
        android.smallIcon = notification.SmallIcon;
    }
    if (!notification.LargeIcon.empty()) {
        android.largeIcon = notification.LargeIcon;
    }
    try {
        // The notification's own id is passed on, so that cancelling and status checks can later
        // find it by the same number.
        android_->SendNotificationWithExplicitID(android, channel_.id, notification.Id);
    } catch (const std::exception& error) {
        // Not sent: not recorded either.
        Logger()->Error("Notification " + std::to_string(notification.Id) + " could not be scheduled.", error);
        return;
    }
    Belvin::RecordScheduled(notification);
}

void AndroidNotificationPlatform::CancelNotification(std::int32_t id) {
    try {
        android_->CancelScheduledNotification(id);
    } catch (const std::exception& error) {
        // Kept in the list: the phone may still show it, and a later cancel tries again.
        Logger()->Error("Notification " + std::to_string(id) + " could not be cancelled.", error);
        return;
    }
    auto& list = Belvin::ScheduledNotifications();
    // Removes every entry with this id, so duplicates go together; an id that is not in the list
    // changes nothing, and the list is still saved.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [id](const Notification& notification) { return notification.Id == id; }),
               list.end());
    Belvin::SaveNotifications();
}

void AndroidNotificationPlatform::CancelAllScheduledNotifications() {
    try {
        android_->CancelAllScheduledNotifications();
    } catch (const std::exception& error) {
        Logger()->Error("The notifications could not be cancelled.", error);
        return;
    }
    // Reached only when the center accepted the call; after an exception the list keeps its
    // entries, so they can still be cancelled later.
    Belvin::ScheduledNotifications().clear();
    Belvin::SaveNotifications();
}

bool AndroidNotificationPlatform::ValidateNotification(const Notification& notification) {
    try {
        // Only the status Scheduled counts as valid. Any other status gives false, and so does a
        // status that cannot be read, which is also logged.
        return android_->CheckScheduledNotificationStatus(notification.Id) == NotificationStatus::Scheduled;
    } catch (const std::exception& error) {
        Logger()->Error("The status of notification " + std::to_string(notification.Id) + " could not be read.", error);
        return false;
    }
}

} // namespace QuillmereGames::BelvinModule
