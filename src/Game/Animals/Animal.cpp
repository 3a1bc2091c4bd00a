/*
 * Drives one animal from spawn to death as a small state machine held in `animalMoveMoveState`.
 * Start collects the agent and animation controller from the model and picks a free-roaming,
 * path-following or special-clip life. For a roaming animal the idle routine ends in Walk, and the
 * physics step sees the arrival and goes back to Idle, or on to the next flee point while running.
 * Hit either books the kill or plays a reaction clip whose length times the next move, while Trap
 * is a shorter way to die. Events, missions, analytics and the level manager are told from these
 * two death paths.
 */
#include "Game/Animals/Animal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "Analytics/MyAnalyticController.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Tween/Tweens.h"
#include "Game/Animals/AggressiveAnimal.h"
#include "Game/Animals/AnimalAnimationController.h"
#include "Game/Animals/AnimalDataSO.h"
#include "Game/Animals/AnimalRagdollController.h"
#include "Game/Animals/AnimalStatsSO.h"
#include "Game/Animals/RareAnimal.h"
#include "Game/Audio/AudioBrain.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Character/Character.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Shot/DifficultyManager.h"
#include "Game/Shot/XRay.h"
#include "Meta/Missions/GameMissionsBrain.h"
#include "Meta/Missions/HomeScreenMissionsBrain.h"

