#pragma once
// An on/off switch: a tap flips it when it takes input; every change of the state raises
// onValueChanged, except SetIsOnWithoutNotify. Main thread only.

#include "Engine/Core/Event.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    /// As a tap would: flips the state when the toggle takes input; true when it did.
    bool Click();

    void OnPointerClick(PointerEventData& data) override;

private:
    bool isOn_ = true;
};

} // namespace Engine
