/*
 * Hands a model over from animation to physics: the animator is destroyed first, then each listed
 * body that still exists is released.
 */
#include "Game/Animals/AnimalRagdollController.h"

#include <glm/vec3.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"

namespace Kestrine {

void AnimalRagdollController::RagdollAnimal() {
    if (Engine::Animator* animator = animatorRagdoll.Get()) {
        Engine::Object::Destroy(animator);
    }
    for (const Engine::Handle<Engine::Rigidbody>& handle : rigidbodyList) {
        Engine::Rigidbody* body = handle.Get();
        if (body == nullptr) {
            continue;
        }
        if (auto* collider = body->GetComponent<Engine::Collider>()) {
            // A trigger collider would let the released body pass through the ground.
            collider->SetIsTrigger(false);
        }
        body->SetIsKinematic(false);
        // The same amount goes on all three axes, so 10 pushes with (10, 10, 10).
        body->AddForce(addForceValue * glm::vec3(1.0f), Engine::ForceMode::Force);
    }
}

} // namespace Kestrine
