#pragma once
// The reward multiplier bar of the win screen: its animations tell, as the needle passes, which
// multiplier zone it is in (ChangeCoeff, passed to the win screen) and which unit is lit
// (ChangeBottle). The win screen picks its bar by barName and drives it. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class Animator;
class Button;
class Label;
} // namespace Engine

namespace Kestrine {

class WinController;

class MultiplyBar : public Engine::Component {
public:
    std::string barName;
    Engine::Handle<WinController> _winController;
    std::vector<Engine::Handle<Engine::Animator>> unitAnimators;
    Engine::Handle<Engine::Button> claimButton;
    Engine::Handle<Engine::Label> claimButtonText;
    Engine::Handle<Engine::Button> nextLevelButton;
    Engine::Handle<Engine::Animator> mainAnimator;
    std::int32_t _unitIndex = -1;

    void Prepare() {}
    /// An animation event: the needle entered the zone of `coeff`.
    void ChangeCoeff(std::int32_t coeff);
    /// An animation event: the unit at `childIndex` is lit.
    void ChangeBottle(std::int32_t childIndex);
    /// The lit unit's animator, or null before any is lit (or for an index outside the list).
    Engine::Animator* GetUnitAnimator() const;
};

} // namespace Kestrine
