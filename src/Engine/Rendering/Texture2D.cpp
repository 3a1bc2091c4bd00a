/*
 * Checks sizes and coordinates so that the pixel buffer's length matches width times height times
 * four while the texture lives.
 */
#include "Engine/Rendering/Texture2D.h"

#include <algorithm>

namespace Engine {

Texture2D::Texture2D(int width, int height) : Texture(std::max(width, 1), std::max(height, 1)) {
    pixels_.assign(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()) * Channels, 0);
}

std::uint32_t Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) {
        return 0;
    }
    // In an image 4 pixels wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) + x) * Channels;
    return (std::uint32_t{pixels_[at]} << 24) | (std::uint32_t{pixels_[at + 1]} << 16) |
           (std::uint32_t{pixels_[at + 2]} << 8) | std::uint32_t{pixels_[at + 3]};
}

bool Texture2D::Reinitialize(int width, int height, std::vector<std::uint8_t> rgba) {
    if (IsDestroyed() || width < 1 || height < 1 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * Channels) {
        return false;
    }
    pixels_ = std::move(rgba);
    SetSize(width, height);
    return true;
}

void Texture2D::Free() {
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(pixels_);
}

} // namespace Engine
