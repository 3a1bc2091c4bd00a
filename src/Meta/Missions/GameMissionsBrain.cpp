#include "Meta/Missions/GameMissionsBrain.h"

#include "Engine/Core/ProcessState.h"
#include "Game/Startup/StaticReadiness.h"
#include "Meta/StandInCalls.h"

namespace Kestrine {

namespace {

StaticReadiness& Readiness() {
    static StaticReadiness readiness;
    return readiness;
}

const bool registered = [] {
    Engine::ProcessState::Register("Kestrine::GameMissionsBrain", [] { Readiness().Reset(); });
    return true;
}();

} // namespace

void GameMissionsBrain::Initialize() {
    StandInCalls::Record("GameMissionsBrain.Initialize");
    if (!Readiness().IsInitialized()) {
        Readiness().Complete(QuillmereGames::InitializationResult::Initialized);
    }
}

bool GameMissionsBrain::IsInitialized() {
    return Readiness().IsInitialized();
}

void GameMissionsBrain::WhenReady(ReadyCallback whenReady) {
    Readiness().WhenReady(std::move(whenReady));
}

void GameMissionsBrain::StepUpCustomMission(const std::string& missionName, std::int32_t stepCount) {
    StandInCalls::Record("GameMissionsBrain.StepUpCustomMission " + missionName + " " + std::to_string(stepCount));
}

} // namespace Kestrine
