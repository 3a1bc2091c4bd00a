#pragma once
// A button: a tap on it (press and release on it), or Click() from code, raises onClick when the
// button takes input (active, enabled, interactable); otherwise nothing happens. Subscribe with an
// owner so that a listener that has gone is never called. Main thread only.

#include "Engine/Core/Event.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

class Button final : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    /// As a tap would: raises onClick when the button takes input; true when it did.
    bool Click();

    void OnPointerClick(PointerEventData& data) override;
};

} // namespace Engine
