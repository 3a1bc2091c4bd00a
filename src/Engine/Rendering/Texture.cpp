/*
 * Refuses assets and repeat calls, then frees the subclass's memory before marking the texture
 * destroyed and zeroing its size.
 */
#include "Engine/Rendering/Texture.h"

#include "Engine/Device/DeviceLog.h"

namespace Engine {

bool Texture::Destroy() {
    if (asset_) {
        DeviceLog::Error("Destroying assets is not permitted to avoid data loss: " + name);
        return false;
    }
    if (destroyed_) {
        return false;
    }
    Free();
    destroyed_ = true;
    SetSize(0, 0);
    return true;
}

} // namespace Engine
