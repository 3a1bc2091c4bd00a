#pragma once
// The aim solver of a character rig: the weight with which it would point the upper body at its
// target, and whether it runs (the component's enabled flag). Nothing is solved here; callers and
// tests read what was asked. Main thread only.

#include "Engine/Core/Component.h"

namespace Engine {

class AimIK final : public Component {
public:
    float Weight() const { return weight_; }
    /// Clamped to [0, 1]; non-finite values are ignored.
    void SetWeight(float weight);

private:
    float weight_ = 1.0f;
};

} // namespace Engine
