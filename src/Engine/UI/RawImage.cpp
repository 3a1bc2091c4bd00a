/*
 * Hands out the texture only while it exists and is undestroyed.
 */
#include "Engine/UI/RawImage.h"

#include "Engine/Rendering/Texture.h"

namespace Engine {

Texture* RawImage::MainTexture() const {
    return texture && !texture->IsDestroyed() ? texture.get() : nullptr;
}

} // namespace Engine
