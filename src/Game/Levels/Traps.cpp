/*
 * Carries out what a shot sets off on a cage or a chest, and moves scenery. A cage blinks its
 * outline until some cage of the install has fired; firing stores that fact, reports the reward
 * and the mission step, frees the body and traps the animals under its area. ChestTrigger only
 * forwards to its OpenableChest, which reports in the same way.
 */
#include "Game/Levels/Traps.h"

#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Effects/ParticleSystem.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Rendering/Outline.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Tween/Tweens.h"
#include "Game/Animals/Animal.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Meta/Missions/GameMissionsBrain.h"

namespace Kestrine {

QuillmereGames::Utilities::GameEvent<> CageTrap::OnTrapActivated;

namespace {

constexpr double BlinkSeconds = 0.3;
constexpr double BlinkPauseSeconds = 0.2;

const bool registered = [] {
    Engine::ProcessState::Register("Kestrine::CageTrap", [] { CageTrap::OnTrapActivated.Clear(); });
    return true;
}();

// Both borders are excluded: with center 10 and extent 2, 11.9 is inside while 8 and 12 are not.
bool StrictlyInside(float value, float center, float extent) {
    return value > center - extent && value < center + extent;
}

} // namespace

// Starts the blinking hint, unless there is no outline or the stored key shows that a cage has
// already fired.
void CageTrap::Start() {
    Engine::Outline* cageOutline = outline.Get();
    if (cageOutline == nullptr || Engine::Preferences::HasKey(FirstTrapKey)) {
        return;
    }
    // Read before the tween changes it, so that each blink returns to the authored width.
    const float width = cageOutline->outlineWidth;
    // The tween functions hold a handle instead of a pointer, so they do nothing once the outline
    // is destroyed.
    Engine::Handle<Engine::Outline> target = outline;
    auto setWidth = [target](float value) {
        if (Engine::Outline* o = target.Get()) {
            o->outlineWidth = value;
        }
    };
    auto getWidth = [target] { return target ? target->outlineWidth : 0.0f; };
    lightSeq = Engine::Tweens::NewSequence();
    // One cycle takes 0.3 + 0.2 + 0.3 + 0.2 = 1 second: fade to zero, pause, return to full width,
    // pause.
    lightSeq.Append(Engine::Tweens::To(getWidth, setWidth, 0.0f, BlinkSeconds))
        .AppendInterval(BlinkPauseSeconds)
        .Append(Engine::Tweens::To(getWidth, setWidth, width, BlinkSeconds))
        .AppendInterval(BlinkPauseSeconds);
    // -1 repeats without end; the link ties the sequence to this component's lifetime.
    lightSeq.SetLoops(-1, Engine::LoopType::Restart).SetLink(GetLifetime());
}

void CageTrap::ActivateTrap() {
    // The blinking stops before the outline it animates is destroyed further down.
    lightSeq.Kill();
    lightSeq = {};
    Engine::Preferences::SetInt(FirstTrapKey, 1);
    // The hint must stay off for the install even when the app is killed before it saves.
    Engine::Preferences::Save();
    GameMissionsBrain::StepUpCustomMission("trap-activated", 1);
    Animal::OnInLevelAchivement.Raise("Archivement_Trap", Reward);
    OnTrapActivated.Raise();
    Engine::Handle<Engine::ParticleSystem> dust = particle;
    // An empty sequence serves as a timer: the dust plays 1.3 seconds after firing, and the link
    // ties the wait to this component's lifetime.
    dustTimer_ = Engine::Tweens::NewSequence();
    dustTimer_.AppendInterval(DustDelaySeconds)
        .OnComplete([dust] {
            if (Engine::ParticleSystem* system = dust.Get()) {
                system->Play();
            }
        })
        .SetLink(GetLifetime());

    if (Engine::Outline* cageOutline = outline.Get()) {
        Engine::Object::Destroy(cageOutline);
    }
    Engine::Renderer* area = mr.Get();
    if (area != nullptr) {
        area->SetEnabled(false);
    }
    if (auto* collider = GetObject()->GetComponent<Engine::Collider>()) {
        collider->SetEnabled(false);
    }
    if (Engine::Rigidbody* body = rb.Get()) {
        // No longer kinematic, the body is moved by physics, which lets the cage drop.
        body->SetIsKinematic(false);
    }

    LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    StationAndTarget* station = manager != nullptr ? manager->CurrentStation() : nullptr;
    // Without an area or a current station nothing can be caught, but the reward, events and drop
    // above have already happened.
    if (area == nullptr || station == nullptr) {
        return;
    }
    // Trapping takes an animal off the station's list at once, so the catch is chosen first.
    const Engine::Bounds bounds = area->WorldBounds();
    const glm::vec3 extents = bounds.Extents();
    std::vector<Engine::Handle<Animal>> caught;
    for (const Engine::Handle<Animal>& handle : station->animalMoves) {
        Animal* animal = handle.Get();
        Engine::Object* body = animal != nullptr ? animal->animalGameObject.Get() : nullptr;
        if (body == nullptr) {
            continue;
        }
        const glm::vec3 at = body->GetTransform().Position();
        // Only x and z are tested, so an animal's height relative to the area does not matter.
        if (StrictlyInside(at.x, bounds.center.x, extents.x) && StrictlyInside(at.z, bounds.center.z, extents.z)) {
            caught.push_back(handle);
        }
    }
    for (const Engine::Handle<Animal>& handle : caught) {
        // The handle is resolved again, since trapping one animal might affect another chosen
        // before it.
        if (Animal* animal = handle.Get()) {
            animal->Trap();
            Engine::Transform& own = animal->GetObject()->GetTransform();
            // Each caught animal is moved to the middle of the area but keeps its own height.
            own.SetPosition({bounds.center.x, own.Position().y, bounds.center.z});
        }
    }
}

void OpenableChest::OpenChest() {
    Animal::OnInLevelAchivement.Raise("Archivement_GoldChest", Reward);
    // The animator is looked up among the children too, and a chest without one still counts as
    // opened.
    if (auto* animator = GetObject()->GetComponentInChildren<Engine::Animator>(true)) {
        animator->SetTrigger("isChest");
    }
    GameMissionsBrain::StepUpCustomMission("open-chest", 1);
    isOpen = true;
    if (Engine::Object* shown = pointer.Get()) {
        shown->SetActive(false);
    }
}

void ChestTrigger::ActivateTrap() {
    if (OpenableChest* chest = openableChest.Get()) {
        chest->OpenChest();
    }
}

void Movement::Update() {
    Engine::Transform& transform = GetObject()->GetTransform();
    // Scaling by the frame time keeps the speed independent of the frame rate: 2 along x over a
    // 0.02 second frame moves 0.04.
    transform.SetPosition(transform.Position() + movementVector * static_cast<float>(Engine::Time::DeltaTime()));
}

} // namespace Kestrine
