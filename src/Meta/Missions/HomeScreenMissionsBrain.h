#pragma once
// Stand-in for the home-screen missions until the meta game is built: ready at once when
// initialized, every call recorded (see StandInCalls). Its issue replaces it in place.

#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/InitializationResult.h"

namespace Kestrine {

class HomeScreenMissionsBrain {
public:
    using ReadyCallback = QuillmereGames::Utilities::Delegate<void(QuillmereGames::InitializationResult)>;

    static void Initialize();
    static bool IsInitialized();
    static void WhenReady(ReadyCallback whenReady);
};

} // namespace Kestrine
