#pragma once
// Reading back what code under test wrote to a std::FILE (a std::tmpfile standing for stdout or
// stderr).

#include <cstdio>
#include <string>

namespace Testing {

/// Everything written to `file` so far; the file is flushed and rewound first.
std::string Written(std::FILE* file);

} // namespace Testing
