/*
 * Derives key bytes from a password and salt through libcrypto. The span overload checks the
 * arguments and does the work; the other allocates a buffer, calls it and turns false into
 * KeyDerivationFailed.
 */
#include "Foundation/Storage/Pbkdf2.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>

namespace QuillmereGames {

bool Pbkdf2::DeriveHmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                            std::span<std::uint8_t> out) {
    constexpr std::size_t limit = INT_MAX;
    // libcrypto takes its lengths as int, so larger sizes are refused before the casts below could
    // change them.
    if (iterations < 1 || out.empty() || password.size() > limit || salt.size() > limit || out.size() > limit) {
        OPENSSL_cleanse(out.data(), out.size());
        return false;
    }
    const int ok =
        PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(),
                               static_cast<int>(salt.size()), iterations, static_cast<int>(out.size()), out.data());
    // libcrypto reports success as 1; after anything else `out` may be partly written, so it is
    // wiped.
    if (ok != 1) {
        OPENSSL_cleanse(out.data(), out.size());
        return false;
    }
    return true;
}

CryptoResult<std::vector<std::uint8_t>> Pbkdf2::DeriveHmacSha1(std::string_view password,
                                                               std::span<const std::uint8_t> salt, int iterations,
                                                               std::size_t length) {
    using Result = CryptoResult<std::vector<std::uint8_t>>;
    // Tested before the allocation, so an oversized length is refused without first requesting
    // that much memory.
    if (length == 0 || length > INT_MAX) {
        return Result::Failure(CryptoError::KeyDerivationFailed);
    }
    std::vector<std::uint8_t> out(length);
    if (!DeriveHmacSha1(password, salt, iterations, out)) {
        return Result::Failure(CryptoError::KeyDerivationFailed);
    }
    return Result::Success(std::move(out));
}

} // namespace QuillmereGames
