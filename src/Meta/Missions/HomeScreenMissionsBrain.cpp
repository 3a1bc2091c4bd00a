#include "Meta/Missions/HomeScreenMissionsBrain.h"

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
    Engine::ProcessState::Register("Kestrine::HomeScreenMissionsBrain", [] { Readiness().Reset(); });
    return true;
}();

} // namespace

void HomeScreenMissionsBrain::Initialize() {
    StandInCalls::Record("HomeScreenMissionsBrain.Initialize");
    if (!Readiness().IsInitialized()) {
        Readiness().Complete(QuillmereGames::InitializationResult::Initialized);
    }
}

bool HomeScreenMissionsBrain::IsInitialized() {
    return Readiness().IsInitialized();
}

void HomeScreenMissionsBrain::WhenReady(ReadyCallback whenReady) {
    Readiness().WhenReady(std::move(whenReady));
}

} // namespace Kestrine
