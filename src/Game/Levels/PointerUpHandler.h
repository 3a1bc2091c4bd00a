#pragma once
// The pointer area of the on-screen scope button. While the finger rests on it (isMouseEnter) the
// shot does not fire; a release on it moves level 1's tutorial on to its next hint and raises
// onExecute. Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/UI/PointerEventData.h"

namespace Kestrine {

class PointerUpHandler : public Engine::Component,
                         public Engine::IPointerEnterHandler,
                         public Engine::IPointerExitHandler,
                         public Engine::IPointerUpHandler {
public:
    Engine::Event<> onExecute;
    /// The pointer is over this area.
    static bool isMouseEnter;

    void Execute();
    /// A pointer event's form of Execute: also clears isMouseEnter.
    void Execute(Engine::PointerEventData& asd);

    void OnPointerEnter(Engine::PointerEventData& data) override;
    void OnPointerExit(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override { Execute(data); }

protected:
    void OnEnable() override;
    void Update() override;
};

} // namespace Kestrine
