/*
 * Checks PBKDF2 with HMAC-SHA1 against published vectors and its refusal of counts that are out of
 * range. Each call passes the phrase, the salt bytes, the iteration count and the key length in
 * bytes, and returns either a key or an error code.
 */
#include "Foundation/Storage/Pbkdf2.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace QuillmereGames {
namespace {

std::string ToHex(const std::vector<std::uint8_t>& bytes) {
    std::string hex;
    // Two hex digits and the terminating null that snprintf writes.
    char pair[3];
    for (auto b : bytes) {
        std::snprintf(pair, sizeof(pair), "%02x", b);
        hex += pair;
    }
    return hex;
}

TEST(Pbkdf2Test, HmacSha1MatchesRfc6070) {
    struct Case {
        int iterations;
        const char* expected;
    };
    const Case cases[] = {
        {1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {4096, "4b007901b765489abead49d926f721d065a429c1"},
    };
    const std::string salt = "salt";
    const std::vector<std::uint8_t> saltBytes(salt.begin(), salt.end());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iterations);
        // Twenty bytes is one HMAC-SHA1 output, so these cases need a single block; a 32-byte key
        // takes two.
        const auto key = Pbkdf2::DeriveHmacSha1("password", saltBytes, c.iterations, 20);
        ASSERT_TRUE(key.Ok());
        EXPECT_EQ(ToHex(key.Value()), c.expected);
    }
}

TEST(Pbkdf2Test, OutOfRangeArgumentsFail) {
    const std::vector<std::uint8_t> salt(32, 1);
    EXPECT_EQ(Pbkdf2::DeriveHmacSha1("password", salt, 0, 32).Error(), CryptoError::KeyDerivationFailed);
    EXPECT_EQ(Pbkdf2::DeriveHmacSha1("password", salt, -5, 32).Error(), CryptoError::KeyDerivationFailed);
    EXPECT_EQ(Pbkdf2::DeriveHmacSha1("password", salt, 1, 0).Error(), CryptoError::KeyDerivationFailed);
}

} // namespace
} // namespace QuillmereGames
