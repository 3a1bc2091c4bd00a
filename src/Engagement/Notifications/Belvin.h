#pragma once
// The local notification module: schedules, cancels and remembers the game's local notifications
// and turns the opening of one into an analytics event.
//
//     Notification reminder;
//     reminder.Id = 7;
//     reminder.Title = "The herd is back";
//     reminder.SetDeliveryDelay(std::chrono::hours(3));
//     reminder.ExtraData = Notification::NotificationEventData{"notification_opened", {{"notification_id",
//     7}}}.ToJson(); Belvin::ScheduleNotification(reminder, true);   // reminder.DeliveryDate now holds the time
//
// Start-up (from the chain, or the launch entry when the asset says AutoInitialize) waits for
// remote configuration (either outcome), reads the permission to post (asking once when it was
// never asked, whatever the answer; FailedToInitialize with Disabled when it was refused or
// blocked before), makes the Android platform and opens the "Belvin" store asynchronously; it is
// Initialized once the stored list has been read (an unreadable list fails the start).
//
// Scheduling and cancelling do nothing, silently, until the module is Initialized. A notification
// due outside the daily window [timeRangeStart, timeRangeEnd] (hours, both inclusive) is refused
// with an error line and not stored. What the phone accepted stays in the stored list until it is
// cancelled, across restarts.
//
// An opened notification is acted on only when its id is one this module scheduled (the stored
// list, or scheduled during this run); NotificationClicked is raised then, and its payload is
// reported to analytics only when its event name is one a scheduler declared
// (AddReportedEventName), with at most MaxReportedParameters scalar parameters of bounded length.
// Openings that arrive before the stored list is read wait for it. Main thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Analytics/EventParameters.h"
#include "Engagement/Notifications/BelvinConfig.h"
#include "Engagement/Notifications/INotificationPlatform.h"
#include "Engagement/Notifications/Notification.h"
#include "Foundation/Logging/AddToLoggerConfigAttribute.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Modules/GameEvent.h"
#include "Foundation/Modules/Module.h"
#include "Foundation/Storage/Cofferly.h"

namespace QuillmereGames::BelvinModule {

class BelvinDebugger;

class Belvin final : public Module<Belvin, BelvinConfig, BelvinDebugger> {
    friend class Module<Belvin, BelvinConfig, BelvinDebugger>;

public:
    static constexpr std::string_view ClassName = "Belvin";
    static constexpr std::string_view StoreId = "Belvin";
    static constexpr std::string_view ScheduledNotificationsKey = "ScheduledNotifications";
    static constexpr std::string_view RemoteConfigRequiredLine =
        "Zephyrine is required for Belvin. Will continue after Zephyrine initialization";
    /// Payloads longer than this are not read.
    static constexpr std::size_t MaxPayloadLength = 4096;
    /// Openings held while the stored list is not read yet; later ones are dropped.
    static constexpr std::size_t MaxHeldOpenings = 8;

    static inline const Logging::AddToLoggerConfigAttribute LoggerDeclaration{
        std::string(ClassName), Logging::LogLevel::Info, Logging::LogLevel::Info, Logging::LogLevel::Error};

    using Module::Initialize;

    /// The logger "Belvin".
    std::shared_ptr<Logging::ILog> Logger() const override;

    /// The launch entry: the debugger, the configuration handed to remote configuration, and the
    /// module itself when the configuration says AutoInitialize.
    static void Inject();

    /// Cancels the record's id first when `overrideIfAlreadyExists`, then hands the record to the
    /// platform (which may set its DeliveryDate) and logs "Scheduled Notification ID: <id>".
    static void ScheduleNotification(Notification& notification, bool overrideIfAlreadyExists);
    static void CancelNotification(const Notification& notification);
    /// Cancels on the phone, removes every stored record of that id, logs "Canceled Notification ID: <id>".
    static void CancelNotification(std::int32_t id);
    /// Logs "All notifications are canceled.".
    static void CancelAllScheduledNotifications();
    /// Whether the phone still has the id scheduled; false while there is no platform.
    static bool ValidateNotification(const Notification& notification);
    /// True when `target` lies outside the delivery window (its hour plus minute / 60, seconds
    /// ignored, against the configuration's bounds, both inclusive).
    static bool IsNotificationTimeInvalid(LocalTime target);

    /// The records handed to the phone and not cancelled since: read from the store once, empty
    /// while the store is not open.
    static std::vector<Notification>& ScheduledNotifications();
    /// Replaces the list and stores it.
    static void ScheduledNotifications(std::vector<Notification> notifications);
    /// Writes the list back to the store.
    static void SaveNotifications();
    /// For platforms: the phone accepted the record; it joins the stored list.
    static void RecordScheduled(const Notification& notification);

    /// Raised with (id, payload) for an opening this module acts on.
    static Utilities::GameEvent<std::int32_t, std::string>& NotificationClicked();
    /// Raised with (id, payload) for a notification that arrived while the app runs.
    static Utilities::GameEvent<std::int32_t, std::string>& NotificationReceived();

    /// Event names whose openings are reported to analytics; each scheduler adds those its payloads
    /// carry.
    static void AddReportedEventName(std::string name);
    static bool IsReportedEventName(std::string_view name);

    /// Empty unless someone fills it; the attribution service passes it on only when it is not.
    static const std::string& DeviceToken();
    static void DeviceToken(std::string token);

    /// The platform in use; null until the start-up made it.
    static INotificationPlatform* Platform();

    /// The platform's handlers (public so that tests and other platforms reach them).
    static void OnNotificationClicked(std::int32_t id, const std::string& data);
    static void OnNotificationReceived(std::int32_t id, const std::string& data);

protected:
    void Initialize(SetResult setResult) override;

private:
    Belvin();

    struct Opening {
        std::int32_t id = 0;
        std::string data;
    };

    void ReadPermission();
    void CreatePlatform();
    void OnStoreOpened(const Engine::AsyncResult<std::shared_ptr<Cofferly>>& task);
    void Report(InitializationResult result);
    bool IsOwnNotification(std::int32_t id) const;
    void ActOnOpening(std::int32_t id, const std::string& data);
    void ReportOpened(const std::string& data);

    std::shared_ptr<Logging::ILog> logger_;
    SetResult setResult_;
    std::unique_ptr<INotificationPlatform> platform_;
    std::shared_ptr<Cofferly> store_;
    std::vector<Notification> scheduled_;
    bool listLoaded_ = false;
    /// Ids handed to the phone during this run.
    std::set<std::int32_t> scheduledThisRun_;
    std::vector<Opening> heldOpenings_;
    std::set<std::string, std::less<>> reportedEventNames_;
    std::string deviceToken_;
    Utilities::GameEvent<std::int32_t, std::string> clicked_;
    Utilities::GameEvent<std::int32_t, std::string> received_;
    // Owner token of the callbacks handed to other modules, the store task and the routine.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace QuillmereGames::BelvinModule

// The debugger completes the module's type for whoever starts it.
#include "Engagement/Notifications/BelvinDebugger.h"
