/*
 * Checks that PNG and JPEG bytes decode into a Texture2D, and that refused input gives a stated
 * reason and leaves the texture as it was. Source pictures come from Gradient and pass through
 * ImageEncoder, so encoder and decoder are tested against each other. Bad inputs are mostly made
 * by damaging a good encoding: Cut shortens it, PngClaiming and JpegClaiming rewrite the size in
 * its header, and the refusal test overwrites bytes in place. Three caps are probed just past
 * their limits: file bytes, pixels a side and pixels in all.
 */
#include "Engine/Rendering/ImageDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Rendering/ImageEncoder.h"
#include "Engine/Rendering/Texture2D.h"
#include "Engine/Storage/Files.h"
#include "Support/TempFolder.h"

namespace Engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture with a distinct colour in every pixel, so that a decoder that swaps channels, flips
// rows or drops alpha shows.
std::unique_ptr<Texture2D> Gradient(int width, int height) {
    auto texture = std::make_unique<Texture2D>(width, height);
    // The cast on the first factor makes the whole product std::size_t, so it is not computed in
    // int.
    Bytes rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto* pixel = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // Red runs from 0 to 255 across the width and green does so down the height: at width
            // 37, x = 36 gives 36 * 255 / 36 = 255. The max keeps a picture one pixel wide or high
            // from dividing by zero.
            pixel[0] = static_cast<std::uint8_t>(x * 255 / std::max(width - 1, 1));
            pixel[1] = static_cast<std::uint8_t>(y * 255 / std::max(height - 1, 1));
            pixel[2] = 96;
            // Alpha stays between 192 and 255, so it varies from pixel to pixel but never reaches
            // full transparency.
            pixel[3] = static_cast<std::uint8_t>(255 - (x + y) % 64);
        }
    }
    EXPECT_TRUE(texture->Reinitialize(width, height, std::move(rgba)));
    return texture;
}

// Bitwise CRC-32 in the reflected form that PNG chunks carry. 0u - (crc & 1u) is all ones when the
// low bit is set and zero otherwise, so the polynomial is mixed in without a branch.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Overwrites bytes in place, most significant first: 4097 is 0x1001, so width 4 writes 00 00 10 01
// and width 2 writes 10 01. The vector does not grow, so at + width must lie within it.
void PutBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * (width - 1 - i)));
    }
}

// A PNG whose header claims another size (the header's checksum renewed, so only the size is wrong).
Bytes PngClaiming(std::uint32_t width, std::uint32_t height) {
    Bytes png = ImageEncoder::EncodeToPNG(*Gradient(4, 4));
    // Signature (8), IHDR length (4) and type (4), then width and height.
    PutBigEndian(png, 16, width, 4);
    PutBigEndian(png, 20, height, 4);
    // The checksum covers the chunk's type and its 13 data bytes but not its length: 17 bytes from
    // offset 12, which puts the checksum itself at 12 + 17 = 29. It has to be computed after both
    // sizes are written.
    PutBigEndian(png, 29, Crc32(&png[12], 17), 4);
    return png;
}

// A JPEG whose frame header claims another size.
Bytes JpegClaiming(std::uint16_t width, std::uint16_t height) {
    Bytes jpeg = ImageEncoder::EncodeToJPG(*Gradient(16, 16));
    // Starts behind the two-byte start marker and looks for a baseline (c0) or progressive (c2)
    // frame header. The bound i + 9 < size keeps the last byte written, i + 8, inside the data.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xff && (jpeg[i + 1] == 0xc0 || jpeg[i + 1] == 0xc2)) {
            // Marker (2), length (2), precision (1), then height and width.
            PutBigEndian(jpeg, i + 5, height, 2);
            PutBigEndian(jpeg, i + 7, width, 2);
            return jpeg;
        }
    }
    ADD_FAILURE() << "the encoder wrote no frame header";
    return jpeg;
}

// The marker that opens a Huffman table segment in a JPEG.
constexpr std::array<std::uint8_t, 2> DhtMarker{0xff, 0xc4};

// Takes the bytes by value, so the caller's encoding stays whole for further cases.
Bytes Cut(Bytes bytes, std::size_t keep) {
    bytes.resize(keep);
    return bytes;
}

