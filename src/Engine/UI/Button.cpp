#include "Engine/UI/Button.h"

namespace Engine {

bool Button::Click() {
    if (!AcceptsInput()) {
        return false;
    }
    onClick.Raise();
    return true;
}

void Button::OnPointerClick(PointerEventData& data) {
    Click();
}

} // namespace Engine
