#pragma once
// Animals that charge their prey or the player, and the boss that runs to its point when hit.
// Declared with the fields their level objects set; the attack is built on them later.

#include "Engine/Core/Handle.h"
#include "Game/Animals/Animal.h"

namespace Kestrine {

class AggressiveAnimal : public Animal {
public:
    /// The target is the player instead of `targetAnimal`.
    bool isCharacterAttack = false;
    Engine::Handle<Animal> targetAnimal;
    float durationBeforeAttack = 0.0f;
    float attackSpeed = 0.0f;
    float attackDistance = 0.0f;
    bool isHitAfterAttack = false;
    float safariXOffset = 0.0f;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        Animal::Fields(self, visit);
        visit("isCharacterAttack", self.isCharacterAttack);
        visit("targetAnimal", self.targetAnimal);
        visit("durationBeforeAttack", self.durationBeforeAttack);
        visit("attackSpeed", self.attackSpeed);
        visit("attackDistance", self.attackDistance);
        visit("isHitAfterAttack", self.isHitAfterAttack);
        visit("safariXOffset", self.safariXOffset);
    }

protected:
    // The charge is not built yet: until then an aggressive animal steps like a plain one.
    void Fixed2() override {}
};

class BossAnimal : public AggressiveAnimal {
public:
    /// Where the boss runs after a hit that does not kill it.
    Engine::ObjectHandle targetPoint;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        AggressiveAnimal::Fields(self, visit);
        visit("targetPoint", self.targetPoint);
    }
};

} // namespace Kestrine
