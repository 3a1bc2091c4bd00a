#pragma once
// The base of every animal of a level: its life, its movement over the navigation mesh, a small
// behaviour state machine (idle, walk, flee, attack, death), its reaction to hits and traps, and the
// booking of a kill (species counter and trophy tiers, missions, analytics, the static events).
// Level objects set the fields listed in Fields; the rest is the animal's own state. Routines,
// one-shot timers and delayed calls belong to the animal and end with it. A hit on an animal that
// is already dead does nothing, so a kill is booked once. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Engine/Json/AssetReference.h"
#include "Engine/Json/EnumNames.h"
#include "Engine/Tween/Tween.h"
#include "Foundation/Modules/GameEvent.h"
#include "Game/Animals/AnimalMoveState.h"
#include "Game/Animals/OrganType.h"

namespace Engine {
class NavMeshAgent;
}

namespace Kestrine {

class xRay;
class AnimalAnimationController;
class RareAnimal;
struct AnimalDataSO;
struct AnimalStatsSO;

enum class AnimalType : std::int32_t { PassiveAnimal = 0, MainAnimal = 1, FailAnimal = 2 };

class Animal : public Engine::Component {
public:
    /// Tries of a flee point before the fallback point is taken.
    static constexpr int MaxFleePointDraws = 64;
    static constexpr float HitSpeedFactor = 0.6f;
    static constexpr const char* AnimalDataPrefix = "AnimalData/AnimalData_";
    static constexpr const char* GoldChickenArchivement = "Archivement_GoldChicken";
    static constexpr std::int32_t GoldChickenReward = 250;

    /// At the end of a kill by a hit: the missions panel counts it.
    static QuillmereGames::Utilities::GameEvent<Animal*> OnAnimalDied;
    /// With false when a trap leaves the station without a main target.
    static QuillmereGames::Utilities::GameEvent<bool> OnTrap;
    /// An achievement key and its coin reward.
    static QuillmereGames::Utilities::GameEvent<std::string, std::int32_t> OnInLevelAchivement;
    /// Every hit a live animal takes, with its power and organ, before the animal reacts to it:
    /// what reports shots (the command's event lines) reads the hits from it.
    static QuillmereGames::Utilities::GameEvent<Animal*, std::int32_t, OrganType> OnHitTaken;

    /// The species tuning (an AnimalStats record).
    Engine::ResourcePath animalStats;
    /// Remaining life; the animal is dead at 0 or less.
    std::int32_t lifeCount = 1;
    bool isGolden = false;
    AnimalType animalType = AnimalType::PassiveAnimal;
    /// The model object carrying the navigation agent, the animation controller and the colliders.
    Engine::ObjectHandle animalGameObject;
    Engine::Handle<Kestrine::xRay> xRay;
    Engine::ObjectHandle animalRootBone;
    bool canContiniusMovement = false;
    std::vector<Engine::ObjectHandle> _targetMovePoints;
    bool _deathAfterCompletedPath = false;
    bool _rareAnimal = false;
    bool haveSpecialAnimation = false;
    bool isSaveTheGirlAnimal = false;
    std::int32_t specialAnimationLoopCount = 0;
    bool isBossAnimal = false;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("animalStats", self.animalStats);
        visit("lifeCount", self.lifeCount);
        visit("isGolden", self.isGolden);
        visit("animalType", self.animalType);
        visit("animalGameObject", self.animalGameObject);
        visit("xRay", self.xRay);
        visit("animalRootBone", self.animalRootBone);
        visit("canContiniusMovement", self.canContiniusMovement);
        visit("_targetMovePoints", self._targetMovePoints);
        visit("_deathAfterCompletedPath", self._deathAfterCompletedPath);
        visit("_rareAnimal", self._rareAnimal);
        visit("haveSpecialAnimation", self.haveSpecialAnimation);
        visit("isSaveTheGirlAnimal", self.isSaveTheGirlAnimal);
        visit("specialAnimationLoopCount", self.specialAnimationLoopCount);
        visit("isBossAnimal", self.isBossAnimal);
    }

