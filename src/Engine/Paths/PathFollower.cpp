/*
 * Adds speed times elapsed time to the distance travelled, then poses the object from that
 * distance; Start poses it without advancing, and an empty path leaves the transform alone.
 */
#include "Engine/Paths/PathFollower.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/Math.h"

namespace Engine {

void PathFollower::Advance(double seconds) {
    // A negative speed walks back towards the start; a non-finite speed, or a time of zero or
    // less, gives no step.
    const float step =
        std::isfinite(speed) && std::isfinite(seconds) && seconds > 0.0 ? speed * static_cast<float>(seconds) : 0.0f;
    distanceTravelled =
        std::clamp(std::isfinite(distanceTravelled) ? distanceTravelled + step : 0.0f, 0.0f, path.Length());
    Place();
}

void PathFollower::Place() {
    if (path.Points().empty()) {
        return;
    }
    Transform& transform = GetObject()->GetTransform();
    transform.SetPosition(path.PointAtDistance(distanceTravelled));
    transform.SetRotation(Math::LookRotation(path.DirectionAtDistance(distanceTravelled)));
}

void PathFollower::Start() {
    Place();
}

void PathFollower::Update() {
    Advance(Time::DeltaTime());
}

} // namespace Engine
