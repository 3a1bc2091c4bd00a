/*
 * Schedules the reminders when the game pauses and cancels them when it resumes. Inject loads the
 * asset into the shared ScheduleState and waits for two modules in turn; after that OnPause is
 * subscribed to the pause state. On a pause each SendNotification method goes through Send, which
 * looks up its entry, has Build turn it into a Notification, applies the timing and hands it to
 * Belvin. The Letters table links each letter to its member and JSON names, and the lookup,
 * cancelling, remote settings and asset reading all run over it.
 */
#include "Engagement/Notifications/SampleNotifications.h"

#include <array>
#include <chrono>
#include <mutex>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engagement/Notifications/Belvin.h"
#include "Engagement/Notifications/NotificationEventData.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Launch.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Modules/ConfigValues.h"
#include "Foundation/Modules/ModuleLaunch.h"
#include "Foundation/RemoteConfig/Zephyrine.h"
#include "Foundation/Runtime/DateTimeUtility.h"
#include "Foundation/Runtime/PauseStateManager.h"
#include "Foundation/Startup/ModuleWaiting.h"
#include "UI/Localization/Polyglen.h"

namespace QuillmereGames::BelvinModule {

namespace {

using namespace std::chrono_literals;
using Entry = RemoteNotification SampleNotifications::*;

// `entry` is a pointer to member, so one table serves any asset object. `key` names the remote
// configuration value and `field` the entry in the asset's JSON; they differ in the case of the
// first letter.
struct Letter {
    char letter;
    Entry entry;
    const char* key;
    const char* field;
};

// The letters must match those the SendNotification methods pass: for a letter without a row, Send
// finds no entry and returns without scheduling.
constexpr std::array<Letter, 7> Letters{{
    {'A', &SampleNotifications::NotificationA, "notificationA", "NotificationA"},
    {'B', &SampleNotifications::NotificationB, "notificationB", "NotificationB"},
    {'C', &SampleNotifications::NotificationC, "notificationC", "NotificationC"},
    {'D', &SampleNotifications::NotificationD, "notificationD", "NotificationD"},
    {'E', &SampleNotifications::NotificationE, "notificationE", "NotificationE"},
    {'F', &SampleNotifications::NotificationF, "notificationF", "NotificationF"},
    {'G', &SampleNotifications::NotificationG, "notificationG", "NotificationG"},
}};

struct ScheduleState {
    std::shared_ptr<SampleNotifications> asset;
    bool isFirstSession = false;
    // Owner of the waits handed to the two modules.
    std::shared_ptr<char> alive = std::make_shared<char>();
};

ScheduleState& State() {
    // Allocated and not freed, so the reference stays usable while other statics are destroyed at
    // exit. The registered reset assigns a fresh value in place, which replaces the asset, the
    // flag and the `alive` token together.
    static ScheduleState& state = *new ScheduleState;
    static const bool registered = [] {
        Engine::ProcessState::Register("Engagement.SampleNotifications", [] { State() = ScheduleState(); });
        return true;
    }();
    (void)registered;
    return state;
}

// The variable exists for its initializer, which registers Inject during static initialization;
// its value is not needed.
[[maybe_unused]] const bool launchEntry = Engine::Launch::Register(
    ModuleLaunch::BeforeSceneLoad, std::string(SampleNotifications::ClassName), &SampleNotifications::Inject);

/// The interface text of `text` when it is a key of the player's language, else the text itself.
std::string Localized(const std::string& text) {
    using Localization::Polyglen;
    auto* localization = Polyglen::Instance();
    // Until the localization is there and ready, the text goes out as authored, so a key would be
    // shown as the key itself.
    if (text.empty() || localization == nullptr || !Polyglen::IsReady()) {
        return text;
    }
    std::string localized;
    if (auto* service = localization->MainService(); service != nullptr && service->TryGet(text, localized)) {
        return localized;
    }
    return text;
}

// Returns a pointer into the asset held by State(), or null when no asset was loaded. It is valid
// only while that asset lives, so callers use it at once and do not keep it.
const RemoteNotification* EntryOf(char letter) {
    const auto& asset = State().asset;
    if (!asset) {
        return nullptr;
    }
    for (const Letter& each : Letters) {
        if (each.letter == letter) {
            return &((*asset).*(each.entry));
        }
    }
    return nullptr;
}

// Expects low <= high, which the windows passed by Evening satisfy.
LocalTime Clamp(LocalTime value, LocalTime low, LocalTime high) {
    if (value > high) {
        return high;
    }
    if (value < low) {
        return low;
    }
    return value;
}

/// Builds, schedules with override and logs one reminder; `timing` sets its delivery.
template <class Timing>
void Send(char letter, Timing timing) {
    const RemoteNotification* entry = EntryOf(letter);
    if (entry == nullptr) {
        return;
    }
    Notification notification = SampleNotifications::Build(*entry);
    // Build sets no timing, so this call has to come before scheduling.
    timing(notification, TickPrecision(DateTimeUtility::Now()));
    Belvin::ScheduleNotification(notification, true);
    // Logged after scheduling because a reminder with a delay, such as A, gets its DeliveryDate
    // only there.
    Engine::DeviceLog::Log(std::string(1, letter) + ": " + InvariantGeneral(notification.DeliveryDate));
}

/// clamp(now + days, today + days + from, today + days + to).
void Evening(Notification& notification, LocalTime now, std::chrono::hours days, std::chrono::minutes from,
             std::chrono::minutes to) {
    // Midnight of the current day on the local clock; the window edges are counted from it. With
    // days = 24h and a window of 19h to 21h, a pause on 10 March at 14:20 gives 11 March 19:00,
    // one at 20:15 gives 11 March 20:15, and one at 23:00 gives 11 March 21:00.
    const LocalTime today = std::chrono::floor<std::chrono::days>(now);
    notification.SetDeliveryDate(Clamp(now + days, today + days + from, today + days + to));
}

void OnModulesReported() {
    PauseStateManager::Paused().Subscribe(
        Utilities::Subject<bool>::SubscriptionCallback(&SampleNotifications::OnPause));
    // The preference is cleared on the first run, so the flag in State() is what remembers it for
    // the rest of the run. On a new device the absent preference reads as 1, then 0 is saved and
    // the flag set; the next start reads 0 and leaves the flag false.
    if (SampleNotifications::FirstSession()) {
        SampleNotifications::FirstSession(false);
        State().isFirstSession = true;
    }
}

} // namespace

const RemoteFields<SampleNotifications>& SampleNotifications::RemoteSettings() {
    static const RemoteFields<SampleNotifications> fields = [] {
        RemoteFields<SampleNotifications> list;
        for (const Letter& each : Letters) {
            // Read serves as the converter, so remote values follow the same shape rules as the
            // asset's entries.
            auto field = MakeRemoteField(each.field, each.key, Parser::JSON, each.entry, &RemoteNotification::Read);
            field.marker.UseAsDefault = true;
            list.push_back(std::move(field));
        }
        return list;
    }();
    return fields;
}

void SampleNotifications::Inject() {
    auto& state = State();
    state.asset = Engine::Assets::Load<SampleNotifications>(ResourcePath);
    // Without an asset the rest still runs: the pause handler is subscribed later, but EntryOf
    // returns null and nothing is scheduled or cancelled.
    if (state.asset) {
        RemoteConfig::Zephyrine::RegisterConfig(state.asset);
    }
    Belvin::AddReportedEventName(std::string(OpenedEventName));
    const Utilities::LifetimeGuard owner(state.alive);
    // The waits are nested so that Belvin is asked only after Zephyrine has reported. The inner
    // callback ignores its result, so a failed initialization gets this far too, and OnPause
    // checks Ready() itself. `owner` is captured by value because the inner wait is bound to it
    // after Inject has returned.
    WaitForModule(ModuleType::Zephyrine, nullptr, {}, owner, Utilities::Delegate<void()>([owner] {
                      Belvin::Instance().WhenReady(IAsyncInitialize::ReadyCallback([](InitializationResult) {
                                                       OnModulesReported();
                                                   }).BoundTo(owner));
                  }));
}

void SampleNotifications::OnPause(bool init, const bool& paused) {
    // A call with `init` set is not a change of state, so it neither schedules nor cancels.
    if (init || !Belvin::Instance().Ready()) {
        return;
    }
    if (paused) {
        SendNotificationA();
        SendNotificationB();
        SendNotificationC();
        SendNotificationD();
        SendNotificationE();
        SendNotificationF();
        SendNotificationG();
        return;
    }
    for (const Letter& each : Letters) {
        if (const RemoteNotification* entry = EntryOf(each.letter)) {
            // The entry's id is the one Build copied into Notification.Id, which is how the
            // scheduled reminder is found again.
            Belvin::CancelNotification(entry->id);
        }
    }
}

bool SampleNotifications::FirstSession() {
    return Engine::Preferences::GetInt(FirstSessionKey, 1) == 1;
}

void SampleNotifications::FirstSession(bool value) {
    // Committed at once: the mark must hold even when the process ends without a save.
    Engine::Preferences::SetInt(FirstSessionKey, value ? 1 : 0);
    Engine::Preferences::Save();
}

// Stays false until both modules have reported, even on the very first run.
bool SampleNotifications::IsFirstSession() {
    return State().isFirstSession;
}

std::shared_ptr<SampleNotifications> SampleNotifications::Asset() {
    return State().asset;
}

Notification SampleNotifications::Build(const RemoteNotification& entry) {
    Notification notification;
    notification.Id = entry.id;
    // The language is settled here, when the reminder is built; each pause builds it anew.
    notification.Title = Localized(entry.title);
    notification.Body = Localized(entry.body);
    notification.SmallIcon = SmallIcon;
    notification.LargeIcon = LargeIcon;
    Notification::NotificationEventData data;
    // The same name that Inject declares to Belvin; the two must stay equal.
    data.Name = OpenedEventName;
    data.Parameters = nlohmann::json::object({{std::string(IdParameter), entry.id}});
    notification.ExtraData = data.ToJson();
    return notification;
}

void SampleNotifications::SendNotificationA() {
    // The only reminder timed by a delay; it does not use the time passed in.
    Send('A', [](Notification& notification, LocalTime) { notification.SetDeliveryDelay(3h); });
}

void SampleNotifications::SendNotificationB() {
    Send('B', [](Notification& notification, LocalTime now) { Evening(notification, now, 24h, 19h, 21h); });
}

void SampleNotifications::SendNotificationC() {
    // A pause on 10 March at 09:00 gives 12 March 16:30, and one at 17:10 gives 12 March 17:10.
    Send('C', [](Notification& notification, LocalTime now) { Evening(notification, now, 48h, 16h + 30min, 18h); });
}

void SampleNotifications::SendNotificationD() {
    // Whole weeks, here and in E to G, keep the reminder on the weekday of the pause.
    Send('D', [](Notification& notification, LocalTime now) { Evening(notification, now, 7 * 24h, 19h, 21h); });
}

void SampleNotifications::SendNotificationE() {
    Send('E', [](Notification& notification, LocalTime now) { Evening(notification, now, 14 * 24h, 19h, 21h); });
}

void SampleNotifications::SendNotificationF() {
    Send('F', [](Notification& notification, LocalTime now) { Evening(notification, now, 21 * 24h, 19h, 21h); });
}

void SampleNotifications::SendNotificationG() {
    Send('G', [](Notification& notification, LocalTime now) { Evening(notification, now, 28 * 24h, 19h, 21h); });
}

void from_json(const nlohmann::json& json, SampleNotifications& asset) {
    if (!json.is_object()) {
        ConfigValues::WrongType(json, SampleNotifications::ClassName, "the asset must be an object");
    }
    for (const Letter& each : Letters) {
        const auto found = json.find(each.field);
        if (found == json.end()) {
            continue;
        }
        // The code below dereferences `entry`, so it relies on WrongType not returning.
        auto entry = RemoteNotification::Read(*found);
        if (!entry) {
            ConfigValues::WrongType(*found, SampleNotifications::ClassName,
                                    std::string(each.field) +
                                        " must be {\"id\": number, \"title\": text, \"body\": text}");
        }
        // Replaces the entry as a whole: a title or body left out of the JSON becomes empty and
        // does not keep an earlier text. A field missing altogether was skipped above and leaves
        // its entry alone.
        asset.*(each.entry) = std::move(*entry);
    }
}

} // namespace QuillmereGames::BelvinModule
