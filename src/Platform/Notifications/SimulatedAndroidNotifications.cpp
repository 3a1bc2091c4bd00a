/*
 * Plays an Android notification center in memory: scripting methods and user actions change the
 * same maps and flags that the interface calls read, all under one mutex. Each interface call
 * first passes through Record, which logs it and may throw before any other state changes. A
 * sending stores an entry under its id and arms a delayed call; when that comes due, Fire checks
 * the entry's generation, updates the shade, arms the next repeat and then calls the subscribers.
 * A permission prompt goes from RequestPermission through a delayed call to Answer.
 */
#include "Platform/Notifications/SimulatedAndroidNotifications.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <utility>

#include <fmt/format.h>

#include "Engine/Core/DelayedCall.h"
#include "Engine/Device/Device.h"

namespace Platform::Notifications {

namespace {

std::chrono::seconds UtcOffset(std::chrono::system_clock::time_point utc) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    // On failure the offset is zero, so local time then equals UTC.
    if (localtime_r(&seconds, &local) == nullptr) {
        return std::chrono::seconds(0);
    }
    // Seconds east of UTC: at UTC+2 this is 7200, and 10:00 UTC becomes 12:00 local.
    return std::chrono::seconds(local.tm_gmtoff);
}

std::string TimeText(LocalTime time) {
    // Floor, unlike a cast, rounds down before the epoch too: half a second before it becomes
    // 1969-12-31 23:59:59. That keeps the clock part below from going negative.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    const auto day = std::chrono::floor<std::chrono::days>(seconds);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{seconds - day};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count());
}

} // namespace

std::string_view ToString(PermissionStatus status) {
    switch (status) {
    case PermissionStatus::NotRequested:
        return "NotRequested";
    case PermissionStatus::Allowed:
        return "Allowed";
    case PermissionStatus::Denied:
        return "Denied";
    case PermissionStatus::DeniedDontAskAgain:
        return "DeniedDontAskAgain";
    case PermissionStatus::RequestPending:
        return "RequestPending";
    case PermissionStatus::NotificationsBlockedForApp:
        return "NotificationsBlockedForApp";
    }
    return "Unknown";
}

std::string_view ToString(NotificationStatus status) {
    switch (status) {
    case NotificationStatus::Unavailable:
        return "Unavailable";
    case NotificationStatus::Unknown:
        return "Unknown";
    case NotificationStatus::Scheduled:
        return "Scheduled";
    case NotificationStatus::Delivered:
        return "Delivered";
    }
    return "Unknown";
}

LocalTime LocalNow() {
    // The clock is read once, so the offset belongs to the same instant that it moves.
    const auto utc = Engine::Device::UtcNow();
    return LocalTime((utc + UtcOffset(utc)).time_since_epoch());
}

/// The prompt of one request; its status changes when the user answers.
class SimulatedAndroidNotifications::Request final : public IPermissionRequest {
public:
    explicit Request(PermissionStatus status) : status_(status) {}
    PermissionStatus Status() const override {
        std::lock_guard lock(mutex_);
        return status_;
    }
    void Set(PermissionStatus status) {
        std::lock_guard lock(mutex_);
        status_ = status;
    }

private:
    // Separate from the center's mutex, so polling Status does not wait for the center. Answer
    // takes this one while holding the center's; taking them in the opposite order could deadlock.
    mutable std::mutex mutex_;
    PermissionStatus status_;
};

// Also counts for notifications already scheduled, since Fire reads the permission when they come
// due. Requests already handed out keep their status.
void SimulatedAndroidNotifications::SetPermissionStatus(PermissionStatus status) {
    std::lock_guard lock(mutex_);
    permission_ = status;
}

// Also ends SetPromptNeverAnswered. A prompt copies the delay when it opens, but Answer reads the
// answer when it is due: if the prompt opened with 5 seconds and this then sets Denied with 1,
// Denied still comes after 5.
void SimulatedAndroidNotifications::SetPromptAnswer(PermissionStatus answer, double delaySeconds) {
    std::lock_guard lock(mutex_);
    promptAnswer_ = answer;
    promptDelay_ = delaySeconds;
    promptAnswers_ = true;
}

