#pragma once
// A refused argument, naming the parameter it was given for.

#include <stdexcept>
#include <string>
#include <utility>

namespace QuillmereGames {

class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(std::string paramName, const std::string& message)
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}

    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

} // namespace QuillmereGames