namespace Kestrine {

// These events are shared by the whole class and outlive any single animal, so their listeners
// stay until the callback registered below clears them.
QuillmereGames::Utilities::GameEvent<Animal*> Animal::OnAnimalDied;
QuillmereGames::Utilities::GameEvent<bool> Animal::OnTrap;
QuillmereGames::Utilities::GameEvent<std::string, std::int32_t> Animal::OnInLevelAchivement;
QuillmereGames::Utilities::GameEvent<Animal*, std::int32_t, OrganType> Animal::OnHitTaken;

namespace {

// Serves two tests: the agent's remaining distance for roaming animals, and the distance from
// model to path point for path followers.
constexpr float ArrivalDistance = 0.1f;
constexpr float IdleFade = 0.8f;
constexpr float RunFade = 0.05f;
constexpr double TrapSuccessDelay = 1.3;
constexpr float TrapGoToTargetDelay = 2.3f;
constexpr float XrayCloseSeconds = 0.22f;
constexpr float FullTurn = 6.2831855f;

// The value is unused; initialising it runs the registration during static initialisation. An
// event added to the class needs its Clear in this callback too.
const bool registered = [] {
    Engine::ProcessState::Register("Kestrine::Animal", [] {
        Animal::OnAnimalDied.Clear();
        Animal::OnTrap.Clear();
        Animal::OnInLevelAchivement.Clear();
        Animal::OnHitTaken.Clear();
    });
    return true;
}();

/// No main target left, or only a boss that has reached its point.
bool StationCleared(LevelManager* manager) {
    // With no level manager the global animal count decides, so a scene without one can still be
    // cleared.
    return manager != nullptr ? manager->IsStationCleared() : LevelsBrain::GetAnimalCount() == 0;
}

// Drops the height: (3, 7, 5) becomes (3, 5), so the second component of such a point is world z,
// not y.
glm::vec2 Ground(glm::vec3 position) {
    return {position.x, position.z};
}

} // namespace

// Queries ----------------------------------------------------------------------------------------

const AnimalStatsSO& Animal::Stats() const {
    // One set of default stats is shared by the animals whose asset path is empty or fails to
    // load, so callers can use the result without a null check.
    static const AnimalStatsSO defaults;
    // Looked up once, found or not: the tuning is read on every step of the behaviour.
    if (!statsLookedUp_ && !animalStats.path.empty()) {
        // Set before the load, so a failed load is not tried again. An empty path leaves the flag
        // clear, and a path filled in later is still looked up.
        statsLookedUp_ = true;
        stats_ = Engine::Assets::Load<AnimalStatsSO>(animalStats.path);
    }
    return stats_ ? *stats_ : defaults;
}

Engine::NavMeshAgent* Animal::Agent() const {
    return _agent.Get();
}

AnimalAnimationController* Animal::Aac() const {
    return aac.Get();
}

Engine::Object* Animal::Model() const {
    return animalGameObject.Get();
}

// Draws random points in the big circle and takes the first one strictly outside the small circle.
// The number of draws is capped because the small circle may cover the big one entirely, and then
// no draw could succeed.
glm::vec2 Animal::GetRandomPositionInNonIntersectingCircles(glm::vec2 bigCircleCenter, float bigCircleRadius,
                                                            glm::vec2 smallCircleCenter, float smallCircleRadius) {
    glm::vec2 direction{1.0f, 0.0f};
    for (int draw = 0; draw < MaxFleePointDraws; ++draw) {
        const float angle = Engine::Random::Range(0.0f, FullTurn);
        const float distance = Engine::Random::Range(0.0f, bigCircleRadius);
        direction = {std::cos(angle), std::sin(angle)};
        const glm::vec2 candidate = bigCircleCenter + distance * direction;
        if (glm::distance(candidate, smallCircleCenter) > smallCircleRadius) {
            return candidate;
        }
    }
    // No room outside the small circle (or no luck): the far side of the big circle.
    const glm::vec2 away = bigCircleCenter - smallCircleCenter;
    // Example: big centre (10, 0) with radius 5 and small centre (4, 0) give away = (6, 0) and the
    // result (15, 0). When the centres coincide the length is 0 and dividing would give NaN, so
    // the direction of the last draw is kept.
    const float length = glm::length(away);
    if (length > 0.0f && std::isfinite(length)) {
        direction = away / length;
    }
    return bigCircleCenter + bigCircleRadius * direction;
}

// Creation and the physics step ------------------------------------------------------------------

void Animal::Start() {
    // The order matters: speeds, x-ray objects, agent and controller must be in place before the
    // first behaviour starts, because Idle and the path routine use them at once.
    const AnimalStatsSO& stats = Stats();
    const std::string species(Engine::NameOf(stats.animalName));
    animalData = Engine::Assets::Load<AnimalDataSO>(AnimalDataPrefix + species);
    if (!animalData) {
        Engine::DeviceLog::Warning(fmt::format("[ANIMAL] animal data not found: {}", species));
    }
    currentWalkSpeed = stats.walkSpeed;
    currentRunSpeed = stats.runSpeed;
    // Worked out once here; Hit later swaps these reduced speeds in for the current ones.
    runHitedSpeed = stats.runSpeed * HitSpeedFactor;
    walkHitedSpeed = stats.walkSpeed * HitSpeedFactor;
    if (const Kestrine::xRay* rig = xRay.Get()) {
        for (const xRayObjectsClass& entry : rig->xRayObjects) {
            if (const xRayObject* organ = entry.xRayObject.Get()) {
                xRayObjects.emplace_back(organ->GetObject());
            }
        }
    }
    // Agent and controller sit on the model object, not on this one. Without a model both stay
    // empty, and the code below skips movement and clips.
    if (Engine::Object* model = Model()) {
        _agent = Engine::Handle<Engine::NavMeshAgent>(model->GetComponent<Engine::NavMeshAgent>());
        aac = Engine::Handle<AnimalAnimationController>(model->GetComponent<AnimalAnimationController>());
    }
    // Path following wins over a special clip. An animal with a special clip is only marked idle,
    // without the idle routine, and holds until ExecuteSpecialAnimation is called.
    if (canContiniusMovement) {
        if (RareAnimal* rare = RareCompanion()) {
            rare->StartTimer();
        }
        _continiusWalkRoutine = StartRoutine(ContinousWalk());
    } else if (haveSpecialAnimation) {
        animalMoveMoveState = AnimalMoveState::Idle;
    } else {
        Idle();
    }
    if (stats.isRandomRotate) {
        const glm::vec3 euler = GetTransform()->EulerAngles();
        GetTransform()->SetEulerAngles({euler.x, static_cast<float>(Engine::Random::Range(0, 360)), euler.z});
    }
    // Must come after the loop that fills `xRayObjects`, or there would be no renderers to switch
    // off.
    if (xRay) {
        OffXrayObject();
    }
    if (LevelManager* manager = LevelsBrain::currentLevelManager.Get();
        manager != nullptr && manager->stationIndex > 0 &&
        static_cast<std::size_t>(manager->stationIndex) <= manager->stationDatas.size()) {
        // `stationIndex` is read as one past the previous entry: index 3 looks at entry 2, which
        // is why the check above allows an index equal to the size. If that station's first animal
        // was a boss, this one skips its idle wait. Walk needs the Idle state and still refuses
        // path followers and special clips.
        const auto& previous = manager->stationDatas[static_cast<std::size_t>(manager->stationIndex - 1)].animalMoves;
        if (!previous.empty() && dynamic_cast<const BossAnimal*>(previous.front().Get()) != nullptr) {
            Walk();
        }
    }
}

// Reacts to arrival for roaming animals only; path followers, special clips and jeep levels steer
// themselves or are steered elsewhere. Run is called again on arrival to choose the next flee
// point and count down. Fixed2 runs on every step, whatever the checks above decide.
void Animal::FixedUpdate() {
    Engine::NavMeshAgent* agent = Agent();
    const LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    const bool jeep = manager != nullptr && manager->isJeepLevel;
    if (agent != nullptr && agent->IsActiveAndEnabled() && agent->RemainingDistance() <= ArrivalDistance &&
        !canContiniusMovement && !haveSpecialAnimation && !jeep) {
        if (animalMoveMoveState == AnimalMoveState::Run) {
            Run();
        } else if (animalMoveMoveState == AnimalMoveState::Walk) {
            // The first arrival seen while walking is swallowed and only clears the flag; the next
            // one ends the walk.
            if (isFirstWalk) {
                isFirstWalk = false;
            } else {
                Idle();
            }
        }
    }
    Fixed2();
}

// Idle, walk, flee ------------------------------------------------------------------------------

void Animal::StopIdle() {
    // Walk reaches this from the end of IdleCoroutine, so the routine being stopped may be the one
    // now running. Nothing may be added there after its call to Walk that has to run.
    if (idleCor) {
        StopRoutine(idleCor);
    }
    idleCor = {};
}

void Animal::Idle() {
    StopIdle();
    if (Engine::NavMeshAgent* agent = Agent()) {
        agent->speed = Stats().walkSpeed;
    }
    // Set before the routine starts, because the Walk at its end refuses any state but Idle.
    animalMoveMoveState = AnimalMoveState::Idle;
    idleCor = StartRoutine(IdleCoroutine());
}

Engine::Routine Animal::IdleCoroutine() {
    if (AnimalAnimationController* controller = Aac()) {
        controller->Idle(IdleFade, Engine::FadeMode::FixedSpeed);
    }
    if (Engine::NavMeshAgent* agent = Agent()) {
        // Walk and Run lift this stop again; a new way out of Idle has to do the same or the
        // animal plays its clip on the spot.
        agent->SetIsStopped(true);
    }
    const glm::vec2 wait = Stats().waitDuration;
    const float extraBefore = DifficultyManager::GetExtraWaitDuration();
    const float seconds =
        Engine::Random::Range(wait.x * 0.3f + extraBefore, wait.y * 0.3f) + DifficultyManager::GetExtraWaitDuration();
    // The state can change during the wait. Walk checks it again, so a late wake-up does not pull
    // the animal out of another state.
    co_await Engine::WaitSeconds{seconds};
    Walk();
}

void Animal::Walk() {
    if (animalMoveMoveState != AnimalMoveState::Idle || canContiniusMovement || haveSpecialAnimation) {
        return;
    }
    StopIdle();
    const AnimalStatsSO& stats = Stats();
    Engine::NavMeshAgent* agent = Agent();
    if (agent != nullptr) {
        agent->SetEnabled(true);
        agent->SetIsStopped(false);
    }
    const glm::vec2 point = Engine::Random::InsideUnitCircle();
    // A component of the unit circle is at most 1 in size, so scaling never exceeds `safeRadius`
    // and the clamp lifts it to exactly that. With radius 10, (0.5, -0.2) becomes (10, -10): the
    // draw chooses one of four diagonals and the walk is about 14.1 long. A component of 0 counts
    // as negative.
    const auto pushOut = [&](float component) {
        const float scaled = component * stats.safeRadius;
        return scaled > 0.0f ? std::max(scaled, stats.safeRadius) : std::min(scaled, -stats.safeRadius);
    };
    const glm::vec3 destination = GetTransform()->Position() + glm::vec3(pushOut(point.x), 0.0f, pushOut(point.y));
    if (agent != nullptr) {
        agent->SetDestination(destination);
        agent->speed = stats.walkSpeed;
    }
    if (AnimalAnimationController* controller = Aac()) {
        if (isAnimalHitted) {
            controller->HuntedWalk();
        } else {
            controller->Walk();
        }
    }
    animalMoveMoveState = AnimalMoveState::Walk;
}

// Called both to start a flight and on each arrival during one. The comparison relies on the order
// of the enum: states declared after Run refuse to flee, so inserting a state there changes who
// can.
void Animal::Run() {
    if (canContiniusMovement || isSaveTheGirlAnimal || animalMoveMoveState > AnimalMoveState::Run) {
        return;
    }
    // A special clip that has started gives way to the flight. Left alive, its routine would end
    // in Idle and halt the animal mid-run.
    if (haveSpecialAnimation && specialAnimationStarted_) {
        StopRoutine(specialAnimationRoutine);
        haveSpecialAnimation = false;
    }
    Engine::NavMeshAgent* agent = Agent();
    const AnimalStatsSO& stats = Stats();
    const Engine::Object* model = Model();
    const glm::vec2 own = Ground(GetTransform()->Position());
    const glm::vec2 point = GetRandomPositionInNonIntersectingCircles(
        own, stats.moveRadius, model != nullptr ? Ground(model->GetTransform().Position()) : own, stats.safeRadius);
    if (agent != nullptr) {
        agent->SetIsStopped(false);
        // The height is fixed at 0 rather than taken from the animal; only x and z come from the
        // drawn point.
        agent->SetDestination({point.x, 0.0f, point.y});
    }
    // First call of a flight: sets state, clip, speed and the number of points, and returns
    // without counting. Later calls only move the destination and count down.
    if (animalMoveMoveState != AnimalMoveState::Run) {
        StopIdle();
        animalMoveMoveState = AnimalMoveState::Run;
        if (AnimalAnimationController* controller = Aac()) {
            controller->Run(RunFade, Engine::FadeMode::FixedDuration);
        }
        runCount = DifficultyManager::GetAnimalMoveCount();
        if (agent != nullptr) {
            agent->speed = currentRunSpeed;
        }
        return;
    }
    // With a count of 3, the first and second arrivals leave 2 and 1 and the animal runs on; the
    // third leaves 0 and goes to Idle, which stops the agent before the point just set is reached.
    --runCount;
    if (runCount <= 0 && !isDeath()) {
        Idle();
    }
}

void Animal::PrepareRunWithShoot() {
    runCount = 0;
    // Being put back to Idle makes the next Run start a fresh flight instead of counting down the
    // old one. A boss keeps its state.
    if (GetObject()->GetComponent<BossAnimal>() == nullptr) {
        animalMoveMoveState = AnimalMoveState::Idle;
    }
    StopIdle();
}

// Hits and traps ----------------------------------------------------------------------------------

void Animal::KillTimer(Engine::Sequence& timer) {
    // Takes the timer by reference so that the member itself is emptied and no handle to a killed
    // sequence stays behind.
    timer.Kill();
    timer = {};
}

// The flag decides: without it the result is null even if the component is present.
RareAnimal* Animal::RareCompanion() const {
    return _rareAnimal ? GetObject()->GetComponent<RareAnimal>() : nullptr;
}

Engine::Sequence Animal::OneShot(double seconds, void (Animal::*then)()) {
    Engine::Sequence timer = Engine::Tweens::NewSequence();
    // The callback holds a bare `this`, so the sequence is linked to the animal's lifetime to keep
    // it from firing after the animal is gone.
    timer.AppendInterval(seconds).OnComplete([this, then] { (this->*then)(); }).SetLink(GetLifetime());
    return timer;
}

void Animal::OnRunAfterHit() {
    if (canContiniusMovement) {
        // A path follower only needs its agent released: its routine is still waiting for the same
        // point.
        if (Engine::NavMeshAgent* agent = Agent()) {
            agent->SetIsStopped(false);
        }
        return;
    }
    // Resetting to Idle makes Run take its starting branch even if the animal was already fleeing,
    // so the clip is restarted and the reduced speed reaches the agent.
    animalMoveMoveState = AnimalMoveState::Idle;
    if (!isDeath()) {
        Run();
    }
}

void Animal::OnAttackBreakEnd() {
    // Back to Attack, so that a further hit during the charge causes a break again.
    animalMoveMoveState = AnimalMoveState::Attack;
    if (AnimalAnimationController* controller = Aac()) {
        controller->Run();
    }
    if (Engine::NavMeshAgent* agent = Agent()) {
        agent->SetIsStopped(false);
    }
}

void Animal::Hit(int hitPower, OrganType _hittedOrgan) {
    // Dead already (trapped, or killed before this hit landed): the kill is booked once.
    if (isDeath()) {
        return;
    }
    // The sign of the power is ignored: -3 and 3 both take three lives.
    lifeCount -= std::abs(hitPower);
    // Raised after the lives are reduced and before death is handled, so listeners also hear of
    // the killing hit and already see the new count.
    OnHitTaken.Raise(this, hitPower, _hittedOrgan);
    OnAnimalHit.Raise();
    // Only the routine stops here. `haveSpecialAnimation` stays set until Run clears it, and until
    // then Walk and the arrival check remain off.
    if (specialAnimationStarted_) {
        StopRoutine(specialAnimationRoutine);
    }
    KillTimer(_runAfterHitTimer);
    if (isDeath()) {
        if (RareAnimal* rare = RareCompanion()) {
            rare->CloseTimer();
        }
        BookKill(_hittedOrgan);
        return;
    }
    currentWalkSpeed = walkHitedSpeed;
    currentRunSpeed = runHitedSpeed;
    const auto* aggressive = dynamic_cast<const AggressiveAnimal*>(this);
    // Three outcomes for a survivor. Prey, and predators with `isHitAfterAttack` off, stop for the
    // hit clip and then flee; a charging predator pauses its charge for the clip; a predator in
    // another state charges the player.
    if (aggressive == nullptr || !aggressive->isHitAfterAttack) {
        isAnimalHitted = true;
        KillTimer(_runAfterHitTimer);
        if (Engine::NavMeshAgent* agent = Agent()) {
            agent->SetIsStopped(true);
        }
        AnimalAnimationController* controller = Aac();
        // The reaction lasts as long as the clip. Without a controller the length is 0 and the
        // timer is started with no delay.
        const float length = controller != nullptr ? controller->Hit() : 0.0f;
        _runAfterHitTimer = OneShot(length, &Animal::OnRunAfterHit);
    } else if (animalMoveMoveState == AnimalMoveState::Attack) {
        animalMoveMoveState = AnimalMoveState::AttackBreak;
        AnimalAnimationController* controller = Aac();
        const float length = controller != nullptr ? controller->Hit() : 0.0f;
        if (Engine::NavMeshAgent* agent = Agent()) {
            agent->SetIsStopped(true);
        }
        KillTimer(_hitTimer);
        _hitTimer = OneShot(length, &Animal::OnAttackBreakEnd);
    } else {
        // Hit while it was not charging: it turns on the shooter.
        auto* predator = dynamic_cast<AggressiveAnimal*>(this);
        // The cast cannot give null here, since a non-predator took the first branch. The target
        // is switched to the player before Attack so that the charge starts with it.
        predator->AgressiveAttackParticleWithHealthbar();
        predator->ExclamationRed();
        predator->isCharacterAttack = true;
        predator->Attack();
    }
    PlayHitSounds();
}

// Compares world heights and skips objects that no longer exist; on a tie the earlier one stays.
Engine::Transform* Animal::HighestPoint() const {
    Engine::Transform* highest = nullptr;
    for (const Engine::ObjectHandle& handle : xRayObjects) {
        Engine::Object* object = handle.Get();
        if (object == nullptr) {
            continue;
        }
        Engine::Transform* candidate = &object->GetTransform();
        if (highest == nullptr || candidate->Position().y > highest->Position().y) {
            highest = candidate;
        }
    }
    // A rig without objects is a data fault; the animal's own place keeps the mark visible.
    return highest != nullptr ? highest : GetTransform();
}

void Animal::PlayHitSounds() const {
    AudioBrain* audio = AudioBrain::Instance();
    if (audio == nullptr) {
        return;
    }
    audio->PlaySound("BulletHit", AudioType::General, 0.0f, true);
    // The sound is looked up by the name of the model object, so renaming the model changes which
    // sound is asked for.
    if (const Engine::Object* model = Model()) {
        audio->PlaySound(model->Name(), AudioType::Animal, 0.0f, true);
    }
}

// Hit calls this once the lives have run out, and its guard at the top keeps a second call away.
// Level, missions, analytics and listeners are told first; agent and colliders go last, so those
// told earlier still find them on the animal.
void Animal::BookKill(OrganType organ) {
    // A path routine left running would put the dead animal back into Run, and for a rare one
    // could report an escape after its kill.
    if (_continiusWalkRoutine) {
        StopRoutine(_continiusWalkRoutine);
    }
    KillTimer(_runAfterHitTimer);
    KillTimer(_hitTimer);
    IncreaseDeathCount();
    const AnimalName species = Stats().animalName;
    HomeScreenMissionsBrain::OnAnimalKilled(species);
    GameMissionsBrain::StepUpMission(species, organ, 1);
    LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    if (animalType == AnimalType::FailAnimal) {
        LevelsBrain::FailLevel(manager != nullptr ? manager->stationIndex : 0, "fail_animal_killed");
    }
    if (manager != nullptr) {
        manager->DeadAnimal(this);
    }
    StopIdle();
    if (AnimalAnimationController* controller = Aac()) {
        controller->Death();
    }
    if (manager != nullptr) {
        ++manager->totalAnimalKilledInLevel;
    }
    PlayHitSounds();
    std::string name(Engine::NameOf(species));
    // Only the analytics name changes for a golden chicken; the missions above have already
    // counted it as its species.
    if (species == AnimalName::Chicken && isGolden) {
        OnInLevelAchivement.Raise(GoldChickenArchivement, GoldChickenReward);
        GameMissionsBrain::StepUpCustomMission("kill-goldenchicken", 1);
        name = "GoldenChicken";
    }
    // Just Walk and Run count as moving; any other state, a charge included, is reported as idle.
    const bool moving = animalMoveMoveState == AnimalMoveState::Walk || animalMoveMoveState == AnimalMoveState::Run;
    MyAnalyticController::OnAnimalKilled(name, organ, moving ? "running" : "idle");
    OnAnimalDead.Raise();
    OnAnimalDied.Raise(this);
    if (auto* predator = dynamic_cast<AggressiveAnimal*>(this)) {
        predator->DestroyAttackParticle();
    }
    if (Engine::NavMeshAgent* agent = Agent()) {
        Engine::Object::Destroy(agent);
    }
    // Clearing the handle at once makes Agent() return null, so later steps and timers skip the
    // agent without depending on when the destruction takes effect.
    _agent = {};
    const AnimalAnimationController* controller = Aac();
    // A ragdoll needs its colliders to rest on the ground, so they are kept and moved to the
    // default layer. Without one they are destroyed.
    const bool ragdoll =
        controller != nullptr && controller->GetObject()->GetComponent<AnimalRagdollController>() != nullptr;
    for (Engine::Collider* collider : GetObject()->GetComponentsInChildren<Engine::Collider>(true)) {
        if (ragdoll) {
            collider->GetObject()->SetLayer(Engine::Layers::Default);
        } else {
            Engine::Object::Destroy(collider);
        }
    }
}

void Animal::IncreaseDeathCount() {
    if (!animalData) {
        return;
    }
    const std::int32_t count = animalData->DeathCount() + 1;
    animalData->DeathCount(count);
    const Trophy& trophy = animalData->trophy;
    std::optional<CardType> tier;
    // Tests for equality, so a tier is reported on the one kill that reaches it. With thresholds
    // 10, 25 and 50, kill 10 gives bronze, kill 11 nothing and kill 25 silver. If two thresholds
    // are equal, the higher tier wins.
    if (count == trophy.goldKillMission) {
        tier = CardType::Gold;
    } else if (count == trophy.silverKillMission) {
        tier = CardType::Silver;
    } else if (count == trophy.bronzeKillMission) {
        tier = CardType::Bronze;
    }
    if (tier) {
        MyAnalyticController::OnTrophyCompleted(*tier, animalData->AnimalName);
        animalData->canTrophyNotificationShow(true);
    }
}

// Does not pass through BookKill: it counts towards the trophy and tells the level manager, but
// steps no kill missions and raises neither OnAnimalDead nor OnAnimalDied. The agent is disabled,
// not destroyed.
void Animal::Trap() {
    if (isDeath()) {
        return;
    }
    animalMoveMoveState = AnimalMoveState::Death;
    StopIdle();
    lifeCount = 0;
    if (AnimalAnimationController* controller = Aac()) {
        controller->Death();
    }
    if (Engine::NavMeshAgent* agent = Agent()) {
        agent->SetEnabled(false);
    }
    LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    if (manager != nullptr) {
        // Reported before StationCleared is asked below, so the answer can take this death into
        // account.
        manager->DeadAnimal(this);
    }
    OnAnimalHit.Raise();
    IncreaseDeathCount();
    if (StationCleared(manager)) {
        OnTrap.Raise(false);
        // On the last station the level is won after a pause; otherwise, also when there is no
        // manager, the character is sent on with its own delay.
        if (manager != nullptr && manager->IsLastStation()) {
            trapTimer_ = OneShot(TrapSuccessDelay, &Animal::OnTrapSuccess);
        } else if (Character* character = Character::Instance()) {
            character->GoToTarget(TrapGoToTargetDelay);
        }
    }
    if (CameraManager* cameras = CameraManager::Instance()) {
        cameras->OnCharacterCamera();
    }
}

// Gives OneShot the member function it needs, as it cannot take the static call directly.
void Animal::OnTrapSuccess() {
    LevelsBrain::SuccessLevel();
}

// Paths and special clips --------------------------------------------------------------------------

Engine::Routine Animal::ContinousWalk() {
    for (;;) {
        if (_targetMovePoints.empty()) {
            co_return;
        }
        // Past the last point the animal either finishes, with its tweens killed before its object
        // is switched off, or starts again from the first point.
        if (static_cast<std::size_t>(_currentMoveTargetIndex) >= _targetMovePoints.size()) {
            if (_deathAfterCompletedPath) {
                StopIdle();
                Engine::Tweens::Kill(GetTransform());
                canContiniusMovement = false;
                GetObject()->SetActive(false);
                co_return;
            }
            _currentMoveTargetIndex = 0;
        }
        Engine::NavMeshAgent* agent = Agent();
        const Engine::Object* point = _targetMovePoints[static_cast<std::size_t>(_currentMoveTargetIndex)].Get();
        // Ends the walk for good: nothing restarts this routine, so a point that no longer exists
        // stops the path there.
        if (agent == nullptr || point == nullptr) {
            co_return;
        }
        agent->SetIsStopped(false);
        if (!agent->SetDestination(point->GetTransform().Position())) {
            // Without a path the agent's destination reads as where it stands: the point would
            // count as reached at once (for a rare animal, an escape before it ever ran).
            co_await Engine::NextFrame{};
            continue;
        }
        // Read anew for each leg, so the slowdown from a hit takes effect from the next point on.
        agent->speed = currentRunSpeed;
        if (AnimalAnimationController* controller = Aac()) {
            controller->Run();
        }
        animalMoveMoveState = AnimalMoveState::Run;
        for (;;) {
            // Fetched again every frame, because the agent or model can disappear while the
            // routine waits.
            agent = Agent();
            const Engine::Object* model = Model();
            if (agent == nullptr || model == nullptr) {
                co_return;
            }
            // Measures from the model to the destination, height included. An agent halted by a
            // hit simply keeps the loop waiting until it is released.
            if (glm::distance(agent->Destination(), model->GetTransform().Position()) < ArrivalDistance) {
                break;
            }
            co_await Engine::NextFrame{};
        }
        ++_currentMoveTargetIndex;
        // A rare animal runs a single leg: reaching its first point counts as the escape and ends
        // the routine.
        if (_rareAnimal) {
            const LevelManager* manager = LevelsBrain::currentLevelManager.Get();
            LevelsBrain::FailLevel(manager != nullptr ? manager->stationIndex : 0, "rare_animal_got_away");
            // The meta game relies on the offer opening once the level has failed.
            if (RareAnimal* rare = RareCompanion()) {
                rare->ShowRareAnimalGotAwayOffer();
            }
            co_return;
        }
    }
}

void Animal::ExecuteSpecialAnimation() {
    // Nothing in this code clears the flag, so the clip sequence is started at most once per
    // animal, even after being interrupted.
    if (specialAnimationStarted_) {
        return;
    }
    specialAnimationStarted_ = true;
    specialAnimationRoutine = StartRoutine(SpecialAnimationCoroutine());
}

Engine::Routine Animal::SpecialAnimationCoroutine() {
    Engine::DeviceLog::Log("SPECIAL START");
    const LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    if (manager != nullptr && manager->isJeepLevel) {
        co_await Engine::EndOfFrame{};
    }
    for (;;) {
        // With a loop count of 2 the clip plays for indexes 0 and 1, and index 2 ends the routine;
        // a count of 0 goes straight to Idle. `haveSpecialAnimation` is cleared first because the
        // Walk that follows Idle refuses to start while it is set.
        if (_currentSpecialAnimationLoopIndex >= specialAnimationLoopCount) {
            Engine::DeviceLog::Log("SPECIAL BREAK");
            haveSpecialAnimation = false;
            Idle();
            co_return;
        }
        // Stays 0 without a controller, and the passes are still counted, so the animal reaches
        // Idle all the same.
        float length = 0.0f;
        if (AnimalAnimationController* controller = Aac()) {
            if (controller->_currentAnimation) {
                controller->_currentAnimation->SetTime(0.0f);
            }
            length = controller->Special();
        }
        Engine::DeviceLog::Log(fmt::format("SPECIAL ANIM STARTED : {}", length));
        co_await Engine::WaitSeconds{length};
        ++_currentSpecialAnimationLoopIndex;
        Engine::DeviceLog::Log("SPECIAL INCRASED");
    }
}

// X-ray ---------------------------------------------------------------------------------------------

void Animal::OnXrayObject() {
    if (!xRay) {
        return;
    }
    for (const Engine::ObjectHandle& handle : xRayObjects) {
        if (const Engine::Object* object = handle.Get()) {
            if (auto* renderer = object->GetComponent<Engine::Renderer>()) {
                renderer->SetEnabled(true);
            }
        }
    }
}

void Animal::OffXrayObject() {
    for (const Engine::ObjectHandle& handle : xRayObjects) {
        if (const Engine::Object* object = handle.Get()) {
            if (auto* renderer = object->GetComponent<Engine::Renderer>()) {
                renderer->SetEnabled(false);
            }
        }
    }
    // The renderers go dark at once while the rig's distance closes to 0 over a short time. The
    // tween holds a handle, not the bare pointer, so a step after the rig is gone reads 0 and
    // writes nothing.
    if (Kestrine::xRay* rig = xRay.Get()) {
        Engine::Handle<Kestrine::xRay> handle(rig);
        Engine::Tweens::To([handle] { return handle ? handle->distance : 0.0f; },
                           [handle](float value) {
                               if (handle) {
                                   handle->distance = value;
                               }
                           },
                           0.0f, XrayCloseSeconds)
            .SetTarget(rig)
            .SetLink(rig->GetLifetime());
    }
}

} // namespace Kestrine
