/*
 * Fills a caller's buffer from RAND_bytes piece by piece and reports success only when each piece
 * was delivered.
 */
#include "Foundation/Storage/SecureRandom.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <cstddef>

namespace QuillmereGames {

bool SecureRandom::Fill(std::span<std::uint8_t> out) {
    // RAND_bytes counts in int; larger requests go in pieces.
    constexpr std::size_t chunk = static_cast<std::size_t>(INT_MAX);
    for (std::size_t offset = 0; offset < out.size(); offset += chunk) {
        const std::size_t count = std::min(chunk, out.size() - offset);
        if (RAND_bytes(out.data() + offset, static_cast<int>(count)) != 1) {
            // Clears the whole buffer, earlier pieces included, so a failed call leaves no
            // half-filled result behind.
            OPENSSL_cleanse(out.data(), out.size());
            return false;
        }
    }
    return true;
}

} // namespace QuillmereGames
