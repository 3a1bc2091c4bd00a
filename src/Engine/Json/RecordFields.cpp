/*
 * Holds the strict checks and the error paths behind the record templates. A problem is first
 * raised without a place, or with only the innermost one, and each enclosing reader adds its own
 * name through Within as the exception passes outward. FieldReader counts the members that fields
 * take, and Finish uses that count to detect members nobody asked for.
 */
#include "Engine/Json/RecordFields.h"

#include "Engine/Json/CanonicalJson.h"

#include <algorithm>
#include <array>

namespace Engine {

// The base class is initialised first, so the message is built from `field` before it is moved
// away.
RecordError::RecordError(std::string field, const std::string& problem)
    : std::runtime_error(field.empty() ? problem : field + ": " + problem), field_(std::move(field)),
      problem_(problem) {}

// "[2]" within "points" gives "points[2]", and that within "path" gives "path.points[2]"; an empty
// field gives just the outer name.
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

// Only a reference is kept, so the JSON object must outlive the reader.
FieldReader::FieldReader(const nlohmann::json& object) : object_(object) {
    if (!object_.is_object()) {
        RecordDetail::Fail("expected an object, found " + RecordDetail::KindOf(object_));
    }
}

void FieldReader::Finish(std::span<const std::string_view> names) const {
    // Equal counts mean every member was taken, provided a record lists each name once; the search
    // by name runs only on a mismatch.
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
    return CanonicalJson::FloatValue(value);
}

void ReadCurve(const nlohmann::json& json, AnimationCurve& curve) {
    if (!json.is_object()) {
        Fail("expected a curve, found " + KindOf(json));
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "keys" && key != "preWrapMode" && key != "postWrapMode") {
            throw RecordError(key, "no such member of a curve");
        }
    }
    from_json(json, curve);
    // The curve is written back so that what was understood can be compared with what was
    // authored.
    nlohmann::json written;
    to_json(written, curve);
    // If three keys are given and the curve holds two, one was dropped, and the record is refused.
    // Absent keys are accepted.
    if (const auto keys = json.find("keys");
        keys != json.end() && (!keys->is_array() || keys->size() != curve.Length())) {
        throw RecordError(
            "keys", "every key is [time, value, inTangent, outTangent] of finite numbers, each at a time of its own");
    }
    for (const char* wrap : {"preWrapMode", "postWrapMode"}) {
        // A mode the curve did not take over differs from the one written back.
        if (const auto mode = json.find(wrap); mode != json.end() && *mode != written[wrap]) {
            throw RecordError(wrap, "expected \"Clamp\", \"Loop\" or \"PingPong\"");
        }
    }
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
