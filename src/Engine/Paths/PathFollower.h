#pragma once
// Drives its object along a path at `speed` metres per second of game time: every frame the
// distance travelled grows, the object is placed at that distance and turned to face along the
// path. At the end it stops there. Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Paths/Path.h"

namespace Engine {

class PathFollower final : public Component {
public:
    Path path;
    float speed = 0.0f;
    float distanceTravelled = 0.0f;

    bool IsAtEnd() const { return distanceTravelled >= path.Length(); }
    /// Moves by `seconds` of game time and places the object, as each frame does.
    void Advance(double seconds);
    /// Places and turns the object at the distance travelled.
    void Place();

protected:
    void Start() override;
    void Update() override;
};

} // namespace Engine
