#pragma once
// The bits of one segment of a consent string: base64url characters (RFC 4648 section 5, no
// padding), six bits each, most significant bit first. The reader never reads past the end: a read
// that would is refused and says which field ran out.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Tcf {

class SegmentBitReader {
public:
    /// Empty (with `Error()` set) when `segment` holds a character outside the base64url alphabet.
    static std::optional<SegmentBitReader> FromBase64Url(std::string_view segment, std::string& error);

    /// Reads `count` (1..64) bits as an unsigned number; empty once the bits run out, and from then
    /// on every read is empty.
    std::optional<std::uint64_t> Read(int count, std::string_view field);
    std::optional<bool> ReadBool(std::string_view field);

    std::size_t BitsLeft() const { return sextets_.size() * 6 - position_; }
    /// Why the last read failed; empty while none has.
    const std::string& Error() const { return error_; }

private:
    std::vector<std::uint8_t> sextets_;
    std::size_t position_ = 0;
    std::string error_;
};

class SegmentBitWriter {
public:
    /// Writes the low `count` (1..64) bits of `value`, most significant first.
    void Write(std::uint64_t value, int count);
    void WriteBool(bool value) { Write(value ? 1 : 0, 1); }
    std::size_t BitCount() const { return bits_.size(); }
    /// The bits as base64url without padding, the last character filled up with zero bits.
    std::string ToBase64Url() const;

private:
    std::vector<bool> bits_;
};

} // namespace Platform::Tcf