void SimulatedAndroidNotifications::SetPromptNeverAnswered() {
    std::lock_guard lock(mutex_);
    // Read when a prompt opens, so an answer already on its way still arrives.
    promptAnswers_ = false;
}

void SimulatedAndroidNotifications::SetInitializeAnswer(bool answer) {
    std::lock_guard lock(mutex_);
    initializeAnswer_ = answer;
}

void SimulatedAndroidNotifications::SetAppRunning(bool running) {
    std::lock_guard lock(mutex_);
    appRunning_ = running;
}

void SimulatedAndroidNotifications::FailCalls(std::string method, std::string message) {
    std::lock_guard lock(mutex_);
    failures_[std::move(method)] = std::move(message);
}

void SimulatedAndroidNotifications::ClearFailures() {
    std::lock_guard lock(mutex_);
    failures_.clear();
}

bool SimulatedAndroidNotifications::Tap(std::int32_t id) {
    std::lock_guard lock(mutex_);
    const auto inShade = std::find(shade_.begin(), shade_.end(), id);
    const auto entry = entries_.find(id);
    if (inShade == shade_.end() || entry == entries_.end()) {
        return false;
    }
    shade_.erase(inShade);
    // Built before the erase below, because it copies from the entry.
    lastIntent_ = NotificationIntent{id, entry->second.channel, entry->second.notification, nextOpening_++};
    // A repeating entry must stay, or its next armed firing would find nothing. A one-shot is
    // forgotten, and its status then reads Unknown.
    if (!entry->second.notification.repeatInterval) {
        entries_.erase(entry);
    }
    return true;
}

void SimulatedAndroidNotifications::Open(NotificationIntent intent) {
    std::lock_guard lock(mutex_);
    // Replaces whatever number the caller put in, so two openings with equal content still differ.
    intent.opening = nextOpening_++;
    lastIntent_ = std::move(intent);
}

std::vector<std::string> SimulatedAndroidNotifications::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void SimulatedAndroidNotifications::ClearRecord() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

std::vector<NotificationChannel> SimulatedAndroidNotifications::Channels() const {
    std::lock_guard lock(mutex_);
    std::vector<NotificationChannel> channels;
    for (const auto& entry : channels_) {
        channels.push_back(entry.second);
    }
    return channels;
}

std::map<std::int32_t, AndroidNotification> SimulatedAndroidNotifications::Pending() const {
    std::lock_guard lock(mutex_);
    std::map<std::int32_t, AndroidNotification> pending;
    // A repeating entry stays in this list, with its fire time already moved to the next firing.
    for (const auto& [id, entry] : entries_) {
        if (!entry.delivered) {
            pending.emplace(id, entry.notification);
        }
    }
    return pending;
}

std::vector<std::int32_t> SimulatedAndroidNotifications::Shade() const {
    std::lock_guard lock(mutex_);
    return shade_;
}

int SimulatedAndroidNotifications::PromptsShown() const {
    std::lock_guard lock(mutex_);
    return promptsShown_;
}

bool SimulatedAndroidNotifications::Initialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

// The caller must hold the mutex. The call is logged before the failure lookup, so a call that
// throws still appears in Calls.
void SimulatedAndroidNotifications::Record(const char* method, std::string arguments) {
    calls_.push_back(fmt::format("{}({})", method, arguments));
    // A failure set for the method's own name wins over one set for AnyCall.
    auto failure = failures_.find(method);
    if (failure == failures_.end()) {
        failure = failures_.find(AnyCall);
    }
    if (failure != failures_.end()) {
        throw NotificationPlatformException("java.lang.RuntimeException: " + failure->second);
    }
}

PermissionStatus SimulatedAndroidNotifications::UserPermissionToPost() {
    std::lock_guard lock(mutex_);
    Record("UserPermissionToPost", "");
    return permission_;
}

