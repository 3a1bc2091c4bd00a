#pragma once
// The foundation's level utilities:
// - the level timer: how long a level was played, without the time the application spent paused
//   (StartLevelTimer when the level starts, StopLevelTimer when it ends: the seconds played);
// - the standard level analytics, each sent to the Adjust back-end as the custom event
//   PellworthUtility::GetLevelEventName(level, "up" / "start" / "complete" / "fail") and to the
//   Firebase back-end as level up, level start or level end of "level<n>"; the extra parameters
//   set before a send go with its Firebase event and are cleared by it;
// - the loading kit: one current level (LevelBase) at a time.
//
//     LevelUtility::StartLevelTimer();
//     ...
//     LevelUtility::LevelCompleteExtraParameters() = EventParameters{{"duration", LevelUtility::StopLevelTimer()}};
//     LevelUtility::SendLevelCompleteEvents(12);
//
// Main thread. The process reset forgets the timer, the parameters and the current level.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Analytics/EventParameters.h"
#include "Foundation/Levels/LevelBase.h"
#include "Foundation/Levels/LevelTimeStat.h"
#include "Foundation/Logging/ILog.h"

namespace QuillmereGames {

class LevelUtility {
public:
    using UtcTime = LevelTimeStat::UtcTime;
    using Callback = LevelBase::Callback;

    static constexpr std::string_view LoggerName = "LevelUtility";
    /// + the start time, then ".".
    static constexpr std::string_view TimerStartedPrefix = "Timer has started at ";
    static constexpr std::string_view TimerStoppedLine = "Timer has stopped at {0}. Duration: {1}";
    static constexpr std::string_view TimerNotStartedLine = "Timer has not been started.";
    static constexpr std::string_view PausedLine = "Level had been paused for {0} seconds.";
    static constexpr std::string_view LevelIsNowLine = "Level is now {0}";
    static constexpr std::string_view LevelNotUnloadedLine = "Current Level is not unloaded!";
    static constexpr std::string_view AlreadyNullLine = "CurrentLevel is already null";
    static constexpr std::string_view FirebaseLevelName = "level{0}";

    /// The logger "LevelUtility".
    static std::shared_ptr<Logging::ILog> Logger();

    // Timer.
    /// Sets the timer up once: a fresh measurement and the pause handler on PauseStateManager::Paused.
    static void InitializeTimer();
    /// Sets up the timer when needed and starts the current measurement now.
    static void StartLevelTimer();
    /// Ends the current measurement and gives its seconds, then starts an empty one. 0, after the
    /// error "Timer has not been started.", when the timer was never set up.
    static double StopLevelTimer();
    static const LevelTimeStat& CurrentLevelTimeStat();

    // Analytics.
    /// Adds one to PlayerData::Level, saves the player data when `autoSave`, sends the level-up
    /// events when `sendEvent`, and clears LevelUpExtraParameters in every case.
    static void LevelUp(bool sendEvent, bool autoSave);
    static void SendLevelStartEvents(std::uint64_t level);
    static void SendLevelCompleteEvents(std::uint64_t level);
    static void SendLevelFailEvents(std::uint64_t level);
    /// "level<n>".
    static std::string LevelName(std::uint64_t level);

    static PellworthModule::OptionalEventParameters& LevelUpExtraParameters();
    static PellworthModule::OptionalEventParameters& LevelStartExtraParameters();
    static PellworthModule::OptionalEventParameters& LevelCompleteExtraParameters();
    static PellworthModule::OptionalEventParameters& LevelFailExtraParameters();

    // Loading kit.
    /// The loaded level, or null.
    static std::shared_ptr<LevelBase> CurrentLevel();
    /// Makes `levelBase` the current level and loads it; refused with "Current Level is not
    /// unloaded!" while another one is current.
    static void LoadLevel(std::shared_ptr<LevelBase> levelBase, Callback onLoaded = {}, Callback onLoading = {});
    /// Unloads the current level; once it reports unloaded there is none, then `onUnloaded` runs.
    static void UnloadCurrentLevel(Callback onUnloaded = {}, Callback onUnloading = {});

    /// A date-time as the log lines write it ("12/30/2026 09:41:07").
    static std::string DateTimeText(UtcTime time);

private:
    static void OnPauseChanged(bool init, const bool& paused);
    static void SendLevelEvents(std::uint64_t level, std::string_view suffix,
                                PellworthModule::OptionalEventParameters& extra, std::optional<bool> success);
};

} // namespace QuillmereGames
