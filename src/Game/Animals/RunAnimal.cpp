/*
 * Drives a model through three stages: Init hides it, a player entering the trigger shows it and
 * sends it to the first point, and FixedUpdate passes it on to the second point or destroys the
 * whole object. Init also fills the agent and controller handles that the later stages use.
 */
#include "Game/Animals/RunAnimal.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Game/Animals/AnimalAnimationController.h"
#include "Game/Animals/AnimalsSplash.h"
#include "Game/Interface/AnimalMarkers.h"
#include "Game/Levels/LevelPieces.h"

namespace Kestrine {

namespace {

// Leaves out height, so a point above or below the ground can still be reached: (0, 0, 0) and (3,
// 7, 4) are 5 apart.
float GroundDistance(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

} // namespace

void RunAnimal::Init() {
    Engine::Object* own = GetObject();
    if (auto* healthbar = own->GetComponentInChildren<AnimalHealthbar>(true)) {
        healthbar->GetObject()->SetActive(false);
    }
    if (auto* splash = own->GetComponentInChildren<AnimalsSplash>(true)) {
        splash->SetEnabled(false);
    }
    agent = Engine::Handle<Engine::NavMeshAgent>(own->GetComponentInChildren<Engine::NavMeshAgent>(true));
    aac = Engine::Handle<AnimalAnimationController>(own->GetComponentInChildren<AnimalAnimationController>(true));
    if (Engine::NavMeshAgent* runner = agent.Get()) {
        runner->speed = speed;
        runner->SetEnabled(true);
        runner->GetObject()->SetActive(false);
    }
}

bool RunAnimal::ReceiveMessage(std::string_view method) {
    if (method != "Init") {
        return false;
    }
    Init();
    return true;
}

void RunAnimal::OnTriggerEnter(Engine::Collider* other) {
    Engine::NavMeshAgent* runner = agent.Get();
    const Engine::Object* first = target.Get();
    if (!IsPlayer(other) || runner == nullptr) {
        return;
    }
    Engine::Object* model = runner->GetObject();
    model->SetActive(true);
    if (first != nullptr) {
        const glm::vec3 at = first->GetTransform().Position();
        Engine::Transform& turned = model->GetTransform();
        // Aiming at the model's own height turns it about the vertical alone, without tilting it
        // towards a higher or lower point.
        turned.LookAt({at.x, turned.Position().y, at.z});
        runner->SetDestination(at);
    }
    runner->speed = speed;
    if (AnimalAnimationController* controller = aac.Get()) {
        controller->Run();
    }
    onTriggerEvent.Raise();
}

void RunAnimal::FixedUpdate() {
    Engine::NavMeshAgent* runner = agent.Get();
    // A hidden runner is skipped, so it can't be removed before the player has set it off.
    if (runner == nullptr || !runner->GetObject()->ActiveInHierarchy() || !runner->Enabled()) {
        return;
    }
    const glm::vec3 at = runner->GetTransform()->Position();
    const Engine::Object* first = target.Get();
    const Engine::Object* second = target2.Get();
    const bool atFirst = first != nullptr && GroundDistance(at, first->GetTransform().Position()) <= ArrivalDistance;
    // With a second point, only that one ends the run. At 0.15 m from the first point the runner
    // is redirected if target2 is set, and destroyed if it isn't.
    if (second != nullptr ? GroundDistance(at, second->GetTransform().Position()) <= ArrivalDistance : atFirst) {
        Engine::Object::Destroy(GetObject());
        return;
    }
    if (second != nullptr && atFirst) {
        runner->SetDestination(second->GetTransform().Position());
    }
}

} // namespace Kestrine
