#include "Foundation/Modules/ConfigValues.h"

#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace QuillmereGames::ConfigValues {

std::optional<bool> AsBool(const nlohmann::json& value) {
    return value.is_boolean() ? std::optional<bool>(value.get<bool>()) : std::nullopt;
}

std::optional<std::int32_t> AsInt32(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return static_cast<std::int32_t>(number);
        }
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(number);
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> AsInt64(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(number);
        }
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    return std::nullopt;
}

std::optional<float> AsFloat(const nlohmann::json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

std::optional<double> AsDouble(const nlohmann::json& value) {
    return value.is_number() ? std::optional<double>(value.get<double>()) : std::nullopt;
}

std::optional<std::string> AsString(const nlohmann::json& value) {
    return value.is_string() ? std::optional<std::string>(value.get<std::string>()) : std::nullopt;
}

namespace {

/// A list whose every item `readItem` takes; null reads as an empty list.
template <class Reader>
auto ListOf(const nlohmann::json& value, Reader readItem)
    -> std::optional<std::vector<typename decltype(readItem(value))::value_type>> {
    std::vector<typename decltype(readItem(value))::value_type> list;
    if (value.is_null()) {
        return list;
    }
    if (!value.is_array()) {
        return std::nullopt;
    }
    list.reserve(value.size());
    for (const auto& item : value) {
        auto read = readItem(item);
        if (!read) {
            return std::nullopt;
        }
        list.push_back(std::move(*read));
    }
    return list;
}

} // namespace

std::optional<std::vector<std::string>> AsStrings(const nlohmann::json& value) {
    return ListOf(value, AsString);
}

std::optional<std::vector<std::int32_t>> AsInt32s(const nlohmann::json& value) {
    return ListOf(value, AsInt32);
}

void WrongType(const nlohmann::json& value, std::string_view owner, std::string_view what) {
    throw nlohmann::json::type_error::create(302, std::string(owner) + ": " + std::string(what), &value);
}

} // namespace QuillmereGames::ConfigValues
