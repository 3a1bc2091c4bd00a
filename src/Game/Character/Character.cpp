/*
 * Moves the player's character from station to station and sets up the aim at each. GoToTarget
 * waits and then lets Depart advance the level's station index and send the agent off; LateUpdate
 * watches the distance and hands over to the arrival, which works out where to look, turns the
 * body and the camera pivot, and after a short delay plays the aim pose and announces itself. The
 * isWalk flag links the two halves: Depart sets it and a completed arrival clears it. The helpers
 * read the station through the level manager, so their results depend on the index having been
 * advanced first.
 */
#include "Game/Character/Character.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "Engine/Animation/AimIK.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Math/Math.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/Tweens.h"
#include "Game/Animals/CharacterAnimationController.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/ScopeCamera.h"
#include "Game/Levels/AgentLinkMover.h"
#include "Game/Levels/JumpData.h"
#include "Game/Levels/LevelDataSO.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Levels/TutorialBrain.h"

namespace Kestrine {

QuillmereGames::Utilities::GameEvent<> Character::OnArriveStationMove;
QuillmereGames::Utilities::GameEvent<> Character::OnLeaveStationMove;

namespace {

// Subscribers of the static events would otherwise outlive the scene's character; the callback
// drops them.
const bool registered = [] {
    Engine::ProcessState::Register("Kestrine::Character", [] {
        Character::OnArriveStationMove.Clear();
        Character::OnLeaveStationMove.Clear();
    });
    return true;
}();

Engine::Transform* TransformOf(const Engine::ObjectHandle& object) {
    return object ? &object->GetTransform() : nullptr;
}

Engine::Transform* TransformOf(const Engine::Handle<Animal>& animal) {
    return animal ? animal->GetTransform() : nullptr;
}

LevelManager* Manager() {
    return LevelsBrain::currentLevelManager.Get();
}

bool IsLevelOne() {
    return LevelsBrain::LevelNumber() == 1;
}

const LevelDataSO* LevelData() {
    return LevelsBrain::CurrentLevelData.get();
}

/// The mid point a station takes when it does not look at its animals: ahead of its stand point.
glm::vec3 AheadOfStandPoint(const StationAndTarget& station) {
    Engine::Transform* target = TransformOf(station.target);
    if (target == nullptr) {
        return glm::vec3(0.0f);
    }
    // Dropping y keeps the point at the stand point's height. The rest is not normalised again, so
    // a stand point pitched by 60 degrees puts it at half of AutoMidpointDistance.
    glm::vec3 forward = target->Forward();
    return target->Position() + Character::AutoMidpointDistance * glm::vec3(forward.x, 0.0f, forward.z);
}

} // namespace

// Pushes small offsets away from zero, so the result is at least 0.5 in size: 0.3 becomes 0.8,
// -0.2 becomes -0.7, 0 becomes 0.5, and 0.6 stays as it is.
float Character::PivotOffset(float r) {
    if (std::fabs(r) <= 0.5f) {
        return r + (r < 0.0f ? -0.5f : 0.5f);
    }
    return r;
}

void Character::Awake() {
    // A component assigned in the scene is kept; only an empty handle is filled from this object.
    if (!_navMeshAgent) {
        _navMeshAgent = Engine::Handle<Engine::NavMeshAgent>(GetComponent<Engine::NavMeshAgent>());
    }
    if (Engine::NavMeshAgent* agent = _navMeshAgent.Get()) {
        agent->updateRotation = true;
    }
    if (!LinkMover) {
        LinkMover = Engine::Handle<AgentLinkMover>(GetComponent<AgentLinkMover>());
    }
    if (AgentLinkMover* mover = LinkMover.Get()) {
        mover->OnLinkStart.Subscribe({this, &Character::JumpStart});
        mover->OnLinkEnd.Subscribe({this, &Character::JumpEnd});
    }
}

void Character::OnDestroy() {
    SingletonBehaviour::OnDestroy();
    if (AgentLinkMover* mover = LinkMover.Get()) {
        // Takes back the same object and method pairs that Awake subscribed, so the link mover
        // does not call a destroyed character.
        mover->OnLinkStart.Unsubscribe({this, &Character::JumpStart});
        mover->OnLinkEnd.Unsubscribe({this, &Character::JumpEnd});
    }
}

void Character::GoToTarget(float delay) {
    if (Engine::AimIK* aim = aimIK.Get()) {
        // The aim lets go at once, before the delay is over; the next completed arrival restores
        // the weight.
        aim->SetWeight(0.0f);
    }
    if (delay > 0.0f) {
        _onStageDelay = true;
    }
    Engine::DelayedCall::After(GetLifetime(), delay, [this] { Depart(); });
}

void Character::Depart() {
    LevelManager* manager = Manager();
    if (manager == nullptr) {
        return;
    }
    // On a jeep level, leaving station 1 ends the level as a success instead of starting a walk.
    if (manager->isJeepLevel && manager->stationIndex == 1) {
        LevelsBrain::SuccessLevel();
        return;
    }
    // Levels the view to a slight fixed pitch, dropping the turn left from aiming. This comes
    // before the play check, so it also happens when no walk follows.
    if (Engine::Transform* pivot = TransformOf(followObject)) {
        pivot->SetLocalEulerAngles(glm::vec3(3.0f, 0.0f, 0.0f));
    }
    if (!LevelsBrain::isGamePlay) {
        return;
    }
    // The last station has nowhere to go on to: with 3 stations and index 2, 2 + 1 >= 3 stops here
    // and the index stays valid.
    if (static_cast<std::size_t>(manager->stationIndex) + 1 >= manager->stationDatas.size()) {
        Engine::DeviceLog::Error("[Character] No station after station " + std::to_string(manager->stationIndex) +
                                 " to leave for. Lv:" + std::to_string(LevelsBrain::LevelNumber()));
        return;
    }
    // Advanced before the event and the destination, so listeners and CurrentStage already see the
    // station being walked to.
    manager->stationIndex += 1;
    _emptyStationLogged = false;
    if (CharacterAnimationController* animation = cac.Get()) {
        animation->StandWalk();
    }
    OnLeaveStationMove.Raise();
    Engine::NavMeshAgent* agent = _navMeshAgent.Get();
    Engine::Transform* target = TransformOf(manager->CurrentStage().target);
    if (agent != nullptr && target != nullptr) {
        agent->SetDestination(target->Position());
    }
    // LateUpdate measures against the agent's destination, so that is set before the walk is
    // marked; the old one is where the character has been standing.
    isWalk = true;
    if (auto* cameras = Engine::Object::FindFirstObjectOfType<CameraManager>()) {
        if (ScopeCamera* scope = cameras->_scopeCamera.Get()) {
            // The overlay may still be up when the walk starts. This drops it without a fade and
            // hides the unscoped buttons for the walk.
            scope->ForceOffAnim();
        }
    }
    _onStageDelay = false;
}

void Character::LateUpdate() {
    Engine::NavMeshAgent* agent = _navMeshAgent.Get();
    // No arrival is looked for while the agent is off; the walk stays marked and the check resumes
    // once it is enabled again.
    if (!isWalk || agent == nullptr || !agent->IsActiveAndEnabled()) {
        return;
    }
    if (glm::distance(GetTransform()->Position(), agent->Destination()) <= ArrivalDistance) {
        OnCharacterArrivedStation();
    }
}

// Called in every frame spent within ArrivalDistance until isWalk is cleared, so whatever returns
// before that point is tried again in the next frame.
void Character::OnCharacterArrivedStation() {
    LevelManager* manager = Manager();
    StationAndTarget* station = manager != nullptr ? manager->CurrentStation() : nullptr;
    if (station == nullptr) {
        return;
    }
    if (station->animalMoves.empty()) {
        // The walk stays unfinished; the arrival check comes back every frame, the line only once.
        if (!_emptyStationLogged) {
            _emptyStationLogged = true;
            Engine::DeviceLog::Error(
                "No animal have in this stage. Returning.. Lv:" + std::to_string(LevelsBrain::LevelNumber()) +
                " stg:" + std::to_string(manager->stationIndex));
        }
        return;
    }
    // The mid point comes first because the turn below aims at it. Jeep levels keep the mid point
    // and pitch limits they already have.
    if (!manager->isJeepLevel) {
        CalculateMidPoint();
        CalculateYClamp();
    }
    TutorialBrain::JumpOnFirstLevel(0);
    // Ends the repeated calls from LateUpdate, so the turn and the announcement below start once
    // per walk.
    isWalk = false;
    if (Engine::AimIK* aim = aimIK.Get()) {
        aim->SetWeight(1.0f);
    }
    const CharacterPositions pose = station->aimPos;
    if (CharacterAnimationController* animation = cac.Get()) {
        // Prone shares the crouching idle here; its own pose comes with PlayAim after the delay.
        if (pose == CharacterPositions::Crouch || pose == CharacterPositions::Prone) {
            animation->CrouchIdle();
        } else {
            animation->StandIdle();
        }
    }

    Engine::Transform* self = GetTransform();
    // Taken at the character's own height, so the body turns without tilting; the pitch is left to
    // the pivot.
    const glm::vec3 bodyTarget(midPoint.x, self->Position().y, midPoint.z);
    Engine::Transform* firstAnimal = TransformOf(station->animalMoves.front());
    // Aims 1 unit below the first animal's position, or below the mid point if that animal is
    // gone. An animal at height 3 gives 2, and the random shift below makes that 1 to 3.
    glm::vec3 pivotTarget(midPoint.x, (firstAnimal != nullptr ? firstAnimal->Position().y : midPoint.y) - 1.0f,
                          midPoint.z);
    const float r = Engine::Random::Range(-2.5f, 2.5f);
    const LevelDataSO* data = LevelData();
    // Level one and levels that disable the override get the exact point. Elsewhere, also with no
    // level data, the view starts 0.5 to 2.5 units off along world x, so the player has to look
    // for the animal.
    if (!IsLevelOne() && !(data != nullptr && data->disableOverrideMidpoint)) {
        pivotTarget.x += PivotOffset(r);
        pivotTarget.y += Engine::Random::Range(-1.0f, 1.0f);
    }
    if (!manager->isJeepLevel) {
        // Both turns are joined, so the body and the pivot start together and take the same time.
        Engine::Sequence turn = Engine::Tweens::NewSequence();
        turn.Join(Engine::TransformTweens::LookAt(self, bodyTarget, fixRotationDuration));
        if (Engine::Transform* pivot = TransformOf(followObject)) {
            turn.Join(Engine::TransformTweens::LookAt(pivot, pivotTarget, fixRotationDuration));
        }
        turn.SetLink(GetLifetime());
    }
    // The pose is captured by value, so the aim played later is the one of this station even if
    // the index has moved on by then.
    Engine::DelayedCall::After(GetLifetime(), AnnounceDelay, [this, pose] {
        PlayAim(pose);
        _onStageDelay = false;
        OnArriveStationMove.Raise();
    });
    FixGunPos();
}

void Character::PlayAim(CharacterPositions pose) {
    CharacterAnimationController* animation = cac.Get();
    if (animation == nullptr) {
        return;
    }
    switch (pose) {
    case CharacterPositions::Stand:
        animation->StandAim(AimFade);
        break;
    case CharacterPositions::Crouch:
        animation->CrouchAim(AimFade);
        break;
    case CharacterPositions::Prone:
        animation->ProneAim(AimFade);
        break;
    }
}

void Character::CalculateMidPoint() {
    LevelManager* manager = Manager();
    StationAndTarget* station = manager != nullptr ? manager->CurrentStation() : nullptr;
    // The first station keeps the mid point it already has.
    if (station == nullptr || manager->stationIndex == 0) {
        return;
    }
    const LevelDataSO* data = LevelData();
    // Missing level data counts as automatic, and the animals decide.
    if (data != nullptr && data->disableAutoMidpoint) {
        midPoint = AheadOfStandPoint(*station);
        return;
    }
    std::vector<Engine::Transform*> mains;
    for (const Engine::Handle<Animal>& animal : station->animalMoves) {
        // Animals of other types, and main ones that are switched off, have no say in where the
        // character looks.
        if (animal && animal->animalType == AnimalType::MainAnimal && animal->GetObject()->ActiveInHierarchy()) {
            mains.push_back(animal->GetTransform());
        }
    }
    if (mains.empty()) {
        midPoint = AheadOfStandPoint(*station);
        return;
    }
    if (mains.size() == 1) {
        // A single animal is missed by up to 0.7 units along its own right axis, so the view is
        // not centred on it each time.
        midPoint = mains.front()->Position() + mains.front()->Right() * Engine::Random::Range(-0.7f, 0.7f);
        return;
    }
    // The farthest ordered pair, the first in list order among equal distances.
    float best = -1.0f;
    glm::vec3 a(0.0f);
    glm::vec3 b(0.0f);
    for (std::size_t i = 0; i < mains.size(); ++i) {
        for (std::size_t j = 0; j < mains.size(); ++j) {
            if (i == j) {
                continue;
            }
            const float distance = glm::distance(mains[i]->Position(), mains[j]->Position());
            // The best distance starts at -1, so even two animals on the same spot, at distance 0,
            // set both ends.
            if (distance > best) {
                best = distance;
                a = mains[i]->Position();
                b = mains[j]->Position();
            }
        }
    }
    // The middle of the two extremes, not the average of all: animals at x = 0, 2 and 10 give 5,
    // where the average would be 4.
    midPoint = (a + b) * 0.5f;
}

// Sets the pitch limits of the free look from the nearest and the farthest animal of the station,
// whatever their type. Without a station, a character camera or a live animal the old limits stay.
void Character::CalculateYClamp() {
    LevelManager* manager = Manager();
    StationAndTarget* station = manager != nullptr ? manager->CurrentStation() : nullptr;
    CameraManager* cameras = CameraManager::Instance();
    Engine::VirtualCamera* camera = cameras != nullptr ? cameras->characterCamera.Get() : nullptr;
    if (station == nullptr || camera == nullptr) {
        return;
    }
    const glm::vec3 self = GetTransform()->Position();
    Engine::Transform* nearest = nullptr;
    Engine::Transform* farthest = nullptr;
    float nearestDistance = 0.0f;
    float farthestDistance = 0.0f;
    for (const Engine::Handle<Animal>& animal : station->animalMoves) {
        Engine::Transform* transform = TransformOf(animal);
        if (transform == nullptr) {
            continue;
        }
        const float distance = glm::distance(self, transform->Position());
        // The first live animal fills both places, so with a single one the range is its pitch
        // less 11 to its pitch plus 10.
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = transform;
            nearestDistance = distance;
        }
        if (farthest == nullptr || distance > farthestDistance) {
            farthest = transform;
            farthestDistance = distance;
        }
    }
    if (nearest == nullptr) {
        return;
    }
    // The distances were taken from the character, but the pitches are taken from the camera,
    // since the limits apply to what it sees.
    const glm::vec3 eye = camera->GetTransform()->Position();
    auto pitch = [&](Engine::Transform* animal) {
        const glm::vec3 towards = animal->Position() - eye;
        // An animal exactly at the eye gives no direction to turn into angles, so its pitch reads
        // as 0.
        return glm::dot(towards, towards) > 0.0f ? Engine::Math::EulerAngles(Engine::Math::LookRotation(towards)).x
                                                 : 0.0f;
    };
    const float pNear = pitch(nearest);
    const float pFar = pitch(farthest);
    // The margins are added before wrapping. Pitches of 4 and 9 give -7 to 19; pitches of 350 and
    // 355 make 339 and 365, which wrap to -21 and 5.
    _yClamps = glm::vec2(CameraManager::GetAngle(std::min(pNear, pFar) - 11.0f),
                         CameraManager::GetAngle(std::max(pNear, pFar) + 10.0f));
}

