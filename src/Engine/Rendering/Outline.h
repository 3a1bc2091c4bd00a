#pragma once
// The outline effect of an object: its width, which tweens and hints animate. Nothing is drawn.
// Main thread only.

#include "Engine/Core/Component.h"

namespace Engine {

class Outline final : public Component {
public:
    float outlineWidth = 2.0f;
};

} // namespace Engine
