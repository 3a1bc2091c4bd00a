#pragma once
// Strict Base64: the standard alphabet with "=" padding and no line breaks. Decoding accepts
// only the one canonical text of some byte string (length a multiple of 4, padding only at the
// end, unused bits zero) and refuses everything else, whitespace included.

#include "Foundation/Storage/CryptoResult.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace QuillmereGames {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    /// The bytes, or InvalidBase64.
    static CryptoResult<std::vector<std::uint8_t>> Decode(std::string_view text);
};

} // namespace QuillmereGames
