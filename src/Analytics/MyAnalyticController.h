#pragma once
// Stand-in for the game's analytics event catalogue until that subsystem is built: the session
// count is real (the preference "SessionCount"); every other operation only records its call with
// the values it would send (see StandInCalls). Its issue replaces it in place.

#include <cstdint>
#include <string>

namespace Kestrine {

class MyAnalyticController {
public:
    static constexpr const char* SessionCountKey = "SessionCount";

    static std::int32_t SessionCount();
    static void SessionCount(std::int32_t value);

    /// Subscribes the catalogue to the level system's completed, restarted and failed events.
    static void Initialize();
    static bool IsInitialized();

    static void OnLevelStarted();
    static void OnLevelRestarted();
    static void OnSafariLevelStart();
    static void SendPlayerDifficulty();

private:
    static void OnLevelCompleted();
    static void OnLevelFailed(const std::int32_t& failStage, const std::string& failReason);
};

} // namespace Kestrine
