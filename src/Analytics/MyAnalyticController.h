#pragma once
// Stand-in for the game's analytics event catalogue until that subsystem is built: the session
// count is real (the preference "SessionCount"); every other operation only records its call with
// the values it would send (see StandInCalls). Its issue replaces it in place.

#include <cstdint>
#include <string>

#include "Game/Animals/AnimalName.h"
#include "Game/Animals/CardType.h"
#include "Game/Animals/OrganType.h"

namespace Kestrine {

class MyAnalyticController {
public:
    static constexpr const char* SessionCountKey = "SessionCount";
    static constexpr const char* HawkCountKey = "hawk_count";

    static std::int32_t SessionCount();
    static void SessionCount(std::int32_t value);

    /// Subscribes the catalogue to the level system's completed, restarted and failed events.
    static void Initialize();
    static bool IsInitialized();

    static void OnLevelStarted();
    static void OnLevelRestarted();
    static void OnSafariLevelStart();
    static void SendPlayerDifficulty();
    static void OnLevelRestartWithInGameButton();
    static void OnAnimalKilled(const std::string& animalName, OrganType organ, const std::string& state);
    static void OnTrophyCompleted(CardType locket, AnimalName animalName);
    /// Counts the flight in "hawk_count"; the third also sends "hawk_executed_3times", every one
    /// "hawk_executed".
    static void OnHawkExecuted();
    static void OnSafariLevelRewardColleted(const std::string& level_name, const std::string& reward_taken);
    static void OnSafariLevelBountyColleted(const std::string& reward_taken);

private:
    static void OnLevelCompleted();
    static void OnLevelFailed(const std::int32_t& failStage, const std::string& failReason);
};

} // namespace Kestrine
