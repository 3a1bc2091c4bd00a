#include "Engine/Json/RecordFields.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace Engine {

RecordError::RecordError(std::string field, const std::string& problem)
    : std::runtime_error(field.empty() ? problem : field + ": " + problem), field_(std::move(field)),
      problem_(problem) {}

RecordError RecordError::Within(std::string_view outer) const {
    std::string path(outer);
    if (!field_.empty()) {
        if (field_.front() != '[') {
            path += '.';
        }
        path += field_;
    }
    return RecordError(std::move(path), problem_);
}

FieldReader::FieldReader(const nlohmann::json& object) : object_(object) {
    if (!object_.is_object()) {
        RecordDetail::Fail("expected an object, found " + RecordDetail::KindOf(object_));
    }
}

void FieldReader::Finish(std::span<const std::string_view> names) const {
    if (seen_ == object_.size()) {
        return;
    }
    for (const auto& [key, value] : object_.items()) {
        if (std::find(names.begin(), names.end(), key) == names.end()) {
            throw RecordError(key, "no such field");
        }
    }
}

namespace RecordDetail {

double FloatForText(float value) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument("NaN and infinities have no record form");
    }
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    double result = 0.0;
    std::from_chars(buffer.data(), written.ptr, result);
    return result;
}

void Fail(const std::string& problem) {
    throw RecordError("", problem);
}

std::string KindOf(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::boolean:
        return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return "an integer";
    case nlohmann::json::value_t::number_float:
        return "a number";
    case nlohmann::json::value_t::null:
        return "null";
    default:
        return "a value that is not JSON";
    }
}

} // namespace RecordDetail

} // namespace Engine
