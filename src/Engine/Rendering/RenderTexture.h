#pragma once
// A texture something draws into (a video player, a camera): a size and a depth-buffer depth in
// bits (0: none). Nothing is drawn on our machines; `Create` marks the surface as allocated, which
// happens by itself when it is first drawn into. Main thread only.

#include "Engine/Rendering/Texture.h"

namespace Engine {

class RenderTexture final : public Texture {
public:
    /// A side below 1 counts as 1; depth is 0, 16, 24 or 32 bits (anything else counts as 0).
    RenderTexture(int width, int height, int depth);

    int Depth() const { return depth_; }
    /// Allocates the surface; false once destroyed.
    bool Create();
    bool IsCreated() const { return created_; }
    /// Frees the surface; the texture can be created again.
    void Release() { created_ = false; }

private:
    void Free() override { created_ = false; }

    int depth_ = 0;
    bool created_ = false;
};

} // namespace Engine
