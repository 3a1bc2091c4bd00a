/*
 * Keeps the timer, the extra event parameters and the current level in one process-wide LevelState
 * that the static methods share. Pause changes reach the timer through a subscription made at its
 * set-up, and stopping it turns the collected intervals into a duration. The analytics methods
 * read a parameter slot and then empty it. The loading kit holds the current level from the start
 * of its load until its unload is reported done.
 */
#include "Foundation/Levels/LevelUtility.h"

#include <chrono>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "Analytics/Pellworth.h"
#include "Analytics/PellworthUtility.h"
#include "Analytics/Services/Adjust/IAdjustAnalyticsService.h"
#include "Analytics/Services/Firebase/IFirebaseAnalyticsService.h"
#include "Engine/Core/ProcessState.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/Format.h"
#include "Foundation/Modules/LifetimeGuard.h"
#include "Foundation/Runtime/DateTimeUtility.h"
#include "Foundation/Runtime/PauseStateManager.h"
#include "Foundation/Startup/PlayerData.h"
#include "Foundation/Startup/PlayerDataManager.h"

namespace QuillmereGames {

namespace {

using PellworthModule::OptionalEventParameters;
using PellworthModule::Pellworth;
using PellworthModule::PellworthUtility;
using PellworthModule::Services::Adjust::IAdjustAnalyticsService;
using PellworthModule::Services::Firebase::IFirebaseAnalyticsService;

// timingInitialized means that the pause subscription exists, not that a measurement is running:
// stopping the timer leaves it true.
struct LevelState {
    bool timingInitialized = false;
    LevelTimeStat timeStat;
    std::optional<LevelTimeStat::UtcTime> pauseStart;
    std::optional<LevelTimeStat::UtcTime> pauseEnd;
    OptionalEventParameters levelUp;
    OptionalEventParameters levelStart;
    OptionalEventParameters levelComplete;
    OptionalEventParameters levelFail;
    std::shared_ptr<LevelBase> currentLevel;
    // Owner token of the pause subscription: the subscription dies with the state.
    std::shared_ptr<char> alive = std::make_shared<char>();
};

// The state is allocated once and not deleted, so it can still be reached while other statics are
// destroyed at exit. The reset handler is registered on first use.
LevelState& State() {
    static auto* state = new LevelState();
    static const bool registered = [] {
        // The old state is moved out first and destroyed at the end of the handler, so a level's
        // destructor that calls back into LevelUtility meets the fresh state.
        Engine::ProcessState::Register("LevelUtility", [] { auto gone = std::exchange(*state, LevelState()); });
        return true;
    }();
    (void)registered;
    return *state;
}

double SecondsBetween(LevelTimeStat::UtcTime from, LevelTimeStat::UtcTime to) {
    return std::chrono::duration<double>(to - from).count();
}

} // namespace

std::shared_ptr<Logging::ILog> LevelUtility::Logger() {
    return Logging::LogManager::GetLogger(LoggerName);
}

std::string LevelUtility::DateTimeText(UtcTime time) {
    // Cut to whole seconds, because %S would print fractional digits for a finer time.
    return fmt::format("{:%m/%d/%Y %H:%M:%S}", std::chrono::floor<std::chrono::seconds>(time));
}

// --- Timer ---

void LevelUtility::InitializeTimer() {
    auto& state = State();
    if (state.timingInitialized) {
        return;
    }
    state.timeStat = LevelTimeStat();
    state.timingInitialized = true;
    // A process reset drops the token and clears timingInitialized together, so the next set-up
    // subscribes again without a second live handler.
    PauseStateManager::Paused().Subscribe(Utilities::Delegate<void(bool, const bool&)>(&LevelUtility::OnPauseChanged)
                                              .BoundTo(Utilities::LifetimeGuard(state.alive)));
}

void LevelUtility::StartLevelTimer() {
    if (!State().timingInitialized) {
        InitializeTimer();
    }
    const UtcTime now = DateTimeUtility::UtcNow();
    // Only the start is replaced; pauses already recorded stay in the list, and Duration() cuts
    // off what lies before the new start.
    State().timeStat.StartTime = now;
    Logger()->Info(std::string(TimerStartedPrefix) + DateTimeText(now) + ".");
}

double LevelUtility::StopLevelTimer() {
    auto& state = State();
    if (!state.timingInitialized) {
        Logger()->Error(TimerNotStartedLine);
        return 0.0;
    }
    const UtcTime now = DateTimeUtility::UtcNow();
    state.timeStat.EndTime = now;
    const double duration = state.timeStat.Duration();
    Logger()->InfoFormat(TimerStoppedLine, DateTimeText(now), Utilities::DoubleText(duration));
    // Emptied only after the duration was read. The timer stays set up, so a stop without a new
    // start gives 0 with the normal stop line, not the error.
    state.timeStat = LevelTimeStat();
    return duration;
}

const LevelTimeStat& LevelUtility::CurrentLevelTimeStat() {
    return State().timeStat;
}

void LevelUtility::OnPauseChanged(bool init, const bool& paused) {
    auto& state = State();
    // With no start time there is nothing to measure, which is also the case after a stop.
    if (init || !state.timeStat.StartTime) {
        return;
    }
    const UtcTime now = DateTimeUtility::UtcNow();
    if (paused) {
        // A pause still open from before is replaced: only its latest start counts.
        state.pauseStart = now;
        return;
    }
    state.pauseEnd = now;
    // A resume with no recorded pause start adds nothing. Paused at 10:00:05 and resumed at
    // 10:00:20, the interval is stored and logged as 15 seconds.
    if (state.pauseStart && state.pauseEnd) {
        state.timeStat.PauseIntervals.emplace_back(*state.pauseStart, *state.pauseEnd);
        Logger()->InfoFormat(PausedLine, Utilities::DoubleText(SecondsBetween(*state.pauseStart, *state.pauseEnd)));
        state.pauseStart.reset();
        state.pauseEnd.reset();
    }
}

// --- Analytics ---

std::string LevelUtility::LevelName(std::uint64_t level) {
    return "level" + std::to_string(level);
}

// This and the next three give the slot itself, so a caller assigns to it before the send that
// uses it.
OptionalEventParameters& LevelUtility::LevelUpExtraParameters() {
    return State().levelUp;
}

OptionalEventParameters& LevelUtility::LevelStartExtraParameters() {
    return State().levelStart;
}

OptionalEventParameters& LevelUtility::LevelCompleteExtraParameters() {
    return State().levelComplete;
}

OptionalEventParameters& LevelUtility::LevelFailExtraParameters() {
    return State().levelFail;
}

void LevelUtility::LevelUp(bool sendEvent, bool autoSave) {
    // The events carry the new level: a player at 4 is stored, logged and sent as 5.
    const std::uint64_t level = PlayerData::Level() + 1;
    PlayerData::Level(level);
    Logger()->InfoFormat(LevelIsNowLine, level);
    if (autoSave) {
        PlayerDataManager::Save();
    }
    if (sendEvent) {
        // Each back-end is looked up on its own, so one that is absent does not hold back the
        // other.
        if (auto* adjust = Pellworth::Service<IAdjustAnalyticsService>()) {
            adjust->SendCustom(PellworthUtility::GetLevelEventName(level, "up"), std::nullopt);
        }
        if (auto* firebase = Pellworth::Service<IFirebaseAnalyticsService>()) {
            firebase->SendLevelUp(static_cast<std::int64_t>(level), LevelUpExtraParameters());
        }
    }
    LevelUpExtraParameters().reset();
}

// `success` picks the Firebase event: empty sends a level start, a value sends a level end with
// that outcome. Level 12 with "fail" and false sends SendLevelEnd("level12", false, extra).
void LevelUtility::SendLevelEvents(std::uint64_t level, std::string_view suffix, OptionalEventParameters& extra,
                                   std::optional<bool> success) {
    if (auto* adjust = Pellworth::Service<IAdjustAnalyticsService>()) {
        adjust->SendCustom(PellworthUtility::GetLevelEventName(level, suffix), std::nullopt);
    }
    if (auto* firebase = Pellworth::Service<IFirebaseAnalyticsService>()) {
        if (success) {
            firebase->SendLevelEnd(LevelName(level), *success, extra);
        } else {
            firebase->SendLevelStart(LevelName(level), extra);
        }
    }
    // `extra` refers to the slot in the state, so this empties it even when no Firebase service
    // took the parameters; they cannot leak into a later level's event.
    extra.reset();
}

void LevelUtility::SendLevelStartEvents(std::uint64_t level) {
    SendLevelEvents(level, "start", LevelStartExtraParameters(), std::nullopt);
}

void LevelUtility::SendLevelCompleteEvents(std::uint64_t level) {
    SendLevelEvents(level, "complete", LevelCompleteExtraParameters(), true);
}

void LevelUtility::SendLevelFailEvents(std::uint64_t level) {
    SendLevelEvents(level, "fail", LevelFailExtraParameters(), false);
}

// --- Loading kit ---

std::shared_ptr<LevelBase> LevelUtility::CurrentLevel() {
    return State().currentLevel;
}

void LevelUtility::LoadLevel(std::shared_ptr<LevelBase> levelBase, Callback onLoaded, Callback onLoading) {
    auto& state = State();
    // Checked before the null test, so a null level is also refused with the error while another
    // is current.
    if (state.currentLevel) {
        Logger()->Error(LevelNotUnloadedLine);
        return;
    }
    if (!levelBase) {
        // Nothing to load; the kit stays without a current level.
        return;
    }
    // Set before Load, because a level object's root behaviour looks itself up through
    // CurrentLevel() when it wakes, which may happen during the load.
    state.currentLevel = levelBase;
    levelBase->Load(std::move(onLoaded), std::move(onLoading));
}

void LevelUtility::UnloadCurrentLevel(Callback onUnloaded, Callback onUnloading) {
    // A copy of the pointer, so the level stays alive through the Unload call even if the state
    // lets go of it meanwhile.
    const auto level = State().currentLevel;
    if (!level) {
        Logger()->Error(AlreadyNullLine);
        return;
    }
    level->Unload(
        [onUnloaded = std::move(onUnloaded)] {
            // Cleared before onUnloaded runs, so that callback can call LoadLevel for the next
            // level without being refused.
            State().currentLevel.reset();
            if (onUnloaded) {
                onUnloaded();
            }
        },
        std::move(onUnloading));
}

} // namespace QuillmereGames