TEST(ImageDecoderTest, DecodesPngExactlyAndJpegClosely) {
    // Neither side is a multiple of 8, so the JPEG's edge blocks are only partly filled, and
    // unequal sides reveal a swapped width and height.
    const auto gradient = Gradient(37, 23);
    const Texture2D& source = *gradient;
    struct Case {
        const char* name;
        Bytes bytes;
        ImageFormat format;
        int tolerance;
    };
    const std::vector<Case> cases{
        {"png", ImageEncoder::EncodeToPNG(source), ImageFormat::Png, 0},
        {"jpeg", ImageEncoder::EncodeToJPG(source, 95), ImageFormat::Jpeg, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        EXPECT_EQ(ImageDecoder::Sniff(c.bytes), c.format);
        Texture2D texture(2, 2);
        // The preset text shows that success clears the error string.
        std::string error = "stale";
        ASSERT_TRUE(ImageDecoder::LoadImage(texture, c.bytes, &error)) << error;
        EXPECT_EQ(error, "");
        ASSERT_EQ(texture.Width(), 37);
        ASSERT_EQ(texture.Height(), 23);
        // Asserted before the loop, which indexes both pixel arrays by the source's size.
        ASSERT_EQ(texture.Pixels().size(), source.Pixels().size());
        for (std::size_t i = 0; i < source.Pixels().size(); ++i) {
            // JPEG keeps no alpha: every pixel comes back opaque.
            const int expected = (c.format == ImageFormat::Jpeg && i % 4 == 3) ? 255 : source.Pixels()[i];
            ASSERT_NEAR(texture.Pixels()[i], expected, c.tolerance) << "byte " << i;
        }
    }
}

TEST(ImageDecoderTest, RefusesWhatIsNotAWholeImageWithinTheCaps) {
    const Bytes png = ImageEncoder::EncodeToPNG(*Gradient(64, 64));
    const Bytes jpeg = ImageEncoder::EncodeToJPG(*Gradient(64, 64));
    Bytes corruptPng = png;
    corruptPng[png.size() / 2] ^= 0xff; // inside the image data: its checksum no longer matches
    // A Huffman table whose code counts add up to more codes than the table can hold.
    Bytes corruptJpeg = jpeg;
    // If no table marker is found, the offset equals the size and the assertion below ends the
    // test before the fill.
    const auto table = std::search(jpeg.begin(), jpeg.end(), DhtMarker.begin(), DhtMarker.end()) - jpeg.begin();
    ASSERT_LT(table + 21, static_cast<std::ptrdiff_t>(jpeg.size()));
    // Marker (2), length (2) and table id (1) come before the 16 code counts, hence table + 5 up
    // to table + 21. Filled with 255 they claim 16 * 255 = 4080 codes.
    std::fill(corruptJpeg.begin() + table + 5, corruptJpeg.begin() + table + 21, 0xff);
    // Entropy-coded data that ends in the middle with a restart marker it does not expect.
    Bytes strayMarker = jpeg;
    // After these two bytes, 36 more bytes of data and the two-byte end marker still follow.
    strayMarker[jpeg.size() - 40] = 0xff;
    strayMarker[jpeg.size() - 39] = 0xd3;
    // One byte over the cap, with a real PNG signature in front, so that the size and not the
    // format must be the reason.
    Bytes oversized(ImageDecoder::MaxFileBytes + 1, 0);
    std::copy(png.begin(), png.begin() + 8, oversized.begin());
    struct Case {
        const char* name;
        Bytes bytes;
        std::string error; // the start of the reason
    };
    // The totals lie just over the cap while both sides stay within 4096: 4096 * 3907 = 16003072
    // and 4000 * 4001 = 16004000.
    const std::vector<Case> cases{
        {"empty", {}, "image data is empty"},
        {"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "image data is neither PNG nor JPEG"},
        {"text", {'<', 'h', 't', 'm', 'l', '>'}, "image data is neither PNG nor JPEG"},
        {"png signature only", Cut(png, 8), "PNG data is corrupt or truncated"},
        {"png cut in the header", Cut(png, 20), "PNG data is corrupt or truncated"},
        {"png cut in the data", Cut(png, png.size() / 2), "PNG data is corrupt or truncated"},
        {"png corrupt", corruptPng, "PNG data is corrupt or truncated"},
        {"jpeg signature only", Cut(jpeg, 3), "JPEG data is corrupt or truncated"},
        {"jpeg cut in the data", Cut(jpeg, jpeg.size() / 2), "JPEG data is corrupt or truncated"},
        {"jpeg without its end", Cut(jpeg, jpeg.size() - 2), "JPEG data is corrupt or truncated"},
        {"jpeg corrupt", corruptJpeg, "JPEG data is corrupt or truncated: Bogus Huffman table definition"},
        {"jpeg stray marker", strayMarker, "JPEG data is corrupt or truncated"},
        {"over 8 MiB", oversized, "image data is 8388609 bytes, more than 8388608"},
        {"png too wide", PngClaiming(4097, 1), "PNG image is 4097 x 1 pixels, more than 4096 a side"},
        {"png too tall", PngClaiming(1, 4097), "PNG image is 1 x 4097 pixels, more than 4096 a side"},
        {"png too many pixels", PngClaiming(4096, 3907), "PNG image is 4096 x 3907 pixels, more than 16000000 in all"},
        {"jpeg too wide", JpegClaiming(4097, 16), "JPEG image is 4097 x 16 pixels, more than 4096 a side"},
        {"jpeg too many pixels", JpegClaiming(4000, 4001), "JPEG image is 4000 x 4001 pixels, more than 16000000"},
        {"jpeg of no pixels", JpegClaiming(0, 16), "JPEG data is corrupt or truncated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D texture(2, 2);
        const Bytes before = texture.Pixels();
        std::string error;
        EXPECT_FALSE(ImageDecoder::LoadImage(texture, c.bytes, &error));
        // Compares only as many characters as the case gives, so the actual message may go on with
        // more detail.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
        EXPECT_EQ(texture.Width(), 2);
        EXPECT_EQ(texture.Height(), 2);
        EXPECT_EQ(texture.Pixels(), before);
    }
}

// 4096 * 3906 = 15998976 pixels, one row less than the refused 4096 x 3907, which pins the total
// cap from below. A new texture is zero throughout, so its PNG compresses far below the file cap.
TEST(ImageDecoderTest, TheLargestImageWithinTheCapsDecodes) {
    const Bytes png = ImageEncoder::EncodeToPNG(Texture2D(4096, 3906));
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(ImageDecoder::Decode(png, image, error)) << error;
    EXPECT_EQ(image.width, 4096);
    EXPECT_EQ(image.height, 3906);
}

TEST(ImageDecoderTest, ReadsFilesUnderTheCapOnly) {
    Testing::TempFolder temp;
    const Bytes png = ImageEncoder::EncodeToPNG(*Gradient(5, 3));
    ASSERT_TRUE(Files::WriteAtomic(temp / "image.png", std::span<const std::uint8_t>(png)));
    // A sparse file: its size is refused before anything is read.
    const auto huge = temp / "huge.png";
    ASSERT_TRUE(Files::WriteAtomic(huge, std::span<const std::uint8_t>(png)));
    // 64 GiB is 68719476736 bytes, the number expected in the message below.
    std::filesystem::resize_file(huge, 64ull * 1024 * 1024 * 1024);

    Texture2D texture(2, 2);
    std::string error;
    ASSERT_TRUE(ImageDecoder::LoadImageFile(texture, temp / "image.png", &error)) << error;
    EXPECT_EQ(texture.Width(), 5);
    EXPECT_EQ(texture.Height(), 3);

    // Two failed loads follow, and the width checked last is still 5, from the image loaded before
    // them.
    EXPECT_FALSE(ImageDecoder::LoadImageFile(texture, huge, &error));
    EXPECT_EQ(error, huge.string() + ": image file is 68719476736 bytes, more than 8388608");
    EXPECT_FALSE(ImageDecoder::LoadImageFile(texture, temp / "missing.png", &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos);
    EXPECT_EQ(texture.Width(), 5);
}

TEST(ImageDecoderTest, ADestroyedTextureTakesNoImage) {
    Texture2D texture(2, 2);
    ASSERT_TRUE(texture.Destroy());
    std::string error;
    // The bytes are a valid PNG, so the destroyed texture is the only reason left to refuse them.
    EXPECT_FALSE(ImageDecoder::LoadImage(texture, ImageEncoder::EncodeToPNG(*Gradient(3, 3)), &error));
    EXPECT_EQ(error, "the texture has been destroyed");
    EXPECT_EQ(texture.Width(), 0);
    EXPECT_TRUE(ImageEncoder::EncodeToPNG(texture).empty());
}

} // namespace
} // namespace Engine
