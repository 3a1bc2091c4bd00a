#pragma once
// Animals that charge their prey or the player, and the boss that runs to its point when hit.
// A predator announces its attack when the character arrives at its station, charges after
// `durationBeforeAttack` and strikes once within `attackDistance`: the prey takes Hit(10, All), the
// player dies and the level fails. On a jeep level the charge runs past the jeep and never strikes.
// A boss runs to `targetPoint` after every hit that does not kill it and is put away there; its kill
// wins the level when it is the last main target. Main thread only.

#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Tween/Tween.h"
#include "Foundation/Modules/GameEvent.h"
#include "Game/Animals/Animal.h"

namespace Engine {
class Transform;
}

namespace Kestrine {

class AggressiveAnimal : public Animal, public Engine::ITriggerEnterHandler {
public:
    static constexpr int PreyHitPower = 10;
    static constexpr double PlayerDeathDelay = 0.55;
    static constexpr float SafariLaneX = 34.4f;
    static constexpr float SafariXOffsetRange = 2.0f;
    static constexpr float SafariRunOffZ = 1300.0f;
    static constexpr float TreePushForce = 5000.0f;

    /// A predator reaching the player strikes: raised as the strike begins, before the level is
    /// lost; what reports the hunt (the command's event lines) names the predator from it.
    static QuillmereGames::Utilities::GameEvent<AggressiveAnimal*> OnStrikePlayer;

    /// The target is the player instead of `targetAnimal`.
    bool isCharacterAttack = false;
    Engine::Handle<Animal> targetAnimal;
    float durationBeforeAttack = 0.0f;
    float attackSpeed = 0.0f;
    float attackDistance = 4.5f;
    bool isHitAfterAttack = true;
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

    Engine::RoutineHandle _jeepLevelAttackDestinationSetterRoutine;
    Engine::ObjectHandle exclamationObject;
    Engine::ObjectHandle sensParticleObject;

    /// The camera manager's attack target when attacking the player, else the prey's model; null
    /// when neither exists.
    Engine::Transform* TargetAnimalTransform() const;

    /// Announces the attack and schedules the charge; nothing when the prey is missing or dead.
    void AttackInvoke();
    /// Starts the charge; refused while dead without an agent or during an attack break.
    void Attack();
    void AgressiveAttackParticle();
    void PassiveAttackParticle();
    void AgressiveAttackParticleWithHealthbar();
    void DestroyAttackParticle();
    /// Turns the exclamation mark red, when there is one.
    void ExclamationRed();
    /// The highest object of `animal`'s x-ray rig (own when null); the animal itself when the rig
    /// has no object.
    Engine::Transform* FindHighestPoint(const Animal* animal = nullptr) const;
    /// Stops a jeep-level charge where the animal stands.
    void GoToInitialPosition();

    void OnTriggerEnter(Engine::Collider* other) override;

protected:
    void Fixed2() override;
    void OnDestroy() override;

private:
    Engine::Routine AgentDestinationSetter();
    void Strike();
    void StrikePlayer();
    /// The template at `path` made under `parent`, at `parent` + `offset`, facing the main camera.
    static Engine::ObjectHandle MakeMark(const std::string& path, Engine::Transform* parent, glm::vec3 offset);

    Engine::Transform* Target() const;
};

class BossAnimal : public AggressiveAnimal {
public:
    static constexpr float ArrivalGroundDistance = 6.0f;
    static constexpr double WinDelay = 1.3;

    /// Where the boss runs after a hit that does not kill it.
    Engine::ObjectHandle targetPoint;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        AggressiveAnimal::Fields(self, visit);
        visit("targetPoint", self.targetPoint);
    }

    /// Set once the boss has reached `targetPoint`.
    bool isBossHitted = false;
    Engine::RoutineHandle goToNewStationCoroutine;
    Engine::Sequence x_runAfterHitTimer;
    /// Raised when the boss reaches `targetPoint`.
    QuillmereGames::Utilities::GameEvent<> OnBossAnimalArrived;

    void Hit(int hitPower, OrganType _hittedOrgan) override;
    Engine::Routine GoToNewStationCoroutine();

protected:
    void Fixed2() override {}

private:
    void RunToTarget();
    Engine::Sequence winTimer_;
};

} // namespace Kestrine
