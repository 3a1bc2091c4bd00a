#pragma once
// Cryptographically secure random bytes from libcrypto's generator. Thread-safe.

#include <cstdint>
#include <span>

namespace QuillmereGames {

class SecureRandom {
public:
    /// Fills `out`; false when the generator cannot deliver (then `out` holds no usable bytes).
    static bool Fill(std::span<std::uint8_t> out);
};

} // namespace QuillmereGames
