#pragma once
// PBKDF2 (RFC 2898) with HMAC-SHA1, the key derivation of the encrypted store, from libcrypto.

#include "Foundation/Storage/CryptoResult.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace QuillmereGames {

class Pbkdf2 {
public:
    /// Fills `out` with the derived bytes; false when the arguments are out of range (no
    /// iterations, sizes beyond what libcrypto takes) or libcrypto fails. `out` is wiped then.
    static bool DeriveHmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                               std::span<std::uint8_t> out);

    /// The same, as a new buffer of `length` bytes; KeyDerivationFailed on failure.
    static CryptoResult<std::vector<std::uint8_t>>
    DeriveHmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations, std::size_t length);
};

} // namespace QuillmereGames
