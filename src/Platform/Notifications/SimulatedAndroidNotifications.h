#pragma once
// Stands where Android's notification center stands. Notifications fire on the device's local clock
// as the runtime drives it (a real-time delayed call per notification), land in the shade, repeat
// when they have an interval, and reach the received callbacks when they arrive while the app runs;
// without the permission to post (Allowed) what comes due is dropped unseen.
// The permission to post, the answer at the system prompt (at once, after some real seconds, or
// never), whether the notification center starts, and a failure of any call are scriptable; the
// user's taps are played with Tap (a notification in the shade) or Open (any opening). Every call
// is recorded with its arguments. Thread-safe; callbacks run on the main thread, never under the
// lock. It must outlive the delayed calls it made (they die with it).

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Lifetime.h"
#include "Platform/Notifications/IAndroidNotifications.h"
#include "Platform/Simulation/SdkSlot.h"

namespace Platform::Notifications {

/// The device's local time now, as the notification center reads it: the device clock (which
/// follows the runtime's driven real time) moved by the device's offset from UTC.
LocalTime LocalNow();

class SimulatedAndroidNotifications final : public IAndroidNotifications {
public:
    /// The name FailCalls takes to make every call throw.
    static constexpr const char* AnyCall = "*";

    SimulatedAndroidNotifications() = default;
    SimulatedAndroidNotifications(const SimulatedAndroidNotifications&) = delete;
    SimulatedAndroidNotifications& operator=(const SimulatedAndroidNotifications&) = delete;

    // Scripting.

    /// The permission before any request (NotRequested unless set).
    void SetPermissionStatus(PermissionStatus status);
    /// What the user answers at the system prompt, `delaySeconds` real seconds after it came up
    /// (Allowed at once unless set).
    void SetPromptAnswer(PermissionStatus answer, double delaySeconds = 0.0);
    /// The user never answers the prompt.
    void SetPromptNeverAnswered();
    /// What Initialize answers (true unless set).
    void SetInitializeAnswer(bool answer);
    /// Whether the app runs in the foreground; notifications that arrive while it does reach the
    /// received callbacks (true unless set).
    void SetAppRunning(bool running);
    /// Every later call of the method `method` ("SendNotificationWithExplicitID", ... or AnyCall)
    /// throws NotificationPlatformException with `message`, until ClearFailures.
    void FailCalls(std::string method, std::string message = "simulated platform failure");
    void ClearFailures();

    // The user.

    /// Taps the notification of `id` in the shade: it leaves the shade and becomes the last
    /// opening. False when the shade does not hold that id.
    bool Tap(std::int32_t id);
    /// Makes `intent` the last opening (given a new opening number), as a tap on something this
    /// run did not send would.
    void Open(NotificationIntent intent);

    // The record.

    /// Every call as "Name(arguments)", in order.
    std::vector<std::string> Calls() const;
    void ClearRecord();
    std::vector<NotificationChannel> Channels() const;
    /// What each scheduled id will show, by id (delivered one-shot notifications are gone from it).
    std::map<std::int32_t, AndroidNotification> Pending() const;
    /// Ids in the shade, in order of arrival.
    std::vector<std::int32_t> Shade() const;
    /// How often the system prompt came up.
    int PromptsShown() const;
    bool Initialized() const;

    // IAndroidNotifications.

    PermissionStatus UserPermissionToPost() override;
    std::shared_ptr<IPermissionRequest> RequestPermission() override;
    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    bool Initialize() override;
    void SendNotificationWithExplicitID(const AndroidNotification& notification, const std::string& channelId,
                                        std::int32_t id) override;
    void CancelScheduledNotification(std::int32_t id) override;
    void CancelAllScheduledNotifications() override;
    NotificationStatus CheckScheduledNotificationStatus(std::int32_t id) override;
    std::optional<NotificationIntent> GetLastNotificationIntent() override;
    SubscriptionId SubscribeNotificationReceived(ReceivedCallback callback) override;
    void UnsubscribeNotificationReceived(SubscriptionId id) override;

private:
    class Request;

    struct Entry {
        AndroidNotification notification;
        std::string channel;
        /// Tells this sending of the id from later ones, so that an outdated firing does nothing.
        std::uint64_t generation = 0;
        bool delivered = false;
    };

    /// Records the call and throws when a failure is set for it; under the lock.
    void Record(const char* method, std::string arguments);
    /// Arms the firing of the id's current sending.
    void Arm(std::int32_t id, std::uint64_t generation, LocalTime fireTime);
    void Fire(std::int32_t id, std::uint64_t generation);
    void Answer(const std::shared_ptr<Request>& request);
    void RemoveFromShade(std::int32_t id);

    mutable std::mutex mutex_;
    PermissionStatus permission_ = PermissionStatus::NotRequested;
    PermissionStatus promptAnswer_ = PermissionStatus::Allowed;
    double promptDelay_ = 0.0;
    bool promptAnswers_ = true;
    bool initializeAnswer_ = true;
    bool initialized_ = false;
    bool appRunning_ = true;
    int promptsShown_ = 0;
    std::map<std::string, std::string, std::less<>> failures_;
    std::vector<std::string> calls_;
    std::map<std::string, NotificationChannel, std::less<>> channels_;
    std::map<std::int32_t, Entry> entries_;
    std::vector<std::int32_t> shade_;
    std::optional<NotificationIntent> lastIntent_;
    std::uint64_t nextOpening_ = 1;
    std::uint64_t nextGeneration_ = 1;
    std::map<SubscriptionId, ReceivedCallback> received_;
    SubscriptionId nextSubscription_ = 1;
    Engine::LifetimeSource lifetime_;
};

/// Where the system finds Android's notification center: the installed one, or a fresh simulated
/// one with its defaults.
using AndroidNotificationCenter = Simulation::SdkSlot<IAndroidNotifications, SimulatedAndroidNotifications>;

} // namespace Platform::Notifications
