// Arbitrary bytes into the image decoder (downloaded promotion images are decoded from the data
// folder). Besides not crashing, aborting or leaking, an accepted image must lie within the caps,
// carry exactly its pixels, and come from bytes whose signature names PNG or JPEG.

#include "Engine/Rendering/ImageDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto Check = [](bool holds) {
        if (!holds) {
            std::abort();
        }
    };
    const std::span<const std::uint8_t> bytes(data, size);
    Engine::DecodedImage image;
    std::string error;
    if (!Engine::ImageDecoder::Decode(bytes, image, error)) {
        // Every refusal says why.
        Check(!error.empty());
        return 0;
    }
    Check(Engine::ImageDecoder::Sniff(bytes) != Engine::ImageFormat::Unknown);
    Check(image.width >= 1 && image.width <= Engine::ImageDecoder::MaxSide);
    Check(image.height >= 1 && image.height <= Engine::ImageDecoder::MaxSide);
    Check(static_cast<std::int64_t>(image.width) * image.height <= Engine::ImageDecoder::MaxPixels);
    Check(image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4);
    return 0;
}
