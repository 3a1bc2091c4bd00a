/*
 * Drives a predator's attack from the warning mark to the strike, and a boss animal's reaction to
 * hits and its run to a target point. AttackInvoke shows the mark and schedules Attack, which sets
 * the Attack state; Fixed2 acts only in that state, chasing the target until it is close enough to
 * switch the agent off and schedule Strike. On jeep levels a routine steers the agent instead, and
 * Fixed2 neither steers nor strikes. Delayed calls and tweens are given the animal's lifetime, as
 * several of them capture `this`. A boss that survives a hit pauses for the hit animation and then
 * runs on; a fatal hit may start the win timer.
 */
#include "Game/Animals/AggressiveAnimal.h"

#include <cmath>
#include <cstdlib>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/DelayedCall.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/Tweens.h"
#include "Game/Animals/AnimalAnimationController.h"
#include "Game/Animals/AnimalStatsSO.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Character/Character.h"
#include "Game/Interface/AnimalMarkers.h"
#include "Game/Interface/ExclamationColorChange.h"
#include "Game/Interface/GameSettings.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelPieces.h"
#include "Game/Levels/LevelsBrain.h"
#include "UI/Haptics/Vibrator.h"

namespace Kestrine {

QuillmereGames::Utilities::GameEvent<AggressiveAnimal*> AggressiveAnimal::OnStrikePlayer;

namespace {

// The constant exists for its initialiser, which registers the reset during static initialisation.
// The event is static and outlives any one animal, so its listeners have to be cleared separately.
const bool registered = [] {
    Engine::ProcessState::Register("Kestrine::AggressiveAnimal", [] { AggressiveAnimal::OnStrikePlayer.Clear(); });
    return true;
}();

constexpr glm::vec3 ExclamationOffset{0.0f, 0.68f, 0.0f};
constexpr glm::vec3 HealthbarExclamationOffset{0.0f, 0.45f, 0.0f};
constexpr glm::vec3 SenseOffset{0.0f, 0.3f, 0.0f};
constexpr float StrikeTurnSeconds = 0.5f;
constexpr double SafariCheckSeconds = 0.1;
constexpr float SafariGoalAheadZ = 20.0f;

bool IsJeepLevel() {
    const LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    return manager != nullptr && manager->isJeepLevel;
}

// Falls back to station 0 when there is no level manager.
std::int32_t CurrentStationIndex() {
    const LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    return manager != nullptr ? manager->stationIndex : 0;
}

} // namespace

// Targets and marks -------------------------------------------------------------------------------

Engine::Transform* AggressiveAnimal::TargetAnimalTransform() const {
    // The player is aimed at through the camera manager's attack target, not through Character.
    // Any missing link in either branch gives null, so callers must test the result.
    if (isCharacterAttack) {
        const CameraManager* cameras = CameraManager::Instance();
        Engine::Object* target = cameras != nullptr ? cameras->attackTarget.Get() : nullptr;
        return target != nullptr ? &target->GetTransform() : nullptr;
    }
    const Animal* prey = targetAnimal.Get();
    Engine::Object* model = prey != nullptr ? prey->animalGameObject.Get() : nullptr;
    return model != nullptr ? &model->GetTransform() : nullptr;
}

Engine::Transform* AggressiveAnimal::Target() const {
    return TargetAnimalTransform();
}

Engine::Transform* AggressiveAnimal::FindHighestPoint(const Animal* animal) const {
    // Without an argument or with null, the point is this animal's own.
    return (animal != nullptr ? animal : this)->HighestPoint();
}

Engine::ObjectHandle AggressiveAnimal::MakeMark(const std::string& path, Engine::Transform* parent,
                                                glm::vec3 offset) {
    // An empty path, a missing parent and a failed instantiation all give an empty handle, so the
    // caller's handle stays unset and a later call can try again.
    if (path.empty() || parent == nullptr) {
        return {};
    }
    Engine::Object* mark = Engine::Prototypes::Instantiate(path, parent->GetObject());
    if (mark == nullptr) {
        return {};
    }
    // The offset is added to the parent's position as it is, without turning with the parent. The
    // mark is faced towards the camera once, here.
    mark->GetTransform().SetPosition(parent->Position() + offset);
    if (const Engine::Camera* camera = Engine::Camera::Main()) {
        mark->GetTransform().LookAt(camera->GetObject()->GetTransform().Position());
    }
    return Engine::ObjectHandle(mark);
}

void AggressiveAnimal::AgressiveAttackParticle() {
    const ParticleManager* particles = ParticleManager::Instance();
    // An existing mark is kept, so repeated calls do not stack marks.
    if (exclamationObject || particles == nullptr) {
        return;
    }
    exclamationObject = MakeMark(particles->exclamationParticle, FindHighestPoint(), ExclamationOffset);
}

void AggressiveAnimal::AgressiveAttackParticleWithHealthbar() {
    const ParticleManager* particles = ParticleManager::Instance();
    AnimalHealthbar* healthbar = GetObject()->GetComponentInChildren<AnimalHealthbar>(true);
    // Shares its handle with AgressiveAttackParticle: whichever runs first makes the mark, and the
    // other returns until DestroyAttackParticle clears it.
    if (exclamationObject || particles == nullptr || healthbar == nullptr) {
        return;
    }
    exclamationObject =
        MakeMark(particles->exclamationParticle, healthbar->GetTransform(), HealthbarExclamationOffset);
}

void AggressiveAnimal::ExclamationRed() {
    if (Engine::Object* mark = exclamationObject.Get()) {
        if (auto* colour = mark->GetComponentInChildren<ExclamationColorChange>(true)) {
            colour->ChangeColorRed();
        }
    }
}

void AggressiveAnimal::PassiveAttackParticle() {
    const ParticleManager* particles = ParticleManager::Instance();
    const Animal* prey = targetAnimal.Get();
    // Only prey gets this mark; an attack on the player leaves here.
    if (sensParticleObject || isCharacterAttack || prey == nullptr || particles == nullptr) {
        return;
    }
    Engine::Object* preyModel = prey->animalGameObject.Get();
    if (preyModel == nullptr) {
        return;
    }
    sensParticleObject = MakeMark(particles->senseParticle, FindHighestPoint(prey), SenseOffset);
    if (Engine::Object* mark = sensParticleObject.Get()) {
        // The highest point is needed to place the mark; afterwards the prey's model becomes its
        // parent.
        mark->SetParent(preyModel);
    }
}

void AggressiveAnimal::DestroyAttackParticle() {
    // The handles are cleared even if their objects are already gone, which lets the methods above
    // make new marks.
    for (Engine::ObjectHandle* mark : {&exclamationObject, &sensParticleObject}) {
        if (Engine::Object* object = mark->Get()) {
            Engine::Object::Destroy(object);
        }
        *mark = {};
    }
}

// Announcement and charge ---------------------------------------------------------------------------

void AggressiveAnimal::AttackInvoke() {
    // An attack on prey that is gone or dead ends here, before the event and the mark. An attack
    // on the player has no such test.
    if (!isCharacterAttack && (!targetAnimal || targetAnimal->isDeath())) {
        return;
    }
    OnAnimalAttack.Raise();
    AgressiveAttackParticle();
    // Never cancelled: Attack refuses by itself when the moment has passed.
    Engine::DelayedCall::After(GetLifetime(), durationBeforeAttack, [this] { Attack(); });
}

void AggressiveAnimal::Attack() {
    Engine::NavMeshAgent* agent = _agent.Get();
    // AttackBreak set during the delay that AttackInvoke started calls the attack off here, before
    // the state is overwritten.
    if ((isDeath() && agent == nullptr) || animalMoveMoveState == AnimalMoveState::AttackBreak) {
        return;
    }
    if (agent != nullptr) {
        agent->SetIsStopped(false);
    }
    animalMoveMoveState = AnimalMoveState::Attack;
    if (IsJeepLevel()) {
        // The handle is kept so that GoToInitialPosition and OnDestroy can stop the routine.
        _jeepLevelAttackDestinationSetterRoutine = StartRoutine(AgentDestinationSetter());
        if (agent != nullptr) {
            agent->speed = attackSpeed;
        }
    } else if (const Engine::Transform* target = Target(); target != nullptr && agent != nullptr) {
        // The target's height is dropped, so the agent is sent to a point at y = 0. Fixed2 renews
        // this destination as the target moves.
        const glm::vec3 at = target->Position();
        agent->SetDestination({at.x, 0.0f, at.z});
    }
    // The idle routine is stopped so that it does not run on beside the attack.
    if (idleCor) {
        StopRoutine(idleCor);
        idleCor = {};
    }
    PassiveAttackParticle();
}

void AggressiveAnimal::Fixed2() {
    Engine::NavMeshAgent* agent = _agent.Get();
    // The test for an enabled agent also ends the chase after a strike has begun, because the
    // strike switches the agent off.
    if (isDeath() || animalMoveMoveState != AnimalMoveState::Attack || agent == nullptr ||
        !agent->IsActiveAndEnabled()) {
        return;
    }
    const Engine::Transform* target = Target();
    const bool jeep = IsJeepLevel();
    if (target == nullptr) {
        return;
    }
    const glm::vec3 at = target->Position();
    const glm::vec3 ground{at.x, 0.0f, at.z};
    // Measured to the target's point at y = 0: from an agent at the origin, a target at (3, 1.7,
    // 4) is 5 away, whatever its height. The agent's own height does count.
    const float distance = glm::distance(agent->GetTransform()->Position(), ground);
    AnimalAnimationController* controller = aac.Get();
    if (distance < attackDistance && !jeep) {
        // The agent stays off, so the strike comes once.
        agent->SetEnabled(false);
        Engine::Transform* own = GetTransform();
        // Aims at the target's x and z but at the animal's own height, so the body turns without
        // tilting up or down.
        Engine::TransformTweens::LookAt(own, {at.x, own->Position().y, at.z}, StrikeTurnSeconds)
            .SetLink(GetLifetime());
        const float length = controller != nullptr ? controller->Attack() : 0.0f;
        // The blow lands halfway through the animation: a length of 1.2 seconds gives a wait of
        // 0.6. Without a controller the length and the wait are 0.
        Engine::DelayedCall::After(GetLifetime(), length / 2.0f, [this] { Strike(); });
        DestroyAttackParticle();
        return;
    }
    // The prey died or vanished during the chase, so its marks go. The chase itself is not ended
    // here.
    if (!isCharacterAttack && (!targetAnimal || targetAnimal->isDeath()) && exclamationObject) {
        DestroyAttackParticle();
    }
    if (controller != nullptr) {
        controller->Run();
    }
    // On jeep levels the destination belongs to AgentDestinationSetter; setting it here would
    // overwrite that goal on each call.
    if (!jeep) {
        agent->SetDestination(ground);
    }
}

void AggressiveAnimal::Strike() {
    // Killed while the strike was under way: a dead predator harms nobody.
    if (isDeath()) {
        return;
    }
    // The target is looked up again now, as half an animation has passed since Fixed2 scheduled
    // the strike. Prey that is gone by then is skipped.
    if (isCharacterAttack) {
        StrikePlayer();
    } else if (Animal* prey = targetAnimal.Get()) {
        prey->Hit(PreyHitPower, OrganType::All);
    }
}

void AggressiveAnimal::StrikePlayer() {
    ExclamationRed();
    OnStrikePlayer.Raise(this);
    if (CameraManager* cameras = CameraManager::Instance()) {
        cameras->OnCharacterCamera();
    }
    if (Character* character = Character::Instance()) {
        character->Death();
    }
    // Only the vibration and the failed level wait for the delay; the event, the camera change and
    // the character's death come at once. The station index is read when the delay ends, not at
    // the strike.
    Engine::DelayedCall::After(GetLifetime(), PlayerDeathDelay, [] {
        using QuillmereGames::VibrationModule::VibrationType;
        using QuillmereGames::VibrationModule::Vibrator;
        if (Vibrator::CanVibrate() && GameSettings::CanVibrate()) {
            Vibrator::Vibrate(VibrationType::Heavy);
        }
        LevelsBrain::FailLevel(CurrentStationIndex(), "player_dead");
    });
}

Engine::Routine AggressiveAnimal::AgentDestinationSetter() {
    // Zero means that no offset has been drawn yet. One that is already set is kept, so a
    // restarted routine returns to the same lane.
    if (safariXOffset == 0.0f) {
        safariXOffset = Engine::Random::Range(-SafariXOffsetRange, SafariXOffsetRange);
    }
    const Engine::Transform* target = Target();
    const float targetZ = target != nullptr ? target->Position().z : GetTransform()->Position().z;
    // The goal is worked out once and does not follow the target: a target at z = 50 gives a goal
    // at z = 70.
    const glm::vec3 goal{safariXOffset + SafariLaneX, GetTransform()->Position().y, targetZ + SafariGoalAheadZ};
    if (Engine::NavMeshAgent* agent = _agent.Get()) {
        agent->SetDestination(goal);
    }
    for (;;) {
        co_await Engine::WaitSeconds{SafariCheckSeconds};
        // The handles are read again after each wait, because the model or the agent may have gone
        // while the routine was suspended.
        const Engine::Object* model = animalGameObject.Get();
        Engine::NavMeshAgent* agent = _agent.Get();
        if (model == nullptr || agent == nullptr) {
            co_return;
        }
        // Only x is compared, so this asks whether the model has reached the lane, not the goal.
        // The animal then keeps its current x and runs along z to SafariRunOffZ, and the routine
        // ends.
        if (std::abs(model->GetTransform().Position().x - goal.x) <= SafariXOffsetRange) {
            const glm::vec3 own = GetTransform()->Position();
            agent->SetDestination({own.x, own.y, SafariRunOffZ});
            co_return;
        }
    }
}

void AggressiveAnimal::GoToInitialPosition() {
    // Without a routine started by Attack there is nothing to undo, so on other levels this does
    // nothing.
    if (!_jeepLevelAttackDestinationSetterRoutine) {
        return;
    }
    StopRoutine(_jeepLevelAttackDestinationSetterRoutine);
    _jeepLevelAttackDestinationSetterRoutine = {};
    if (Engine::NavMeshAgent* agent = _agent.Get()) {
        // The destination becomes the animal's present position, so it halts where it is rather
        // than going back to where it started.
        agent->SetDestination(GetTransform()->Position());
    }
}

void AggressiveAnimal::OnTriggerEnter(Engine::Collider* other) {
    if (other == nullptr || !other->GetObject()->CompareTag("Tree")) {
        return;
    }
    // Trees whose collider has no rigidbody are left alone.
    if (Engine::Rigidbody* body = other->AttachedRigidbody()) {
        body->AddForce({0.0f, 0.0f, -TreePushForce});
    }
}

void AggressiveAnimal::OnDestroy() {
    // The routine reads this animal's members after each wait, so it is stopped before they go.
    if (_jeepLevelAttackDestinationSetterRoutine) {
        StopRoutine(_jeepLevelAttackDestinationSetterRoutine);
        _jeepLevelAttackDestinationSetterRoutine = {};
    }
}

// The boss ---------------------------------------------------------------------------------------------

void BossAnimal::Hit(int hitPower, OrganType _hittedOrgan) {
    if (isDeath()) {
        return;
    }
    // The sign of the power does not matter: 2 and -2 both take two lives.
    lifeCount -= std::abs(hitPower);
    OnHitTaken.Raise(this, hitPower, _hittedOrgan);
    OnAnimalHit.Raise();
    // Set for each hit that gets this far, fatal or not; the branch below asks isDeath() instead.
    animalMoveMoveState = AnimalMoveState::Death;
    if (specialAnimationRoutine) {
        StopRoutine(specialAnimationRoutine);
    }
    PlayHitSounds();
    Engine::NavMeshAgent* agent = _agent.Get();
    if (agent != nullptr) {
        agent->SetIsStopped(true);
    }
    AnimalAnimationController* controller = aac.Get();
    if (!isDeath()) {
        const float length = controller != nullptr ? controller->Hit() : 0.0f;
        // A further hit during the pause replaces the timer, so the wait starts afresh and one
        // RunToTarget follows instead of two.
        x_runAfterHitTimer.Kill();
        x_runAfterHitTimer = Engine::Tweens::NewSequence();
        x_runAfterHitTimer.AppendInterval(length).OnComplete([this] { RunToTarget(); }).SetLink(GetLifetime());
        return;
    }
    // Reaching the target point would raise OnBossAnimalArrived and could send the character on,
    // so a dead boss's run is stopped.
    if (goToNewStationCoroutine) {
        StopRoutine(goToNewStationCoroutine);
        goToNewStationCoroutine = {};
    }
    if (controller != nullptr) {
        controller->Death();
    }
    OnAnimalDied.Raise(this);
    // The boss never leaves its station's list: a count of 1 means it was the last main target.
    if (LevelsBrain::GetAnimalCount() == 1) {
        winTimer_ = Engine::Tweens::NewSequence();
        winTimer_.AppendInterval(WinDelay).OnComplete([] { LevelsBrain::SuccessLevel(); }).SetLink(GetLifetime());
    }
}

void BossAnimal::RunToTarget() {
    Engine::NavMeshAgent* agent = _agent.Get();
    if (agent != nullptr) {
        // Undoes the stop made in Hit; without it the new destination would not get the agent
        // moving.
        agent->SetIsStopped(false);
    }
    if (AnimalAnimationController* controller = aac.Get()) {
        controller->Run();
    }
    if (agent != nullptr) {
        agent->speed = Stats().runSpeed;
        if (const Engine::Object* point = targetPoint.Get()) {
            agent->SetDestination(point->GetTransform().Position());
        }
    }
    // Two of these routines at once would each announce the arrival, so the earlier one is stopped
    // first.
    if (goToNewStationCoroutine) {
        StopRoutine(goToNewStationCoroutine);
    }
    goToNewStationCoroutine = StartRoutine(GoToNewStationCoroutine());
}

Engine::Routine BossAnimal::GoToNewStationCoroutine() {
    for (;;) {
        const Engine::NavMeshAgent* agent = _agent.Get();
        const Engine::Object* point = targetPoint.Get();
        // Losing the agent or the target point ends the routine without announcing an arrival.
        if (agent == nullptr || point == nullptr) {
            co_return;
        }
        const glm::vec3 at = agent->GetTransform()->Position();
        const glm::vec3 goal = point->GetTransform().Position();
        // Compares x and z only, so a target point above or below the agent can still be reached:
        // (0, 2, 0) and (3, 0, 4) are 5 apart.
        if (glm::distance(glm::vec2(at.x, at.z), glm::vec2(goal.x, goal.z)) <= ArrivalGroundDistance) {
            break;
        }
        co_await Engine::EndOfFrame{};
    }
    isBossHitted = true;
    OnBossAnimalArrived.Raise();
    LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    const StationAndTarget* station = manager != nullptr ? manager->CurrentStation() : nullptr;
    // With a single entry in the station's list the character is sent on at once. Otherwise, or
    // without a manager or station, the boss goes to its idle animation.
    if (station != nullptr && station->animalMoves.size() == 1) {
        if (Character* character = Character::Instance()) {
            character->GoToTarget(0.0f);
        }
    } else if (AnimalAnimationController* controller = aac.Get()) {
        controller->Idle();
    }
    // Done on both paths: the boss disappears once it has arrived, after the listeners and the
    // character have been told.
    GetObject()->SetActive(false);
}

} // namespace Kestrine
