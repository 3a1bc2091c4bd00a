#pragma once
// A texture whose pixels the program holds: width x height RGBA pixels, 8 bits a channel, rows
// from the top, made transparent black. The image decoder fills one from a file's bytes and gives
// it the image's size (ImageDecoder::LoadImage). Main thread only.

#include <cstdint>
#include <span>
#include <vector>

#include "Engine/Rendering/Texture.h"

namespace Engine {

class Texture2D final : public Texture {
public:
    /// Bytes per pixel (R, G, B, A).
    static constexpr int Channels = 4;

    /// A side below 1 counts as 1.
    Texture2D(int width, int height);

    /// width * height * 4 bytes; empty once destroyed.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    /// The pixel at (x, y), x from the left and y from the top, as 0xRRGGBBAA; 0 outside the image.
    std::uint32_t GetPixel(int x, int y) const;

    /// Gives the texture a new size and pixels (`rgba` must hold width * height * 4 bytes); false,
    /// and the texture unchanged, when it does not, when a side is below 1 or the texture was
    /// destroyed.
    bool Reinitialize(int width, int height, std::vector<std::uint8_t> rgba);

private:
    void Free() override;

    std::vector<std::uint8_t> pixels_;
};

} // namespace Engine
