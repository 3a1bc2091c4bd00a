#pragma once
// Assembles binary record messages byte by byte, from the published record layouts, so that
// tests state the expected bytes without going through the writer.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace StorageFixtures {

class RecordBytes {
public:
    RecordBytes& Byte(std::uint8_t value) {
        bytes_.push_back(value);
        return *this;
    }
    RecordBytes& Bytes(std::initializer_list<std::uint8_t> values) {
        bytes_.insert(bytes_.end(), values.begin(), values.end());
        return *this;
    }
    RecordBytes& Int32(std::int32_t value) { return Little(static_cast<std::uint32_t>(value), 4); }
    RecordBytes& Int64(std::int64_t value) { return Little(static_cast<std::uint64_t>(value), 8); }
    RecordBytes& Little(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
        return *this;
    }
    /// A length-prefixed string: the UTF-8 byte count 7 bits per byte, low bits first.
    RecordBytes& Text(std::string_view text) {
        std::uint32_t length = static_cast<std::uint32_t>(text.size());
        do {
            const std::uint8_t part = length & 0x7F;
            length >>= 7;
            bytes_.push_back(length != 0 ? static_cast<std::uint8_t>(part | 0x80) : part);
        } while (length != 0);
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }

    // Records (the first byte of each is its record type).
    RecordBytes& Header(std::int32_t rootId = 1) { return Byte(0x00).Int32(rootId).Int32(-1).Int32(1).Int32(0); }
    /// The stored map's class, described in full, with references to its key and value arrays.
    RecordBytes& MapClass(std::int32_t id, std::int32_t keysId, std::int32_t valuesId) {
        Byte(0x04).Int32(id).Text("QuillmereGames.StoredMap").Int32(2).Text("Keys").Text("Values").Bytes({0x06, 0x05});
        return Ref(keysId).Ref(valuesId);
    }
    RecordBytes& Library(std::int32_t id, std::string_view name) { return Byte(0x0C).Int32(id).Text(name); }
    RecordBytes& String(std::int32_t id, std::string_view text) { return Byte(0x06).Int32(id).Text(text); }
    RecordBytes& Ref(std::int32_t id) { return Byte(0x09).Int32(id); }
    RecordBytes& Null() { return Byte(0x0A); }
    RecordBytes& StringArray(std::int32_t id, std::int32_t length) { return Byte(0x11).Int32(id).Int32(length); }
    RecordBytes& ObjectArray(std::int32_t id, std::int32_t length) { return Byte(0x10).Int32(id).Int32(length); }
    RecordBytes& PrimitiveInt32(std::int32_t value) { return Byte(0x08).Byte(0x08).Int32(value); }
    RecordBytes& End() { return Byte(0x0B); }

    const std::vector<std::uint8_t>& Get() const { return bytes_; }
    operator const std::vector<std::uint8_t>&() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace StorageFixtures
