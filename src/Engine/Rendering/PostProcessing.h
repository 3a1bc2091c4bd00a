#pragma once
// The post-processing settings of a camera (or of a terrain that brings its own): named values
// (bloom strength, colour grading, vignette, ...) and whether the effect is on. CopyFrom takes
// over another component's values, so a camera can render with a terrain's settings. Nothing is
// rendered. Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Rendering/NamedValues.h"

namespace Engine {

class PostProcessing final : public Component {
public:
    NamedValues values;

    /// This component's values become a copy of `other`'s (its enabled flag stays its own).
    void CopyFrom(const PostProcessing& other) { values = other.values; }
};

} // namespace Engine
