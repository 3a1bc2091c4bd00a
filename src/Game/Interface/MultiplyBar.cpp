/*
 * Receives the bar's animation events: multiplier changes go straight to the win screen, while the
 * lit unit's index is stored unchecked and validated when its animator is requested.
 */
#include "Game/Interface/MultiplyBar.h"

#include "Engine/Animation/Animator.h"
#include "Meta/Screens/WinController.h"

namespace Kestrine {

void MultiplyBar::ChangeCoeff(std::int32_t coeff) {
    if (WinController* win = _winController.Get()) {
        win->SetCoeff(coeff);
    }
}

void MultiplyBar::ChangeBottle(std::int32_t childIndex) {
    _unitIndex = childIndex;
}

Engine::Animator* MultiplyBar::GetUnitAnimator() const {
    // With three animators, -1 and 3 both give null.
    if (_unitIndex < 0 || static_cast<std::size_t>(_unitIndex) >= unitAnimators.size()) {
        return nullptr;
    }
    return unitAnimators[static_cast<std::size_t>(_unitIndex)].Get();
}

} // namespace Kestrine
