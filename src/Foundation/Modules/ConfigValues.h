#pragma once
// Strict readers of configuration values, shared by the configuration assets and by the remote
// overrides of their fields: each gives the value when the JSON holds exactly that type, and none
// otherwise, so that a caller can refuse a value instead of converting it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace QuillmereGames::ConfigValues {

std::optional<bool> AsBool(const nlohmann::json& value);
/// A whole number within the 32-bit range; a fractional or out-of-range number is none.
std::optional<std::int32_t> AsInt32(const nlohmann::json& value);
/// A whole number within the 64-bit signed range.
std::optional<std::int64_t> AsInt64(const nlohmann::json& value);
/// A number that fits a single-precision float as a finite value.
std::optional<float> AsFloat(const nlohmann::json& value);
std::optional<double> AsDouble(const nlohmann::json& value);
std::optional<std::string> AsString(const nlohmann::json& value);
/// A list of strings; null reads as an empty list.
std::optional<std::vector<std::string>> AsStrings(const nlohmann::json& value);
/// A list of whole numbers within the 32-bit range; null reads as an empty list.
std::optional<std::vector<std::int32_t>> AsInt32s(const nlohmann::json& value);

/// Throws nlohmann::json::type_error with the text "<owner>: <what>"; an asset reader that throws
/// it makes its asset read as missing.
[[noreturn]] void WrongType(const nlohmann::json& value, std::string_view owner, std::string_view what);

/// Reads `key` of the object `json` into `field` through `reader` (JSON -> std::optional of the
/// field's type): an absent key keeps the field, a value the reader refuses throws WrongType.
template <class T, class Reader>
void ReadField(const nlohmann::json& json, const char* key, T& field, Reader reader, std::string_view owner,
               std::string_view what) {
    const auto found = json.find(key);
    if (found == json.end()) {
        return;
    }
    auto value = reader(*found);
    if (!value) {
        WrongType(*found, owner, what);
    }
    field = std::move(*value);
}

} // namespace QuillmereGames::ConfigValues
