/*
 * Brings the notification module up through a chain of callbacks: remote configuration, permission
 * to post, platform, stored list, then one result handed to the starter. Static calls reach the
 * single instance, and scheduling and cancelling pass to the platform once the module is ready.
 * The list in scheduled_ is shared with the platform, which reports accepted records through
 * RecordScheduled, and is written to the store as a whole. Openings are held until that list is
 * read, then pass an ownership test, the click handlers and the analytics report, in that order.
 */
#include "Engagement/Notifications/Belvin.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include <nlohmann/json.hpp>

#include "Analytics/EventParameters.h"
#include "Analytics/Pellworth.h"
#include "Analytics/Services/Adjust/IAdjustAnalyticsService.h"
#include "Analytics/Services/Firebase/IFirebaseAnalyticsService.h"
#include "Engagement/Notifications/AndroidNotificationPlatform.h"
#include "Engagement/Notifications/NotificationEventData.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/Routine.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/ModuleLaunch.h"
#include "Foundation/Runtime/CoroutineExtensions.h"
#include "Foundation/Startup/ModuleWaiting.h"
#include "Platform/Notifications/SimulatedAndroidNotifications.h"

namespace QuillmereGames::BelvinModule {

namespace {

using PellworthModule::EventParameters;
using Platform::Notifications::AndroidNotificationCenter;
using Platform::Notifications::IPermissionRequest;
using Platform::Notifications::PermissionStatus;

// Exists for the side effect of its initializer, which declares the launch entry during static
// initialization; nothing reads the value.
[[maybe_unused]] const bool launchEntry =
    Belvin::DeclareLaunchEntry(ModuleLaunch::BeforeSceneLoad, RemoteConfigRegistration::Register);

// Guards the calls below that use platform_ without a null test: Initialized is reported only
// after CreatePlatform has filled it.
bool IsReady() {
    return Belvin::Instance().Ready();
}

/// Checks the permission prompt once a frame until the user has answered, then goes on.
Engine::Routine AwaitPermission(std::shared_ptr<IPermissionRequest> request, std::weak_ptr<char> alive,
                                std::function<void(PermissionStatus)> answered) {
    // The status is tested before the first wait, so a request that is already answered needs no
    // extra frame. The routine owns a share of the request, which keeps it alive between frames.
    while (request->Status() == PermissionStatus::RequestPending) {
        co_await Engine::NextFrame{};
        // The module can be destroyed while the routine is suspended, and the answer callback
        // holds a raw pointer to it, so the token is tested after each wait.
        if (alive.expired()) {
            co_return;
        }
    }
    if (!alive.expired()) {
        answered(request->Status());
    }
}

} // namespace

Belvin::Belvin() : logger_(Logging::LogManager::GetLogger(ClassName)) {}

std::shared_ptr<Logging::ILog> Belvin::Logger() const {
    return logger_;
}

void Belvin::Inject() {
    RunLaunchEntry(RemoteConfigRegistration::Register);
}

// The outcome is known only in a later callback, so setResult is kept in setResult_ until Report
// uses it up. The lifetime guard ties the waiting callback to alive_.
void Belvin::Initialize(SetResult setResult) {
    setResult_ = std::move(setResult);
    WaitForModule(ModuleType::Zephyrine, logger_, RemoteConfigRequiredLine, Utilities::LifetimeGuard(alive_),
                  Utilities::Delegate<void()>([this] { ReadPermission(); }));
}

void Belvin::ReadPermission() {
    const auto android = AndroidNotificationCenter::Current();
    PermissionStatus status = PermissionStatus::NotRequested;
    try {
        status = android->UserPermissionToPost();
    } catch (const std::exception& error) {
        logger_->Error("The permission to post notifications could not be read.", error);
        Report(InitializationResult::FailedToInitialize);
        return;
    }
    switch (status) {
    case PermissionStatus::Allowed:
        CreatePlatform();
        return;
    case PermissionStatus::NotRequested: {
        std::shared_ptr<IPermissionRequest> request;
        try {
            request = android->RequestPermission();
        } catch (const std::exception& error) {
            logger_->Error("The permission to post notifications could not be requested.", error);
            Report(InitializationResult::FailedToInitialize);
            return;
        }
        // The routine receives alive_ as a weak pointer, so a pending prompt does not prolong the
        // token's life. The answer is logged but does not decide anything: a refusal given here
        // still leads to CreatePlatform.
        const auto handle =
            Coroutines::Extensions::Start(AwaitPermission(request, alive_, [this](PermissionStatus answer) {
                logger_->DebugFormat("PermissionRequest: {0}", Platform::Notifications::ToString(answer));
                CreatePlatform();
            }));
        (void)handle;
        return;
    }
    default:
        // Set before Report, so the reason is already in place when the starter's callback runs.
        SetFailureReason(Reason::Disabled);
        Report(InitializationResult::FailedToInitialize);
        return;
    }
}

void Belvin::CreatePlatform() {
    try {
        // The handlers go in with the constructor, so an opening may arrive from here on, before
        // the store is open; OnNotificationClicked holds it meanwhile.
        platform_ =
            std::make_unique<AndroidNotificationPlatform>(NotificationDelegate(&Belvin::OnNotificationClicked),
                                                          NotificationDelegate(&Belvin::OnNotificationReceived));
    } catch (const std::exception& error) {
        logger_->Error("The notification platform could not be set up.", error);
        Report(InitializationResult::FailedToInitialize);
        return;
    }
    // The store reads its records on opening, so their class must be known first.
    RegisterNotificationRecord();
    CofferlyTask task;
    try {
        // Opening can fail in two places: an exception from the call itself is caught here, while
        // a failure of the running task reaches OnStoreOpened through Failed().
        task = Cofferly::PlayerPrefsAsync(std::string(StoreId), {}, true);
    } catch (const std::exception& error) {
        logger_->Error(error.what());
        Report(InitializationResult::FailedToInitialize);
        return;
    }
    // A weak copy is captured because a shared one would keep the token from ever expiring while
    // the task holds the callback.
    std::weak_ptr<char> alive = alive_;
    task->OnCompleted([this, alive](Engine::AsyncOperation& operation) {
        if (alive.expired()) {
            return;
        }
        // The cast relies on the completion passing the very task it was registered on, whose
        // result type is the store pointer.
        OnStoreOpened(static_cast<const Engine::AsyncResult<std::shared_ptr<Cofferly>>&>(operation));
    });
}

void Belvin::OnStoreOpened(const Engine::AsyncResult<std::shared_ptr<Cofferly>>& task) {
    if (task.Failed()) {
        logger_->Error(task.ErrorMessage());
        // Without a readable list the held openings cannot be judged, so they are discarded.
        // listLoaded_ stays false.
        heldOpenings_.clear();
        Report(InitializationResult::FailedToInitialize);
        return;
    }
    std::shared_ptr<Cofferly> store = task.Result();
    std::vector<Notification> stored;
    // A store without the key, as on a first run, is no failure: the list stays empty and the
    // start goes on.
    if (const auto found = store->storedValues.find(ScheduledNotificationsKey); found != store->storedValues.end()) {
        auto list = FromStoredList(found->second);
        if (!list) {
            // Failing keeps the stored form as it is: nothing is written while the module is not ready.
            logger_->Error("The stored list \"ScheduledNotifications\" of the store \"Belvin\" cannot be read.");
            heldOpenings_.clear();
            Report(InitializationResult::FailedToInitialize);
            return;
        }
        stored = std::move(*list);
    }
    // Set only once the list has been read. SaveNotifications returns early while store_ is null,
    // so an earlier save cannot overwrite the stored list.
    store_ = std::move(store);
    scheduled_ = std::move(stored);
    // Must precede the replay below: an opening that arrives from inside a click handler is then
    // acted on directly instead of being held after the queue was taken.
    listLoaded_ = true;
    std::vector<Opening> held = std::move(heldOpenings_);
    heldOpenings_.clear();
    for (const Opening& opening : held) {
        ActOnOpening(opening.id, opening.data);
    }
    std::weak_ptr<char> alive = alive_;
    // Reported after the held openings are replayed, so a click handler run by that loop still
    // finds the module not ready, and a ScheduleNotification call from it has no effect.
    Engine::MainThreadDispatcher::Enqueue([this, alive] {
        if (!alive.expired()) {
            Report(InitializationResult::Initialized);
        }
    });
}

// Delivers at most one result per Initialize. The callback is moved out and the member emptied
// before the call, so a second Report does nothing and a callback that starts the module again
// does not have its new setResult_ wiped.
void Belvin::Report(InitializationResult result) {
    SetResult setResult = std::move(setResult_);
    setResult_ = {};
    if (setResult) {
        setResult(result);
    }
}

void Belvin::ScheduleNotification(Notification& notification, bool overrideIfAlreadyExists) {
    if (!IsReady()) {
        return;
    }
    Belvin& module = Instance();
    if (overrideIfAlreadyExists) {
        // RecordScheduled appends without looking for the id, so cancelling first keeps a
        // rescheduled id, say 7, from standing in the list twice.
        CancelNotification(notification.Id);
    }
    module.platform_->ScheduleNotification(notification);
    // The platform returns no result, so this line tells that the record was handed over, not that
    // the phone accepted it.
    module.logger_->DebugFormat("Scheduled Notification ID: {0}", notification.Id);
}

void Belvin::CancelNotification(const Notification& notification) {
    CancelNotification(notification.Id);
}

void Belvin::CancelNotification(std::int32_t id) {
    if (!IsReady()) {
        return;
    }
    Belvin& module = Instance();
    module.platform_->CancelNotification(id);
    module.logger_->DebugFormat("Canceled Notification ID: {0}", id);
}

void Belvin::CancelAllScheduledNotifications() {
    if (!IsReady()) {
        return;
    }
    Belvin& module = Instance();
    module.platform_->CancelAllScheduledNotifications();
    module.logger_->Debug("All notifications are canceled.");
}

bool Belvin::ValidateNotification(const Notification& notification) {
    // Tests the pointer instead of readiness, so validation already works while the store is still
    // opening.
    auto* platform = Platform();
    return platform != nullptr && platform->ValidateNotification(notification);
}

// With the default window of 7 to 22, 06:30 becomes 6.5 and is invalid, 22:00:59 becomes 22.0 and
// is valid, and 22:01 becomes about 22.017 and is invalid. The start must not exceed the end: with
// 22 to 7, every time of day is below 22 or above 7, so nothing would be valid.
bool Belvin::IsNotificationTimeInvalid(LocalTime target) {
    const auto config = Config();
    const float start = config ? config->timeRangeStart : BelvinConfig().timeRangeStart;
    const float end = config ? config->timeRangeEnd : BelvinConfig().timeRangeEnd;
    const auto day = std::chrono::floor<std::chrono::days>(target);
    const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::seconds>(target - day)};
    const float hours = static_cast<float>(clock.hours().count()) + static_cast<float>(clock.minutes().count()) / 60.0f;
    return hours < start || hours > end;
}

