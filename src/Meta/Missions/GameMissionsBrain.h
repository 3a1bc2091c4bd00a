#pragma once
// Stand-in for the daily, weekly and special mission service until the meta game is built: ready
// at once when initialized, every call recorded (see StandInCalls). Its issue replaces it in place.

#include <cstdint>
#include <string>

#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/InitializationResult.h"

namespace Kestrine {

class GameMissionsBrain {
public:
    using ReadyCallback = QuillmereGames::Utilities::Delegate<void(QuillmereGames::InitializationResult)>;

    static void Initialize();
    static bool IsInitialized();
    static void WhenReady(ReadyCallback whenReady);
    static void StepUpCustomMission(const std::string& missionName, std::int32_t stepCount);
};

} // namespace Kestrine
