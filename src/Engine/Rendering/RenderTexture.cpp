/*
 * Clamps a render texture's size and depth on construction and keeps creation a mere flag, which a
 * destroyed texture cannot set.
 */
#include "Engine/Rendering/RenderTexture.h"

#include <algorithm>

namespace Engine {

RenderTexture::RenderTexture(int width, int height, int depth)
    : Texture(std::max(width, 1), std::max(height, 1)), depth_(depth == 16 || depth == 24 || depth == 32 ? depth : 0) {}

bool RenderTexture::Create() {
    if (IsDestroyed()) {
        return false;
    }
    created_ = true;
    return true;
}

} // namespace Engine
