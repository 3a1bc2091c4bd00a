/*
 * Runs the moving parts of a safari level: the jeep ride, the character's poses during it, the
 * recycled ground and the finish. JeepMove seats the character at start, sets the path follower
 * going through a tween sequence, and gives the character back when the jeep is destroyed. The
 * other two components are driven by name: a timeline signal or message reaches ReceiveMessage,
 * which picks the matching method and answers false for an unknown name. Components are reached
 * through handles or static instances that are checked at use, since the character and the level
 * can go separately.
 */
#include "Game/Safari/SafariMovers.h"

#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Paths/PathFollower.h"
#include "Engine/Timeline/PlayableDirector.h"
#include "Engine/Tween/Tweens.h"
#include "Game/Animals/AggressiveAnimal.h"
#include "Game/Animals/CharacterAnimationController.h"
#include "Game/Character/Character.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"

namespace Kestrine {

namespace {

void SetAgentEnabled(Character& character, bool enabled) {
    if (auto* agent = character._navMeshAgent.Get()) {
        agent->SetEnabled(enabled);
    }
}

} // namespace

// Jeep ------------------------------------------------------------------------------------------

void JeepMove::Start() {
    // Seating comes first, so the character is already in the jeep when the arrival is announced.
    JeepStart();
    _sequence = Engine::Tweens::NewSequence();
    // With the default values the arrival is announced at 0.5 seconds, then the speed climbs from
    // its current value to 4 and gets there at 1.5 seconds.
    _sequence.AppendInterval(startDelay)
        .AppendCallback([] {
            if (auto* character = Character::Instance()) {
                character->OnCharacterArrivedStation();
            }
        })
        .Append(
            Engine::Tweens::To(std::function<float()>([this] { return _pathFollower ? _pathFollower->speed : 0.0f; }),
                               std::function<void(float)>([this](float speed) {
                                   // The handle is resolved on every step, because the follower
                                   // may go while the tween is still running.
                                   if (auto* follower = _pathFollower.Get()) {
                                       follower->speed = speed;
                                   }
                               }),
                               jeepSpeed, accelerateTime))
        .SetLink(GetLifetime());
}

void JeepMove::JeepStart() {
    auto* character = Character::Instance();
    auto* seat = characterParent.Get();
    if (character == nullptr || seat == nullptr) {
        return;
    }
    character->GetObject()->SetParent(seat, false);
    // SetParent was told not to keep the world position, and the local offset and rotation are
    // cleared as well, so the character sits exactly on the seat.
    auto* transform = character->GetTransform();
    transform->SetLocalPosition(glm::vec3(0.0f));
    transform->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // An enabled agent would keep steering the character's position against the seat's.
    SetAgentEnabled(*character, false);
    // Set once seating has succeeded, so JeepEnd leaves a character alone that this jeep did not
    // seat.
    _seated = Engine::Handle<Character>(character);
    LevelsBrain::OnLevelTextEnable.Raise(false);
}

void JeepMove::Update() {
    const auto* target = jeepTarget.Get();
    if (!LevelsBrain::isGamePlay || target == nullptr) {
        return;
    }
    auto* transform = GetTransform();
    if (glm::distance(transform->Position(), target->GetTransform().Position()) > CloseDistance) {
        // The step follows the jeep's own forward direction, not the line to the target. At 2
        // units a second, a 0.02 second frame moves it 0.04 units.
        transform->SetPosition(transform->Position() +
                               transform->Forward() * (CloseSpeed * static_cast<float>(Engine::Time::DeltaTime())));
    }
}

void JeepMove::JeepEnd() {
    Character* character = _seated.Get();
    // Cleared before anything else, so a second call finds no character and does nothing; both
    // destroy hooks can therefore call this.
    _seated = {};
    // A character that is itself being destroyed must not be moved or get its agent back.
    if (character == nullptr || character->IsPendingDestroy()) {
        return;
    }
    character->GetObject()->SetParent(nullptr, true);
    SetAgentEnabled(*character, true);
    auto* transform = character->GetTransform();
    transform->SetPosition(EndPosition);
    transform->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    LevelsBrain::OnLevelTextEnable.Raise(true);
}

void JeepMove::OnDestroyRequested() {
    // The seat goes with the level: the character must be out of it before it is marked.
    JeepEnd();
}

void JeepMove::OnDestroy() {
    // Does nothing if OnDestroyRequested has already released the character.
    JeepEnd();
}

// Timeline signals ------------------------------------------------------------------------------

void JeepTimelineAnimationEvents::Awake() {
    auto* target = director.Get();
    if (target == nullptr) {
        target = GetObject()->GetComponent<Engine::PlayableDirector>();
    }
    if (target == nullptr) {
        return;
    }
    for (const std::string_view signal : {WalkSignal, JumpSignal, CrouchAimSignal}) {
        // The signal is captured by value; the view stays valid because it refers to a static
        // string constant. The lifetime ties the binding to this component.
        target->Bind(
            std::string(signal), [this, signal] { ReceiveMessage(signal); }, GetLifetime());
    }
}

bool JeepTimelineAnimationEvents::ReceiveMessage(std::string_view method) {
    if (method == WalkSignal) {
        StartWalkAnimation();
    } else if (method == JumpSignal) {
        StartJumpAnimation();
    } else if (method == CrouchAimSignal) {
        StartCrouchAimAnimation();
    } else {
        return false;
    }
    return true;
}

void JeepTimelineAnimationEvents::StartWalkAnimation() {
    auto* character = Character::Instance();
    auto* cac = character != nullptr ? character->cac.Get() : nullptr;
    // The clip is optional: without it the character keeps its current animation.
    if (cac != nullptr && cac->newWalkAnimation) {
        cac->PlayAnimation(*cac->newWalkAnimation, -1.0f, Engine::FadeMode::None);
    }
}

void JeepTimelineAnimationEvents::StartJumpAnimation() {
    auto* character = Character::Instance();
    auto* cac = character != nullptr ? character->cac.Get() : nullptr;
    if (cac != nullptr && cac->newJumpAnimation) {
        cac->PlayAnimation(*cac->newJumpAnimation, -1.0f, Engine::FadeMode::None);
    }
}

void JeepTimelineAnimationEvents::StartCrouchAimAnimation() {
    auto* character = Character::Instance();
    if (auto* cac = character != nullptr ? character->cac.Get() : nullptr) {
        cac->CrouchAim(-1.0f, Engine::FadeMode::None);
    }
}

// Ground and finish -----------------------------------------------------------------------------

void SafariTerrainController::GroundRefreshLoop() {
    // With pieces at 0, 100 and 200 along one axis and an offset of 100, the first moves to 300
    // and the order becomes 100, 200, 300. The front of the list is thus the next piece to move. A
    // single piece is both front and back and simply moves on by one offset.
    if (groundList.size() >= 1 && groundList.front() && groundList.back()) {
        // Copied, not referenced, because the erase below removes the element from the list.
        Engine::ObjectHandle first = groundList.front();
        const glm::vec3 last = groundList.back()->GetTransform().Position();
        first->GetTransform().SetPosition(last + offset);
        groundList.erase(groundList.begin());
        groundList.push_back(first);
    }
    // Moves by the same offset as the ground, even when no piece was moved.
    if (auto* trigger = triggerObject.Get()) {
        trigger->GetTransform().SetPosition(trigger->GetTransform().Position() + offset);
    }
    Engine::DeviceLog::Log(RefreshLog);
}

void SafariTerrainController::FinishSafariLevel() {
    if (LevelManager* manager = LevelsBrain::currentLevelManager.Get()) {
        if (StationAndTarget* station = manager->CurrentStation()) {
            // Works on a copy, so the loop stays valid if sending an animal back changes the
            // station's list.
            const auto animals = station->animalMoves;
            for (const auto& animal : animals) {
                // The cast gives null for an empty handle and for other kinds of animal, so both
                // are skipped by the test below.
                auto* aggressive = dynamic_cast<AggressiveAnimal*>(animal.Get());
                if (aggressive != nullptr && !aggressive->isDeath()) {
                    aggressive->GoToInitialPosition();
                }
            }
        }
    }
    // Stands outside the checks: the level is won even without a manager or a current station.
    LevelsBrain::SuccessLevel();
}

bool SafariTerrainController::ReceiveMessage(std::string_view method) {
    if (method == "GroundRefreshLoop") {
        GroundRefreshLoop();
    } else if (method == "FinishSafariLevel") {
        FinishSafariLevel();
    } else {
        return false;
    }
    return true;
}

} // namespace Kestrine
