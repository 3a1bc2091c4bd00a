#pragma once
// Encodes a texture's pixels as PNG (libpng) or JPEG (libjpeg-turbo) bytes, for packaged images the
// content generator writes and for fixtures. Thread-safe (no shared state).

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Texture2D;

class ImageEncoder {
public:
    /// The PNG bytes of the texture (8-bit RGBA); empty for a destroyed texture or when libpng fails.
    static std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture);
    /// The JPEG bytes of the texture (alpha dropped); quality 1 to 100, clamped. Empty for a
    /// destroyed texture or when libjpeg fails.
    static std::vector<std::uint8_t> EncodeToJPG(const Texture2D& texture, int quality = 75);
};

} // namespace Engine