// Hands out the live list, so changes made through the reference are not stored until
// SaveNotifications runs.
std::vector<Notification>& Belvin::ScheduledNotifications() {
    return Instance().scheduled_;
}

void Belvin::ScheduledNotifications(std::vector<Notification> notifications) {
    Belvin& module = Instance();
    module.scheduled_ = std::move(notifications);
    SaveNotifications();
}

void Belvin::SaveNotifications() {
    Belvin& module = Instance();
    // With no open store the list lives in memory only, and OnStoreOpened later replaces it with
    // the stored one.
    if (!module.store_) {
        return;
    }
    // Written at once, as autosave would, but a failed write is told: the previous list stays stored.
    module.store_->storedValues.insert_or_assign(std::string(ScheduledNotificationsKey),
                                                 ToStoredList(module.scheduled_));
    if (!module.store_->Save()) {
        module.logger_->Error("The scheduled notifications could not be saved; the store keeps the previous list.");
    }
}

void Belvin::RecordScheduled(const Notification& notification) {
    Belvin& module = Instance();
    module.scheduledThisRun_.insert(notification.Id);
    module.scheduled_.push_back(notification);
    SaveNotifications();
}

Utilities::GameEvent<std::int32_t, std::string>& Belvin::NotificationClicked() {
    return Instance().clicked_;
}

