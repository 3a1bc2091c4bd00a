#pragma once
// Writes a stored map as one binary record message (layout: BinaryRecordFormat.h). The writer
// refuses what the reader would refuse, so whatever it writes reads back equal: strings that
// are not UTF-8, containers nested deeper than MaxDepth, more than MaxValues values or
// MaxTextBytes of text, DateTimes out of range, records of unregistered classes or whose
// members do not fit their class, and array items that do not fit the array's element type.
// Equal maps give equal bytes. Thread-safe; nothing here throws.

#include "Foundation/Storage/BinaryRecordResult.h"
#include "Foundation/Storage/StoredValue.h"

#include <cstdint>
#include <vector>

namespace QuillmereGames {

class BinaryRecordWriter {
public:
    static BinaryRecordResult<std::vector<std::uint8_t>> Write(const StoredMap& map);
};

} // namespace QuillmereGames
