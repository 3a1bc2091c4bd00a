/*
 * Searches the tagged objects anew on each call and keeps no result, so switching cameras takes
 * effect at once.
 */
#include "Engine/Camera/Camera.h"

#include "Engine/Core/Object.h"

namespace Engine {

Camera* Camera::Main() {
    for (Object* object : Object::FindObjectsWithTag(MainCameraTag)) {
        for (Camera* camera : object->GetComponents<Camera>()) {
            if (camera->IsActiveAndEnabled()) {
                return camera;
            }
        }
    }
    return nullptr;
}

} // namespace Engine
