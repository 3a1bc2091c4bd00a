#pragma once
// The readiness of the mission stand-ins: Initialize records its call and makes the service ready
// at once; WhenReady answers at once once ready, else when Initialize comes. One state per
// service type, forgotten by the process reset.

#include <string>
#include <utility>

#include "Engine/Core/ProcessState.h"
#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/InitializationResult.h"
#include "Game/Startup/StaticReadiness.h"
#include "Meta/StandInCalls.h"

namespace Kestrine {

template <class TService>
class ReadyAtOnceStandIn {
public:
    using ReadyCallback = StaticReadiness::ReadyCallback;

    static void Initialize() {
        StandInCalls::Record(std::string(TService::ClassName) + ".Initialize");
        if (!Readiness().IsInitialized()) {
            Readiness().Complete(QuillmereGames::InitializationResult::Initialized);
        }
    }
    static bool IsInitialized() { return Readiness().IsInitialized(); }
    static void WhenReady(ReadyCallback whenReady) { Readiness().WhenReady(std::move(whenReady)); }

private:
    static StaticReadiness& Readiness() {
        static StaticReadiness readiness;
        static const bool registered = [] {
            Engine::ProcessState::Register("Kestrine::" + std::string(TService::ClassName),
                                           [] { Readiness().Reset(); });
            return true;
        }();
        (void)registered;
        return readiness;
    }
};

} // namespace Kestrine
