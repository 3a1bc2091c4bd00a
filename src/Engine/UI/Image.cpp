/*
 * Clamps the fill amount; NaN fails the comparison and becomes 0.
 */
#include "Engine/UI/Image.h"

#include <algorithm>

namespace Engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

} // namespace Engine
