/*
 * Takes the reference's pose once per call; later movement of the reference is not followed until
 * SetPosition runs again.
 */
#include "Game/Cameras/CameraPosSynchronizer.h"

#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"

namespace Kestrine {

void CameraPosSynchronizer::SetPosition() {
    const Engine::Object* reference = refCamera.Get();
    if (reference == nullptr) {
        return;
    }
    GetTransform()->SetLocalEulerAngles(reference->GetTransform().LocalEulerAngles());
    const auto* from = reference->GetComponent<Engine::VirtualCamera>();
    auto* own = GetComponent<Engine::VirtualCamera>();
    // The rotation above is copied regardless; only the offset needs a virtual camera on both
    // objects.
    if (from != nullptr && own != nullptr) {
        own->followOffset = from->followOffset + glm::vec3(0.0f, 0.0f, ForwardShift);
    }
}

} // namespace Kestrine
