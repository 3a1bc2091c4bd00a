#include "Game/Cameras/CameraManager.h"

#include <algorithm>
#include <cmath>

namespace Kestrine {

float CameraManager::GetAngle(float angle) {
    if (!std::isfinite(angle)) {
        return 0.0f;
    }
    // One remainder instead of repeated steps of 360, so that a huge angle cannot hold the frame.
    angle = std::fmod(angle, 360.0f);
    if (angle < -180.0f) {
        angle += 360.0f;
    } else if (angle > 180.0f) {
        angle -= 360.0f;
    }
    return angle;
}

float CameraManager::ClampAngle(float angle, float min, float max) {
    return std::clamp(GetAngle(angle), std::min(min, max), std::max(min, max));
}

} // namespace Kestrine
