#pragma once
// The in-level missions panel of the gameplay screen, as far as the shot and the level flow ask
// it. Until the station missions are kept, no mission is ever done, so a station that completes
// with its missions still ends through its main targets. Main thread only.

#include "Engine/Core/Component.h"

namespace Kestrine {

class LevelMissionsBrain : public Engine::Component {
public:
    /// Every in-level mission of the station is done.
    bool IsMissionsEnd() const { return false; }
    /// Every active kill mission is done, or exactly one kill is left over all of them.
    bool IsMissionEndOrOneLeft() const { return false; }
};

} // namespace Kestrine
