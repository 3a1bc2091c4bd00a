#include "Engine/Tween/TransformTweens.h"

#include "Engine/Core/Object.h"
#include "Engine/Math/Math.h"
#include "Engine/Tween/Tweens.h"

namespace Engine {

namespace {

// The raw pointer in the accessors is safe: the link ends the tween the moment the object is asked
// to go, and the object's memory outlives that frame.
Tween Bound(Transform* transform, Tween tween) {
    return tween.SetTarget(transform).SetLink(transform->GetObject()->GetLifetime());
}

} // namespace

Tween TransformTweens::Move(Transform* transform, glm::vec3 end, double duration) {
    if (transform == nullptr) {
        return {};
    }
    return Bound(transform, Tweens::To([transform] { return transform->Position(); },
                                       [transform](glm::vec3 v) { transform->SetPosition(v); }, end, duration));
}

Tween TransformTweens::LocalMove(Transform* transform, glm::vec3 end, double duration) {
    if (transform == nullptr) {
        return {};
    }
    return Bound(transform, Tweens::To([transform] { return transform->LocalPosition(); },
                                       [transform](glm::vec3 v) { transform->SetLocalPosition(v); }, end, duration));
}

Tween TransformTweens::Rotate(Transform* transform, const glm::quat& end, double duration) {
    if (transform == nullptr) {
        return {};
    }
    return Bound(transform, Tweens::To([transform] { return transform->Rotation(); },
                                       [transform](glm::quat q) { transform->SetRotation(q); },
                                       Math::NormalizeRotation(end), duration));
}

Tween TransformTweens::LocalRotate(Transform* transform, glm::vec3 endEuler, double duration) {
    if (transform == nullptr) {
        return {};
    }
    return Bound(transform, Tweens::To([transform] { return transform->LocalRotation(); },
                                       [transform](glm::quat q) { transform->SetLocalRotation(q); },
                                       Math::Euler(endEuler), duration));
}

Tween TransformTweens::LookAt(Transform* transform, glm::vec3 point, double duration, glm::vec3 worldUp) {
    if (transform == nullptr) {
        return {};
    }
    const glm::vec3 direction = point - transform->Position();
    const glm::quat end = Math::Normalize(direction) == glm::vec3(0.0f) ? transform->Rotation()
                                                                        : Math::LookRotation(direction, worldUp);
    return Rotate(transform, end, duration);
}

Tween TransformTweens::Scale(Transform* transform, glm::vec3 end, double duration) {
    if (transform == nullptr) {
        return {};
    }
    return Bound(transform, Tweens::To([transform] { return transform->LocalScale(); },
                                       [transform](glm::vec3 v) { transform->SetLocalScale(v); }, end, duration));
}

} // namespace Engine
