#pragma once
// Puts the main camera where the live virtual camera is. In the camera phase of every frame it
// works out the enabled virtual cameras' poses, picks the live one (see VirtualCamera) and gives
// its object the live camera's pose and its Camera the lens field of view. When the live camera
// changes, the default blend decides how: a cut takes the new view at once; an ease-in-out blend
// moves from where the main camera was to the new view over its time, in real time, so a blend
// goes on while the game is paused. A change mid-blend blends again from where the camera is. The
// default is a cut. onCameraActivated tells (incoming, outgoing) at each change; outgoing is null
// when there was none or it has gone. With no enabled virtual camera the main camera stays where
// it is. Main thread only.

#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/vector_float3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Handle.h"

namespace Engine {

class VirtualCamera;

struct CameraBlend {
    enum class Style { Cut, EaseInOut };
    Style style = Style::Cut;
    /// Seconds of real time; 0 or less is a cut.
    float time = 0.0f;

    static constexpr CameraBlend Cut() { return {}; }
    static constexpr CameraBlend EaseInOut(float seconds) { return {Style::EaseInOut, seconds}; }
};

class CameraBrain final : public Component {
public:
    CameraBrain();
    ~CameraBrain() override;

    CameraBlend defaultBlend;
    Event<VirtualCamera*, VirtualCamera*> onCameraActivated;

    /// The live virtual camera as of the last update, or null.
    VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
    bool IsBlending() const { return blending_; }

    /// What the camera phase does each frame; `realSeconds` moves a running blend.
    void ManualUpdate(double realSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(glm::vec3 position, const glm::quat& rotation, float fieldOfView);

    Handle<VirtualCamera> live_;
    bool hadLive_ = false;
    bool blending_ = false;
    double blendElapsed_ = 0.0;
    float blendTime_ = 0.0f;
    glm::vec3 fromPosition_{0.0f};
    glm::quat fromRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float fromFieldOfView_ = 60.0f;
};

} // namespace Engine
