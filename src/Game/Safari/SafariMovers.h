#pragma once
// The safari level's jeep and the ground that moves on ahead of it. Declared with the fields the
// safari level objects set; the drive is built on them later.

#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class PathFollower;
}

namespace Kestrine {

class JeepMove : public Engine::Component {
public:
    Engine::ObjectHandle jeepTarget;
    Engine::Handle<Engine::PathFollower> _pathFollower;
    /// The character's seat.
    Engine::ObjectHandle characterParent;
    float startDelay = 0.5f;
    float jeepSpeed = 4.0f;
    float accelerateTime = 1.0f;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("jeepTarget", self.jeepTarget);
        visit("_pathFollower", self._pathFollower);
        visit("characterParent", self.characterParent);
        visit("startDelay", self.startDelay);
        visit("jeepSpeed", self.jeepSpeed);
        visit("accelerateTime", self.accelerateTime);
    }
};

class SafariTerrainController : public Engine::Component {
public:
    Engine::ObjectHandle triggerObject;
    glm::vec3 offset{};
    std::vector<Engine::ObjectHandle> groundList;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("triggerObject", self.triggerObject);
        visit("offset", self.offset);
        visit("groundList", self.groundList);
    }
};

} // namespace Kestrine
