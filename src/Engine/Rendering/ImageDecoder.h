#pragma once
// Decodes PNG (libpng) and JPEG (libjpeg-turbo) images from untrusted bytes into RGBA pixels. The
// format is chosen by the bytes' signature, never by a file name. Files above 8 MiB, images wider
// or taller than 4096 pixels or larger than 16 megapixels, truncated or corrupt data and unknown
// signatures are refused with a reason; a refusal leaves the target texture as it was. The
// libraries' fatal errors come back as refusals: nothing aborts and nothing jumps over a C++
// destructor. Thread-safe (no shared state).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class Texture2D;

enum class ImageFormat { Unknown, Png, Jpeg };

struct DecodedImage {
    int width = 0;
    int height = 0;
    /// width * height * 4 bytes, RGBA, rows from the top.
    std::vector<std::uint8_t> rgba;
};

class ImageDecoder {
public:
    static constexpr std::size_t MaxFileBytes = 8 * 1024 * 1024;
    static constexpr int MaxSide = 4096;
    static constexpr std::int64_t MaxPixels = 16'000'000;

    /// The format the bytes' signature names.
    static ImageFormat Sniff(std::span<const std::uint8_t> bytes);

    /// Decodes `bytes`; false with the reason in `error` when they are refused.
    static bool Decode(std::span<const std::uint8_t> bytes, DecodedImage& image, std::string& error);

    /// Decodes `bytes` into `texture`, which takes the image's size; false (texture unchanged,
    /// reason in `error` when given) when they are refused.
    static bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    /// As LoadImage, reading the file first; a file above the cap is refused without reading it all.
    static bool LoadImageFile(Texture2D& texture, const std::filesystem::path& file, std::string* error = nullptr);
};

} // namespace Engine
