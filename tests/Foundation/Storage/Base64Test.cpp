/*
 * Checks that Base64::Encode and Base64::Decode are inverses on known vectors and on all 256 byte
 * values, and that Decode accepts one spelling only for given bytes. A refused text must yield
 * InvalidBase64 together with an empty value.
 */
#include "Foundation/Storage/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QuillmereGames {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(Base64Test, EncodesAndDecodesRfc4648Vectors) {
    // The lengths 0 to 6 pass through each remainder modulo 3, so no, one and two padding
    // characters all occur.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
        const auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded.Ok());
        EXPECT_EQ(decoded.Value(), Bytes(plain));
    }
}

TEST(Base64Test, EveryByteValueRoundTripsThroughTheStandardAlphabet) {
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) {
        all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    // 256 bytes become 86 groups, 344 characters, which is long enough to show line wrapping if
    // the encoder did any.
    const std::string text = Base64::Encode(all);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const auto decoded = Base64::Decode(text);
    ASSERT_TRUE(decoded.Ok());
    EXPECT_EQ(decoded.Value(), all);
}

TEST(Base64Test, DecodingRefusesAnythingButCanonicalText) {
    // "Zh==" and "Zg==" both carry the bits of "f"; they differ only in the four leftover bits,
    // which must be zero. The embedded zero needs the explicit length 4, or the string would end
    // at "Zm".
    const std::pair<const char*, std::string> cases[] = {
        {"missing padding", "Zg"},
        {"short padding", "Zg="},
        {"too much padding", "Zm9v===="},
        {"only padding", "===="},
        {"padding in the middle", "Zg==Zg=="},
        {"padding inside a quad", "Zm=v"},
        {"line break", "Zm9v\nYmFy"},
        {"trailing line break", "Zm9v\n"},
        {"leading space", " Zm9v"},
        {"url-safe minus", "Zm-v"},
        {"url-safe underscore", "Zm_v"},
        {"unused bits set, one byte", "Zh=="},
        {"unused bits set, two bytes", "Zm9="},
        {"non-ASCII byte", "Zm9\xc3"},
        {"embedded zero", std::string("Zm\0v", 4)},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        const auto decoded = Base64::Decode(text);
        EXPECT_FALSE(decoded.Ok());
        EXPECT_EQ(decoded.Error(), CryptoError::InvalidBase64);
        EXPECT_TRUE(decoded.Value().empty());
    }
}

} // namespace
} // namespace QuillmereGames
