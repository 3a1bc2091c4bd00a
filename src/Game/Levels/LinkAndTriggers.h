#pragma once
// Level pieces the character's walk meets: the jump across a navigation link (crossed by the
// character's AgentLinkMover) and the trigger that calls level objects when the player enters or
// leaves it. Main thread only.

#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Json/AssetReference.h"
#include "Engine/Physics/Physics.h"

namespace Kestrine {

/// On a navigation link: how the agent crosses it (a JumpDatas record).
class AgentJump : public Engine::Component {
public:
    Engine::ResourcePath jumpData;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("jumpData", self.jumpData);
    }
};

/// One call an event makes: the operation `method` on `target`.
struct TriggerCall {
    Engine::ObjectHandle target;
    std::string method;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("target", self.target);
        visit("method", self.method);
    }
};

/// Runs every call of OnEnterEvents when a collider tagged "Player" enters, of OnLeaveEvents when it
/// leaves (Engine::SendMessage to each target, in list order).
class OnTriggerEvents : public Engine::Component,
                        public Engine::ITriggerEnterHandler,
                        public Engine::ITriggerExitHandler {
public:
    std::vector<TriggerCall> OnEnterEvents;
    std::vector<TriggerCall> OnLeaveEvents;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("OnEnterEvents", self.OnEnterEvents);
        visit("OnLeaveEvents", self.OnLeaveEvents);
    }

    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;

    /// Runs the calls of `events` in order.
    static void Run(const std::vector<TriggerCall>& events);
};

} // namespace Kestrine
