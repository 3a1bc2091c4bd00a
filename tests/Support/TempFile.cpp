/*
 * Flushes a stream, rewinds it and reads it back in 512-byte chunks until fread returns zero.
 */
#include "Support/TempFile.h"

namespace Testing {

std::string Written(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char buffer[512];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, file)) {
        text.append(buffer, read);
    }
    return text;
}

} // namespace Testing
