/*
 * Moves its own object to the pose of the live virtual camera, once per camera tick while enabled.
 * ManualUpdate refreshes the enabled virtual cameras, compares the live one with the last, and
 * then either copies its pose or blends towards it from the pose stored at the switch.
 */
#include "Engine/Camera/CameraBrain.h"

#include <algorithm>
#include <cmath>

#include "Engine/Animation/AnimationCurve.h"
#include "Engine/Camera/Camera.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/TickedSet.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/Math.h"

namespace Engine {

namespace {

void Tick(CameraBrain& brain) {
    brain.ManualUpdate(Time::UnscaledDeltaTime());
}

TickedSet<CameraBrain>& Brains() {
    static TickedSet<CameraBrain> set(TickPhase::Camera, "CameraBrain", &Tick);
    return set;
}

// The blend's ease: flat at both ends, 3t^2 - 2t^3.
float Ease(float t) {
    static const AnimationCurve curve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    return curve.Evaluate(t);
}

} // namespace

CameraBrain::CameraBrain() = default;
CameraBrain::~CameraBrain() = default;

void CameraBrain::ManualUpdate(double realSeconds) {
    for (VirtualCamera* camera : VirtualCamera::Enabled()) {
        camera->UpdatePose();
    }
    VirtualCamera* live = VirtualCamera::Live();
    if (live != live_.Get()) {
        VirtualCamera* outgoing = live_.Get();
        // Without an earlier live camera there is nothing to blend from, so the first one is taken
        // with a cut.
        const bool blend = hadLive_ && live != nullptr && defaultBlend.style == CameraBlend::Style::EaseInOut &&
                           defaultBlend.time > 0.0f;
        live_ = live;
        hadLive_ = live != nullptr;
        blending_ = blend;
        if (blend) {
            // The blend starts from the brain's own current pose, not the outgoing camera's, so a
            // switch in mid-blend does not jump.
            const Transform& own = GetObject()->GetTransform();
            fromPosition_ = own.Position();
            fromRotation_ = own.Rotation();
            const Camera* camera = GetComponent<Camera>();
            fromFieldOfView_ = camera != nullptr ? camera->fieldOfView : live->fieldOfView;
            blendElapsed_ = 0.0;
            blendTime_ = defaultBlend.time;
        }
        if (live != nullptr) {
            onCameraActivated.Raise(live, outgoing);
        }
        live = live_.Get(); // a listener may have switched cameras off
    } else if (blending_) {
        // Skipped in the frame of the switch, which therefore shows the starting pose. Negative or
        // non-finite steps count as 0.
        blendElapsed_ += std::isfinite(realSeconds) && realSeconds > 0.0 ? realSeconds : 0.0;
    }
    if (live == nullptr) {
        blending_ = false;
        return;
    }
    if (!blending_) {
        Apply(live->Position(), live->Rotation(), live->fieldOfView);
        return;
    }
    // With a blend time of 2 and 0.5 elapsed, t is 0.25 and w is 0.15625. The target pose is read
    // every frame, so the blend follows a moving camera.
    const float t = std::clamp(static_cast<float>(blendElapsed_ / blendTime_), 0.0f, 1.0f);
    const float w = Ease(t);
    Apply(Math::Lerp(fromPosition_, live->Position(), w), Math::Slerp(fromRotation_, live->Rotation(), w),
          Math::Lerp(fromFieldOfView_, live->fieldOfView, w));
    if (t >= 1.0f) {
        blending_ = false;
    }
}

void CameraBrain::Apply(glm::vec3 position, const glm::quat& rotation, float fieldOfView) {
    Transform& own = GetObject()->GetTransform();
    own.SetPosition(position);
    own.SetRotation(rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = fieldOfView;
    }
}

void CameraBrain::OnEnable() {
    Brains().Add(this);
}

void CameraBrain::OnDisable() {
    Brains().Remove(this);
}

} // namespace Engine
