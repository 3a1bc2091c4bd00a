#pragma once
// Puts its own virtual camera where a reference camera looks from: the reference's local rotation
// and its follow offset, 1.5 m further forward. Bound to a scene control (SetPosition). Main thread.

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Kestrine {

class CameraPosSynchronizer : public Engine::Component {
public:
    static constexpr float ForwardShift = 1.5f;

    /// An object with a virtual camera.
    Engine::ObjectHandle refCamera;

    void SetPosition();
};

} // namespace Kestrine
