#pragma once
// What every texture has: a size and a destroyed state. Textures are plain objects held by shared
// pointers: whoever made one owns it, and an interface element that shows it only refers to it.
// Destroying a texture frees its memory at once while the holders keep their (now empty)
// reference, as an engine's texture objects do. Textures of the asset registry are shared by every
// reader and refuse to be destroyed. Main thread only.

#include <string>

namespace Engine {

class Texture {
public:
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string name;

    int Width() const { return width_; }
    int Height() const { return height_; }

    /// Frees what the texture holds; its size reads 0 x 0 from then on. A texture of the asset
    /// registry is not destroyed (an error is logged) and false is returned; so is a second call.
    bool Destroy();
    bool IsDestroyed() const { return destroyed_; }
    /// True for a texture the asset registry shares among its readers.
    bool IsAsset() const { return asset_; }

protected:
    Texture(int width, int height) : width_(width), height_(height) {}
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    /// Frees the subclass's memory.
    virtual void Free() {}

private:
    friend class Assets;

    int width_ = 0;
    int height_ = 0;
    bool destroyed_ = false;
    bool asset_ = false;
};

} // namespace Engine