Utilities::GameEvent<std::int32_t, std::string>& Belvin::NotificationReceived() {
    return Instance().received_;
}

void Belvin::AddReportedEventName(std::string name) {
    if (!name.empty()) {
        Instance().reportedEventNames_.insert(std::move(name));
    }
}

// The set compares with std::less<>, so the view is looked up without building a string.
bool Belvin::IsReportedEventName(std::string_view name) {
    const auto& names = Instance().reportedEventNames_;
    return names.find(name) != names.end();
}

const std::string& Belvin::DeviceToken() {
    return Instance().deviceToken_;
}

void Belvin::DeviceToken(std::string token) {
    Instance().deviceToken_ = std::move(token);
}

INotificationPlatform* Belvin::Platform() {
    return Instance().platform_.get();
}

// Ids in scheduledThisRun_ stay there after a cancel, so a notification already on the screen
// still counts as own when its record is gone. The list covers ids from earlier runs.
bool Belvin::IsOwnNotification(std::int32_t id) const {
    if (scheduledThisRun_.count(id) != 0) {
        return true;
    }
    return std::any_of(scheduled_.begin(), scheduled_.end(),
                       [id](const Notification& notification) { return notification.Id == id; });
}

void Belvin::OnNotificationClicked(std::int32_t id, const std::string& data) {
    Belvin& module = Instance();
    module.logger_->DebugFormat("{0} ID: {1}; Data: {2}", "OnNotificationClicked", id, data);
    // A flag is needed because an empty list is also a valid outcome of reading the store.
    if (!module.listLoaded_) {
        // The opening that launched the app comes before the store is open; it is judged once the
        // list is read.
        if (module.heldOpenings_.size() < MaxHeldOpenings) {
            module.heldOpenings_.push_back({id, data});
        }
        return;
    }
    module.ActOnOpening(id, data);
}