void Character::FixGunPos() {
    LevelManager* manager = Manager();
    StationAndTarget* station = manager != nullptr ? manager->CurrentStation() : nullptr;
    Engine::Transform* rifle = TransformOf(gun);
    if (station == nullptr || rifle == nullptr) {
        return;
    }
    // The values are local to the rifle's parent, one set per pose. Crouch sets only the rotation
    // and keeps the position it finds.
    switch (station->aimPos) {
    case CharacterPositions::Stand:
        rifle->SetLocalEulerAngles(glm::vec3(-97.672f, -38.172f, 135.381f));
        rifle->SetLocalPosition(glm::vec3(-0.086f, 0.152f, 0.03f));
        break;
    case CharacterPositions::Crouch:
        rifle->SetLocalEulerAngles(glm::vec3(-98.025f, -49.353f, 146.5f));
        break;
    case CharacterPositions::Prone:
        rifle->SetLocalEulerAngles(glm::vec3(-94.878f, 323.274f, -226.723f));
        rifle->SetLocalPosition(glm::vec3(-0.106f, 0.154f, 0.021f));
        break;
    }
}

void Character::LookAtGun(glm::vec3 target) {
    if (Engine::Transform* rifle = TransformOf(gun)) {
        // Placed as in the standing pose before turning, because LookAt works out the direction
        // from where the rifle is.
        rifle->SetLocalPosition(glm::vec3(-0.086f, 0.152f, 0.03f));
        rifle->LookAt(target);
    }
}