std::shared_ptr<IPermissionRequest> SimulatedAndroidNotifications::RequestPermission() {
    std::shared_ptr<Request> request;
    bool answers = false;
    double delay = 0.0;
    {
        std::lock_guard lock(mutex_);
        Record("RequestPermission", "");
        // A decision the user cannot be asked again about is answered without a prompt.
        if (permission_ == PermissionStatus::Allowed || permission_ == PermissionStatus::DeniedDontAskAgain ||
            permission_ == PermissionStatus::NotificationsBlockedForApp) {
            // This request is born with its final status; no delayed call will change it.
            return std::make_shared<Request>(permission_);
        }
        // NotRequested and Denied get here, and so does RequestPending: a second request during a
        // prompt counts as another prompt and gets its own Request.
        ++promptsShown_;
        permission_ = PermissionStatus::RequestPending;
        request = std::make_shared<Request>(PermissionStatus::RequestPending);
        answers = promptAnswers_;
        delay = promptDelay_;
    }
    if (answers) {
        // The delayed call does not keep the request alive. If the caller drops it before the
        // answer is due, Answer does not run and the permission stays RequestPending.
        std::weak_ptr<Request> weak = request;
        Engine::DelayedCall::After(
            lifetime_.Token(), std::max(delay, 0.0),
            [this, weak] {
                if (auto live = weak.lock()) {
                    Answer(live);
                }
            },
            Engine::TimeKind::Real);
    }
    return request;
}

// Changes both values under the center's lock, permission first, so a caller that sees the new
// Status and then asks UserPermissionToPost does not get the old RequestPending.
void SimulatedAndroidNotifications::Answer(const std::shared_ptr<Request>& request) {
    std::lock_guard lock(mutex_);
    permission_ = promptAnswer_;
    request->Set(promptAnswer_);
}

void SimulatedAndroidNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
    std::lock_guard lock(mutex_);
    Record("RegisterNotificationChannel", fmt::format("{}, {}, {}", channel.id, channel.name, channel.importance));
    // Registering an id again replaces its channel.
    channels_[channel.id] = channel;
}

bool SimulatedAndroidNotifications::Initialize() {
    std::lock_guard lock(mutex_);
    Record("Initialize", "");
    // When Record throws, the result of the previous Initialize stays.
    initialized_ = initializeAnswer_;
    return initialized_;
}

void SimulatedAndroidNotifications::SendNotificationWithExplicitID(const AndroidNotification& notification,
                                                                   const std::string& channelId, std::int32_t id) {
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        Record("SendNotificationWithExplicitID",
               fmt::format("{}, {}, {}, {}", id, channelId, notification.title, TimeText(notification.fireTime)));
        // The channel must be registered first. This throws before the entry changes, so an
        // earlier sending of the same id stays in force.
        if (channels_.find(channelId) == channels_.end()) {
            throw NotificationPlatformException("java.lang.IllegalArgumentException: no notification channel \"" +
                                                channelId + "\"");
        }
        RemoveFromShade(id);
        // Makes firings armed for earlier sendings of this id stale. If id 7 is sent with
        // generation 1 and again with 2, the first delayed call finds 2 in the entry and returns.
        generation = nextGeneration_++;
        entries_[id] = Entry{notification, channelId, generation, false};
    }
    // Runs after unlocking; if another thread cancels or resends the id in between, the generation
    // check in Fire discards this firing.
    Arm(id, generation, notification.fireTime);
}

void SimulatedAndroidNotifications::Arm(std::int32_t id, std::uint64_t generation, LocalTime fireTime) {
    // The wait is fixed here, so a later change of the UTC offset does not move it. A fire time 10
    // seconds ago gives -10, which is raised to 0 below.
    const double seconds = std::chrono::duration<double>(fireTime - LocalNow()).count();
    Engine::DelayedCall::After(
        lifetime_.Token(), std::max(seconds, 0.0), [this, id, generation] { Fire(id, generation); },
        Engine::TimeKind::Real);
}