void Belvin::ActOnOpening(std::int32_t id, const std::string& data) {
    if (!IsOwnNotification(id)) {
        logger_->WarnFormat("Notification {0} was not scheduled by Belvin; its opening is ignored.", id);
        return;
    }
    const auto logger = logger_;
    clicked_.RaiseEach(
        [&logger] {
            // Rethrows the handler's exception to sort it by type. This works only while that
            // exception is being handled; a bare throw with none active ends the program.
            // Swallowing it here lets the report below go on.
            try {
                throw;
            } catch (const std::exception& error) {
                logger->Error("A NotificationClicked handler failed.", error);
            } catch (...) {
                logger->Error("A NotificationClicked handler failed.");
            }
        },
        id, data);
    // An opening without a payload still reaches the click handlers; there is just nothing to
    // report.
    if (data.empty()) {
        return;
    }
    try {
        ReportOpened(data);
    } catch (const std::exception& error) {
        logger_->Error(error.what());
        logger_->Error(std::string("at Belvin.OnNotificationClicked (") + typeid(error).name() + ")");
    }
}

void Belvin::ReportOpened(const std::string& data) {
    // Measured before parsing, so an overlong payload never reaches the JSON reader: 4096 bytes
    // pass, 4097 do not.
    if (data.size() > MaxPayloadLength) {
        logger_->ErrorFormat("The payload of an opened notification is {0} bytes long, more than {1}; it is not read.",
                             data.size(), MaxPayloadLength);
        return;
    }
    const auto eventData = Notification::NotificationEventData::FromJson(data);
    // A payload that is no event, or one without a name, is skipped without a log line.
    if (!eventData || eventData->Name.empty()) {
        return;
    }
    const std::string& name = eventData->Name;
    if (!IsReportedEventName(name)) {
        logger_->WarnFormat("{0} is no event of a notification schedule; the opening is not reported.", name);
        return;
    }
    std::size_t dropped = 0;
    const EventParameters parameters = Notification::NotificationEventData::ReportedParameters(eventData->Parameters, dropped);
    if (dropped > 0) {
        logger_->WarnFormat("{0} parameters of the opened notification's {1} are not reported.", dropped, name);
    }
    const auto config = PellworthModule::Pellworth::Config();
    const bool configured = config && config->events.find(name) != config->events.end();
    // The configured events decide about Adjust alone. A name missing there logs an error and
    // still goes to Firebase below.
    if (configured) {
        if (auto* adjust =
                PellworthModule::Pellworth::Service<PellworthModule::Services::Adjust::IAdjustAnalyticsService>()) {
            adjust->SendCustom(name, parameters);
        } else {
            logger_->ErrorFormat("No Adjust analytics service is registered; {0} is not sent to it.", name);
        }
    } else {
        logger_->Error(name + " doesn't exist in PellworthEvents.");
    }
    if (auto* firebase =
            PellworthModule::Pellworth::Service<PellworthModule::Services::Firebase::IFirebaseAnalyticsService>()) {
        firebase->SendCustom(name, parameters);
    } else {
        logger_->ErrorFormat("No Firebase analytics service is registered; {0} is not sent to it.", name);
    }
}

// Unlike an opening, an arrival is neither held nor tested for ownership, and it is not reported
// to analytics: handlers get whatever id comes in, even before the list is read.
void Belvin::OnNotificationReceived(std::int32_t id, const std::string& data) {
    Belvin& module = Instance();
    module.logger_->DebugFormat("{0} ID: {1}; Data: {2}", "OnNotificationReceived", id, data);
    const auto logger = module.logger_;
    module.received_.RaiseEach(
        [&logger] {
            try {
                throw;
            } catch (const std::exception& error) {
                logger->Error("A NotificationReceived handler failed.", error);
            } catch (...) {
                logger->Error("A NotificationReceived handler failed.");
            }
        },
        id, data);
}

} // namespace QuillmereGames::BelvinModule
