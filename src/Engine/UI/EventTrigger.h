#pragma once
// A component that hands the pointer events of its object to listeners registered per kind, for
// objects that react to touch without a widget of their own (a full-screen look pad, say). It takes
// every kind of pointer event the event system sends, so the object also takes presses, clicks and
// drags from handlers above it. Listeners are bound to an owner's lifetime and are skipped once the
// owner has gone. Main thread only.

#include <array>
#include <cstddef>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/UI/PointerEventData.h"

namespace Engine {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Count
};

class EventTrigger final : public Component,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IInitializePotentialDragHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
public:
    using Trigger = Event<PointerEventData&>;

    /// Calls `listener` for every later event of `type` while `owner` is alive; an id for
    /// RemoveListener (0 for an empty listener, a gone owner or an unknown type).
    Trigger::SubscriptionId AddListener(EventTriggerType type, Trigger::Handler listener,
                                        Lifetime owner = Lifetime::Unbound());
    bool RemoveListener(EventTriggerType type, Trigger::SubscriptionId id);
    /// Listeners of `type` registered and not removed.
    std::size_t ListenerCount(EventTriggerType type) const;

    void OnPointerEnter(PointerEventData& data) override { Raise(EventTriggerType::PointerEnter, data); }
    void OnPointerExit(PointerEventData& data) override { Raise(EventTriggerType::PointerExit, data); }
    void OnPointerDown(PointerEventData& data) override { Raise(EventTriggerType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Raise(EventTriggerType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Raise(EventTriggerType::PointerClick, data); }
    void OnInitializePotentialDrag(PointerEventData& data) override {
        Raise(EventTriggerType::InitializePotentialDrag, data);
    }
    void OnBeginDrag(PointerEventData& data) override { Raise(EventTriggerType::BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Raise(EventTriggerType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Raise(EventTriggerType::EndDrag, data); }

private:
    void Raise(EventTriggerType type, PointerEventData& data);

    std::array<Trigger, static_cast<std::size_t>(EventTriggerType::Count)> triggers_;
};

} // namespace Engine
