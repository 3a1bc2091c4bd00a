// Arbitrary bytes into the store's binary record reader. Beyond "no crash, no leak, no
// undefined behaviour", every map the reader accepts must be written again (unless sharing in
// the input made it larger than a store may hold) and read back equal.

#include "Foundation/Storage/BinaryRecordReader.h"
#include "Foundation/Storage/BinaryRecordWriter.h"

// The record classes of the seed corpus.
#include "../tests/Foundation/Storage/RecordFixtures.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace QuillmereGames;
    static const bool registered = (StorageFixtures::RegisterAll(), true);
    (void)registered;

    const auto read = BinaryRecordReader::Read(std::span(data, size));
    if (!read.Ok()) {
        if (!read.Value().empty() || read.Error() == BinaryRecordError::None) {
            __builtin_trap();
        }
        return 0;
    }
    const auto written = BinaryRecordWriter::Write(read.Value());
    if (!written.Ok()) {
        if (written.Error() != BinaryRecordError::TooManyValues) {
            __builtin_trap();
        }
        return 0;
    }
    const auto again = BinaryRecordReader::Read(written.Value());
    if (!again.Ok() || !(again.Value() == read.Value())) {
        __builtin_trap();
    }
    return 0;
}
