/*
 * Turns base64url text into a stream of bits and back. The reader decodes the whole segment into
 * six-bit values up front, so bad characters are reported before any field is read, and then moves
 * position_ forward with each successful read. The writer collects single bits and groups them
 * into characters when the text is asked for. Both put the most significant bit first, so what one
 * writes the other reads back with the same widths in the same order.
 */
#include "Platform/Tcf/SegmentBits.h"

#include <fmt/format.h>

namespace Platform::Tcf {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '-') {
        return 62;
    }
    if (c == '_') {
        return 63;
    }
    // Also the answer for '=', so padded text is refused.
    return -1;
}

} // namespace

std::optional<SegmentBitReader> SegmentBitReader::FromBase64Url(std::string_view segment, std::string& error) {
    SegmentBitReader reader;
    reader.sextets_.reserve(segment.size());
    for (std::size_t i = 0; i < segment.size(); ++i) {
        const int sextet = SextetOf(segment[i]);
        if (sextet < 0) {
            const auto byte = static_cast<unsigned char>(segment[i]);
            error = (byte >= 0x20 && byte < 0x7F)
                        ? fmt::format("Character '{}' at position {} is not base64url", segment[i], i)
                        : fmt::format("Byte 0x{:02X} at position {} is not base64url", byte, i);
            return std::nullopt;
        }
        reader.sextets_.push_back(static_cast<std::uint8_t>(sextet));
    }
    return reader;
}

std::optional<std::uint64_t> SegmentBitReader::Read(int count, std::string_view field) {
    // The first error sticks: later reads fail without replacing its message.
    if (!error_.empty()) {
        return std::nullopt;
    }
    if (count < 1 || count > 64) {
        error_ = fmt::format("{} has an unreadable width of {} bits", field, count);
        return std::nullopt;
    }
    // Checked before position_ moves, so a refused read consumes nothing.
    if (static_cast<std::size_t>(count) > BitsLeft()) {
        error_ = fmt::format("The string ends inside {}: {} bits needed at bit {}, {} left", field, count, position_,
                             BitsLeft());
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t bit = position_ + static_cast<std::size_t>(i);
        const std::uint8_t sextet = sextets_[bit / 6];
        // Bit 8, for example, lies in sextet 1 at offset 2 from the top, so it is shifted down by
        // 5 - 2 = 3.
        value = (value << 1) | ((sextet >> (5 - bit % 6)) & 1u);
    }
    position_ += static_cast<std::size_t>(count);
    return value;
}

std::optional<bool> SegmentBitReader::ReadBool(std::string_view field) {
    const auto bit = Read(1, field);
    if (!bit) {
        return std::nullopt;
    }
    return *bit != 0;
}

void SegmentBitWriter::Write(std::uint64_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        bits_.push_back(((value >> i) & 1u) != 0);
    }
}

std::string SegmentBitWriter::ToBase64Url() const {
    std::string out;
    // Rounds up to whole characters: 8 bits need (8 + 5) / 6 = 2.
    out.reserve((bits_.size() + 5) / 6);
    for (std::size_t start = 0; start < bits_.size(); start += 6) {
        int sextet = 0;
        for (std::size_t i = 0; i < 6; ++i) {
            const std::size_t bit = start + i;
            sextet = (sextet << 1) | ((bit < bits_.size() && bits_[bit]) ? 1 : 0);
        }
        out.push_back(Alphabet[static_cast<std::size_t>(sextet)]);
    }
    return out;
}

} // namespace Platform::Tcf
