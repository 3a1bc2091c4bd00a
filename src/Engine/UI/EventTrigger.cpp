/*
 * Keeps one Trigger for each event kind in an array indexed by the enum value. The handler
 * overrides pass their event to Raise, which runs the listeners of that kind.
 */
#include "Engine/UI/EventTrigger.h"

#include <utility>

namespace Engine {

namespace {

// The cast turns a negative value into a huge one, so one comparison refuses both ends, Count
// included.
bool Known(EventTriggerType type) {
    return static_cast<std::size_t>(type) < static_cast<std::size_t>(EventTriggerType::Count);
}

} // namespace

EventTrigger::Trigger::SubscriptionId EventTrigger::AddListener(EventTriggerType type, Trigger::Handler listener,
                                                                Lifetime owner) {
    if (!Known(type)) {
        return 0;
    }
    return triggers_[static_cast<std::size_t>(type)].Subscribe(std::move(listener), owner);
}

bool EventTrigger::RemoveListener(EventTriggerType type, Trigger::SubscriptionId id) {
    return Known(type) && triggers_[static_cast<std::size_t>(type)].Unsubscribe(id);
}

std::size_t EventTrigger::ListenerCount(EventTriggerType type) const {
    return Known(type) ? triggers_[static_cast<std::size_t>(type)].Count() : 0;
}

// Needs no Known check: its callers are the handlers, which pass fixed kinds.
void EventTrigger::Raise(EventTriggerType type, PointerEventData& data) {
    triggers_[static_cast<std::size_t>(type)].Raise(data);
}

} // namespace Engine
