/*
 * Limits the aim weight to its range, leaving it unchanged for NaN or infinity.
 */
#include "Engine/Animation/AimIK.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void AimIK::SetWeight(float weight) {
    if (std::isfinite(weight)) {
        weight_ = std::clamp(weight, 0.0f, 1.0f);
    }
}

} // namespace Engine
