/*
 * A tap passes through Click to SetIsOn, which stores the new state before raising the event, so
 * handlers read it.
 */
#include "Engine/UI/Toggle.h"

namespace Engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) {
        return;
    }
    isOn_ = on;
    onValueChanged.Raise(isOn_);
}

bool Toggle::Click() {
    if (!AcceptsInput()) {
        return false;
    }
    SetIsOn(!isOn_);
    return true;
}

void Toggle::OnPointerClick(PointerEventData& data) {
    Click();
}

} // namespace Engine
