/*
 * Converts bytes to Base64 text and back, three bytes to four characters at a time, through a
 * 24-bit value cut into 6-bit pieces. Decode handles the unpadded quads first and a padded last
 * quad separately, and fails at the first broken rule without handing out partial bytes. Its
 * lookup table is computed at compile time from the alphabet Encode uses, so the two directions
 * cannot drift apart.
 */
#include "Foundation/Storage/Base64.h"

#include <array>

namespace QuillmereGames {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Lies outside the sextet range 0 to 63, so it cannot be mistaken for a decoded value. "=" maps to
// it too, as it is not in the alphabet.
constexpr std::uint8_t invalid = 0xff;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(invalid);
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> decodeTable = MakeDecodeTable();

// Without the cast, a character above 127 would become a negative index where char is signed.
std::uint8_t Sextet(char c) {
    return decodeTable[static_cast<unsigned char>(c)];
}

} // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The bytes of "Man", 0x4D 0x61 0x6E, split into 19, 22, 5 and 46, which gives "TWFu".
        const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        text.push_back(alphabet[(v >> 18) & 63]);
        text.push_back(alphabet[(v >> 12) & 63]);
        text.push_back(alphabet[(v >> 6) & 63]);
        text.push_back(alphabet[v & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        // The second character holds only two data bits and its low four stay zero, as Decode
        // requires: 0x4D becomes "TQ==".
        const std::uint32_t v = std::uint32_t{bytes[i]} << 16;
        text.push_back(alphabet[(v >> 18) & 63]);
        text.push_back(alphabet[(v >> 12) & 63]);
        text.append("==");
    } else if (rest == 2) {
        const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
        text.push_back(alphabet[(v >> 18) & 63]);
        text.push_back(alphabet[(v >> 12) & 63]);
        text.push_back(alphabet[(v >> 6) & 63]);
        text.push_back('=');
    }
    return text;
}

CryptoResult<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    using Result = CryptoResult<std::vector<std::uint8_t>>;
    if (text.size() % 4 != 0) {
        return Result::Failure(CryptoError::InvalidBase64);
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        // The text is not empty and its length is a multiple of 4, so the index size() - 2 is in
        // range.
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    const std::size_t fullQuads = text.size() / 4 - (padding > 0 ? 1 : 0);
    for (std::size_t q = 0; q < fullQuads; ++q) {
        const char* p = text.data() + 4 * q;
        const std::uint8_t a = Sextet(p[0]), b = Sextet(p[1]), c = Sextet(p[2]), d = Sextet(p[3]);
        // This also refuses padding before the end: in "TQ==TWFu" the first quad contains "=",
        // which is not a sextet.
        if (a == invalid || b == invalid || c == invalid || d == invalid) {
            return Result::Failure(CryptoError::InvalidBase64);
        }
        const std::uint32_t v = (std::uint32_t{a} << 18) | (std::uint32_t{b} << 12) | (std::uint32_t{c} << 6) | d;
        bytes.push_back(static_cast<std::uint8_t>(v >> 16));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    if (padding > 0) {
        const char* p = text.data() + text.size() - 4;
        const std::uint8_t a = Sextet(p[0]), b = Sextet(p[1]);
        if (a == invalid || b == invalid) {
            return Result::Failure(CryptoError::InvalidBase64);
        }
        if (padding == 2) {
            // One byte: the last four bits of the second character are unused and must be zero.
            if ((b & 0x0f) != 0) {
                return Result::Failure(CryptoError::InvalidBase64);
            }
            bytes.push_back(static_cast<std::uint8_t>((a << 2) | (b >> 4)));
        } else {
            const std::uint8_t c = Sextet(p[2]);
            // The third character carries four data bits, so its low two must be zero: "TWE="
            // gives 0x4D 0x61, while "TWF=" is refused because F is 5 and 5 & 3 is 1.
            if (c == invalid || (c & 0x03) != 0) {
                return Result::Failure(CryptoError::InvalidBase64);
            }
            bytes.push_back(static_cast<std::uint8_t>((a << 2) | (b >> 4)));
            bytes.push_back(static_cast<std::uint8_t>((b << 4) | (c >> 2)));
        }
    }
    return Result::Success(std::move(bytes));
}

} // namespace QuillmereGames