void SimulatedAndroidNotifications::Fire(std::int32_t id, std::uint64_t generation) {
    std::vector<ReceivedCallback> callbacks;
    NotificationIntent arrived;
    std::optional<LocalTime> next;
    {
        std::lock_guard lock(mutex_);
        const auto entry = entries_.find(id);
        // The entry is gone after a cancel or the tap of a one-shot, and carries another
        // generation after a resend. Cancelling does not stop the delayed call, so this check
        // must.
        if (entry == entries_.end() || entry->second.generation != generation) {
            return;
        }
        Entry& fired = entry->second;
        // Without the permission to post, the system drops what comes due: nobody sees it.
        const bool shown = permission_ == PermissionStatus::Allowed;
        // Keeps an id in the shade at most once; a repeat that is still showing moves to the end.
        RemoveFromShade(id);
        if (shown) {
            shade_.push_back(id);
        }
        // Copied before the fire time advances, so subscribers see the time this firing was due.
        // Opening 0 marks that nobody has opened it, as real numbers start at 1.
        arrived = NotificationIntent{id, fired.channel, fired.notification, 0};
        // A zero or negative interval would never move the fire time forward, so it counts as a
        // one-shot here.
        if (const auto& interval = fired.notification.repeatInterval; interval && *interval > TimeSpan::zero()) {
            // Steps from the due time, not from now, so delays do not add up: an hourly one due
            // 09:00 that fires at 09:00:02 is next due 10:00. After a long gap, missed repeats
            // fire one after another without waiting.
            fired.notification.fireTime += *interval;
            next = fired.notification.fireTime;
        } else {
            // Set even when the permission was missing and nothing was shown.
            fired.delivered = true;
        }
        if (appRunning_ && shown) {
            for (const auto& subscription : received_) {
                // Copied so the callbacks can run unlocked and call this object again without
                // deadlock. One unsubscribed after the copy still gets this arrival.
                callbacks.push_back(subscription.second);
            }
        }
    }
    if (next) {
        // The generation is kept, so a cancel or resend, even from a callback below, also stops
        // the repeats.
        Arm(id, generation, *next);
    }
    for (const auto& callback : callbacks) {
        callback(arrived);
    }
}

void SimulatedAndroidNotifications::RemoveFromShade(std::int32_t id) {
    shade_.erase(std::remove(shade_.begin(), shade_.end(), id), shade_.end());
}

void SimulatedAndroidNotifications::CancelScheduledNotification(std::int32_t id) {
    std::lock_guard lock(mutex_);
    Record("CancelScheduledNotification", std::to_string(id));
    entries_.erase(id);
    RemoveFromShade(id);
}

void SimulatedAndroidNotifications::CancelAllScheduledNotifications() {
    std::lock_guard lock(mutex_);
    Record("CancelAllScheduledNotifications", "");
    entries_.clear();
    shade_.clear();
}

NotificationStatus SimulatedAndroidNotifications::CheckScheduledNotificationStatus(std::int32_t id) {
    std::lock_guard lock(mutex_);
    Record("CheckScheduledNotificationStatus", std::to_string(id));
    const auto entry = entries_.find(id);
    if (entry == entries_.end()) {
        // Covers ids never sent, cancelled ones and tapped one-shots.
        return NotificationStatus::Unknown;
    }
    return entry->second.delivered ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

std::optional<NotificationIntent> SimulatedAndroidNotifications::GetLastNotificationIntent() {
    std::lock_guard lock(mutex_);
    Record("GetLastNotificationIntent", "");
    // Reading does not clear it; the same opening comes back until the next Tap or Open.
    return lastIntent_;
}

IAndroidNotifications::SubscriptionId
SimulatedAndroidNotifications::SubscribeNotificationReceived(ReceivedCallback callback) {
    std::lock_guard lock(mutex_);
    Record("SubscribeNotificationReceived", "");
    if (!callback) {
        // Real ids start at 1, so 0 names no subscription and unsubscribing it does nothing.
        return 0;
    }
    const SubscriptionId id = nextSubscription_++;
    received_.emplace(id, std::move(callback));
    return id;
}

void SimulatedAndroidNotifications::UnsubscribeNotificationReceived(SubscriptionId id) {
    std::lock_guard lock(mutex_);
    Record("UnsubscribeNotificationReceived", std::to_string(id));
    received_.erase(id);
}

} // namespace Platform::Notifications