void Character::SpawnToTarget() {
    LevelManager* manager = Manager();
    StationAndTarget* station = manager != nullptr ? manager->CurrentStation() : nullptr;
    Engine::Transform* target = station != nullptr ? TransformOf(station->target) : nullptr;
    if (target == nullptr) {
        return;
    }
    Engine::NavMeshAgent* agent = _navMeshAgent.Get();
    if (agent != nullptr) {
        // An enabled agent steers the transform itself and would work against a direct move.
        // Switched off and on again, it starts from the new place.
        agent->SetEnabled(false);
    }
    GetTransform()->SetPosition(target->Position());
    GetTransform()->SetRotation(target->Rotation());
    if (agent != nullptr) {
        agent->SetEnabled(true);
    }
}

void Character::Death() {
    if (Engine::AimIK* aim = aimIK.Get()) {
        // Switched off rather than weighted to 0, as GoToTarget and the arrival change only the
        // weight. It comes before the checks, so the aim stops even without a station.
        aim->SetEnabled(false);
    }
    LevelManager* manager = Manager();
    StationAndTarget* station = manager != nullptr ? manager->CurrentStation() : nullptr;
    CharacterAnimationController* animation = cac.Get();
    if (station == nullptr || animation == nullptr) {
        return;
    }
    switch (station->aimPos) {
    case CharacterPositions::Stand:
        animation->StandDeath(DeathFade);
        break;
    case CharacterPositions::Crouch:
        animation->CrouchDeath(DeathFade);
        break;
    case CharacterPositions::Prone:
        animation->ProneDeath(DeathFade);
        break;
    }
}

void Character::JumpStart(const JumpData& jumpData) {
    if (jumpData.jumpType != JumpType::Climb) {
        return;
    }
    if (CharacterAnimationController* animation = cac.Get()) {
        animation->Climb();
    }
    // The delay is a share of the jump's duration, so the closing animation falls at the same
    // point of a short climb and a long one.
    _jumpSequence = Engine::DelayedCall::After(GetLifetime(), ClimbEndAt * jumpData.duration, [this] {
        if (CharacterAnimationController* animation = cac.Get()) {
            animation->ClimbEnd();
        }
    });
}

void Character::JumpEnd(const JumpData& jumpData) {
    if (jumpData.jumpType != JumpType::Climb) {
        return;
    }
    CharacterAnimationController* animation = cac.Get();
    if (animation == nullptr) {
        return;
    }
    // The walk may have been completed during the climb, so the flag decides what follows. A fade
    // of 0 changes over at once.
    if (isWalk) {
        animation->StandWalk(0.0f);
    } else {
        animation->StandIdle(0.0f);
    }
}

} // namespace Kestrine