    // The animal's own state.
    Engine::Handle<Engine::NavMeshAgent> _agent;
    AnimalMoveState animalMoveMoveState = AnimalMoveState::Idle;
    /// The x-ray rig's objects whose renderers the x-ray switches, in the rig's order.
    std::vector<Engine::ObjectHandle> xRayObjects;
    float runHitedSpeed = 0.0f;
    float walkHitedSpeed = 0.0f;
    /// A non-fatal hit happened; later walks use the hunted-walk clip.
    bool isAnimalHitted = false;
    Engine::Handle<AnimalAnimationController> aac;
    Engine::Sequence _runAfterHitTimer;
    Engine::Sequence _hitTimer;
    std::int32_t _currentMoveTargetIndex = 0;
    Engine::RoutineHandle _continiusWalkRoutine;
    std::int32_t _currentSpecialAnimationLoopIndex = 0;
    Engine::RoutineHandle specialAnimationRoutine;
    /// Swallows the first arrival of the animal's life.
    bool isFirstWalk = true;
    QuillmereGames::Utilities::GameEvent<> OnAnimalHit;
    QuillmereGames::Utilities::GameEvent<> OnAnimalDead;
    QuillmereGames::Utilities::GameEvent<> OnAnimalAttack;
    Engine::RoutineHandle idleCor;
    float currentWalkSpeed = 0.0f;
    float currentRunSpeed = 0.0f;
    /// The species record; null when it is missing (kills then count no trophies).
    std::shared_ptr<AnimalDataSO> animalData;
    /// Flee legs left.
    std::int32_t runCount = 0;

    bool isDeath() const { return lifeCount <= 0; }
    /// The highest object of the x-ray rig: where a mark sits over the animal and what the hawk
    /// dives at. The animal itself when the rig has no object.
    Engine::Transform* HighestPoint() const;
    /// The species tuning of `animalStats`; the defaults when the record is missing.
    const AnimalStatsSO& Stats() const;

    void Walk();
    void Idle();
    void Run();
    void PrepareRunWithShoot();
    virtual void Hit(int hitPower, OrganType _hittedOrgan);
    void Trap();
    void IncreaseDeathCount();
    void OnXrayObject();
    void OffXrayObject();
    void ExecuteSpecialAnimation();

    /// A point of the big circle outside the small one, distance from the centre drawn uniformly.
    /// After MaxFleePointDraws rejected draws: the point at the big radius from the big centre, away
    /// from the small centre (along the last draw when the centres coincide).
    static glm::vec2 GetRandomPositionInNonIntersectingCircles(glm::vec2 bigCircleCenter, float bigCircleRadius,
                                                               glm::vec2 smallCircleCenter, float smallCircleRadius);

protected:
    /// The creation step.
    void Start() override;
    void FixedUpdate() final;
    /// The variant's part of every physics step.
    virtual void Fixed2() = 0;
    /// The sounds of a bullet striking it: "BulletHit", then its model object's own.
    void PlayHitSounds() const;

private:
    Engine::Routine IdleCoroutine();
    Engine::Routine ContinousWalk();
    Engine::Routine SpecialAnimationCoroutine();
    void StopIdle();
    void KillTimer(Engine::Sequence& timer);
    /// A one-shot timer owned by the animal: `then` runs after `seconds` of game time.
    Engine::Sequence OneShot(double seconds, void (Animal::*then)());
    /// The rare-animal companion on this object when this is a rare animal, else null.
    RareAnimal* RareCompanion() const;
    void OnRunAfterHit();
    void OnAttackBreakEnd();
    void OnTrapSuccess();
    void BookKill(OrganType organ);
    Engine::NavMeshAgent* Agent() const;
    AnimalAnimationController* Aac() const;
    Engine::Object* Model() const;

    mutable std::shared_ptr<const AnimalStatsSO> stats_;
    mutable bool statsLookedUp_ = false;
    /// Set once the special routine was started: a hit stops it for good.
    bool specialAnimationStarted_ = false;
    Engine::Sequence trapTimer_;
};

/// An animal that never attacks: it idles, walks and flees.
class NonAggressiveAnimal : public Animal {
protected:
    void Fixed2() override {}
};

} // namespace Kestrine

template <>
struct Engine::EnumNames<Kestrine::AnimalType> {
    static constexpr std::array<Engine::EnumName<Kestrine::AnimalType>, 3> values{
        {{"PassiveAnimal", Kestrine::AnimalType::PassiveAnimal},
         {"MainAnimal", Kestrine::AnimalType::MainAnimal},
         {"FailAnimal", Kestrine::AnimalType::FailAnimal}}};
};
