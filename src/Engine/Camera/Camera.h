#pragma once
// The rendering camera: its pose is its object's transform, with a vertical field of view in
// degrees and the layers it renders. Camera::Main() is the first enabled camera on an active object
// tagged "MainCamera". Nothing is rendered. Main thread only.

#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Layers.h"

namespace Engine {

class Camera final : public Component {
public:
    static constexpr std::string_view MainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;
    LayerMask cullingMask = LayerMask::Everything();

    /// The main camera, or null when no enabled camera on an active object has the tag.
    static Camera* Main();
};

} // namespace Engine
