#pragma once
// The errors the screen framework throws at its callers: a missing scene reference (no UI root), an
// operation a loader does not support, a model key that does not exist and a model value read as
// the wrong type. Everything else the framework reports is a log line.

#include <stdexcept>
#include <string>

namespace QuillmereGames::RavenskCore {

class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class InvalidConversionError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace QuillmereGames::RavenskCore
