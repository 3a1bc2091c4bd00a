#pragma once
// Level pieces the character's walk meets: the jump across a navigation link and the trigger that
// calls level objects when the player passes. Declared with the fields their level objects set;
// the jump and the calls are built on them later.

#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Json/AssetReference.h"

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

class OnTriggerEvents : public Engine::Component {
public:
    std::vector<TriggerCall> OnEnterEvents;
    std::vector<TriggerCall> OnLeaveEvents;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("OnEnterEvents", self.OnEnterEvents);
        visit("OnLeaveEvents", self.OnLeaveEvents);
    }
};

} // namespace Kestrine
