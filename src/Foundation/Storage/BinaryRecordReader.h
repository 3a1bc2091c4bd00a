#pragma once
// Reads a stored map from one binary record message (layout: BinaryRecordFormat.h). The reader
// is strict and bounded: it builds only the value kinds of StoredValue and the registered
// record classes, and refuses unknown record types and classes, class descriptions that differ
// from the registered layout, duplicate or dangling ids, values of another type than their
// place declares, lengths beyond the remaining bytes, malformed length prefixes, strings that
// are not UTF-8, nesting deeper than MaxDepth, cycles, objects the map does not reach, and more
// than MaxValues values or MaxTextBytes of text. References to objects that come later in the
// message are resolved after the message end. Everything after the message end is ignored (the
// decrypted form of a store carries zero bytes there). Thread-safe; nothing here throws.

#include "Foundation/Storage/BinaryRecordResult.h"
#include "Foundation/Storage/StoredValue.h"

#include <cstdint>
#include <span>

namespace QuillmereGames {

class BinaryRecordReader {
public:
    static BinaryRecordResult<StoredMap> Read(std::span<const std::uint8_t> bytes);
};

} // namespace QuillmereGames
