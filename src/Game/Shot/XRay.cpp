/*
 * Finds which listed organ was hit, moves that organ's point towards the bullet's camera and
 * copies the radius and the point's position to the material each frame. XRayInstance sets
 * refObject before SetDirection reads it, and Update writes nothing until Awake has obtained a
 * material.
 */
#include "Game/Shot/XRay.h"

#include <glm/vec4.hpp>

#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Renderer.h"
#include "Game/Shot/Bullet.h"

namespace Kestrine {

void xRay::Awake() {
    if (!_renderer) {
        _renderer = Engine::Handle<Engine::Renderer>(GetObject()->GetComponent<Engine::Renderer>());
    }
    Engine::Renderer* renderer = _renderer.Get();
    if (renderer == nullptr) {
        return;
    }
    if (xRayMaterial) {
        renderer->SetSharedMaterial(xRayMaterial);
    }
    // Taken after the shared material is set, so that the instance comes from the x-ray material
    // and not from the one it replaces.
    _materialRef = renderer->GetMaterial();
}

void xRay::XRayInstance(Bullet& bullet, xRayObject* referance) {
    refObject = Engine::Handle<xRayObject>(referance);
    SetDirection(bullet);
}

void xRay::SetDirection(Bullet& bullet) {
    xRayRef = -1;
    // Searches from the back, so the last entry wins when an organ is listed twice.
    for (int index = static_cast<int>(xRayObjects.size()) - 1; index >= 0; --index) {
        if (xRayObjects[static_cast<std::size_t>(index)].xRayObject.Get() == refObject.Get()) {
            xRayRef = index;
            break;
        }
    }
    const xRayObject* organ = refObject.Get();
    Engine::Object* point = organ != nullptr ? organ->xRayPoints.Get() : nullptr;
    if (point == nullptr) {
        return;
    }
    Engine::Transform& transform = point->GetTransform();
    if (const Engine::VirtualCamera* camera = bullet.bulletVirtualCamera.Get()) {
        transform.LookAt(camera->GetObject()->GetTransform().Position());
    }
    // The shift follows the forward axis, so the turn towards the camera has to come first;
    // without a camera the point keeps its old rotation and still moves.
    transform.SetPosition(transform.Position() + transform.Forward() * organ->radius);
    objectTrack = Engine::ObjectHandle(point);
}

float xRay::MaxDistance() const {
    // An index past the end of a shortened list counts as no organ.
    if (xRayRef < 0 || static_cast<std::size_t>(xRayRef) >= xRayObjects.size()) {
        return 0.0f;
    }
    return xRayObjects[static_cast<std::size_t>(xRayRef)].maxDistance;
}

void xRay::Update() {
    if (!_materialRef) {
        return;
    }
    _materialRef->SetFloat(DistanceProperty, distance);
    if (const Engine::Object* tracked = objectTrack.Get()) {
        _materialRef->SetVector(PositionProperty, glm::vec4(tracked->GetTransform().Position(), 0.0f));
    }
}

} // namespace Kestrine
