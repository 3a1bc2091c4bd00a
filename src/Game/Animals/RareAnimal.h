#pragma once
// The two companions of special animals: the rare animal's escape (beside an Animal) and the
// scripted runner shown when the character walks into its trigger. Declared with the fields their
// level objects set; their behaviour is built on them later.

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class NavMeshAgent;
}

namespace Kestrine {

class AnimalAnimationController;

class RareAnimal : public Engine::Component {
public:
    /// Escape point on the first attempt of a level, and on the attempts after it.
    Engine::ObjectHandle hardLevelGoToTarget;
    Engine::ObjectHandle easyLevelGoToTarget;
    /// The offer whose ownership slows the animal on a retry.
    std::string rareAnimalFailOfferProductId;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("hardLevelGoToTarget", self.hardLevelGoToTarget);
        visit("easyLevelGoToTarget", self.easyLevelGoToTarget);
        visit("rareAnimalFailOfferProductId", self.rareAnimalFailOfferProductId);
    }
};

class RunAnimal : public Engine::Component {
public:
    float speed = 4.0f;
    Engine::ObjectHandle target;
    /// Optional second point; without it the runner is removed at `target`.
    Engine::ObjectHandle target2;
    Engine::Handle<Engine::NavMeshAgent> agent;
    Engine::Handle<AnimalAnimationController> aac;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("speed", self.speed);
        visit("target", self.target);
        visit("target2", self.target2);
        visit("agent", self.agent);
        visit("aac", self.aac);
    }
};

} // namespace Kestrine
