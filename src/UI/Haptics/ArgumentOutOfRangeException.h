#pragma once
// An argument outside the range an operation accepts: the caller's mistake, raised to the caller.
// what() is the message alone ("amplitude must be between -1 and 255"); ParamName names the
// argument.

#include <stdexcept>
#include <string>

namespace QuillmereGames::VibrationModule {

class ArgumentOutOfRangeException : public std::out_of_range {
public:
    ArgumentOutOfRangeException(std::string paramName, const std::string& message)
        : std::out_of_range(message), paramName_(std::move(paramName)) {}

    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

} // namespace QuillmereGames::VibrationModule
