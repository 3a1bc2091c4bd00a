#pragma once
// The in-level missions panel of the gameplay screen, as far as the shot, the level flow and the
// hawk ask it. Until the station missions are kept, no mission is ever done, so a station that
// completes with its missions still ends through its main targets. The panel steps aside while a
// hawk is out. Main thread only.

#include "Engine/Core/Component.h"

namespace Kestrine {

class LevelMissionsBrain : public Engine::Component {
public:
    /// Every in-level mission of the station is done.
    bool IsMissionsEnd() const { return false; }
    /// Every active kill mission is done, or exactly one kill is left over all of them.
    bool IsMissionEndOrOneLeft() const { return false; }

    /// Hides the panel (a hawk flight started).
    void DisableUI();
    /// Shows the panel again (the flight ended).
    void EnableUI();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Kestrine
