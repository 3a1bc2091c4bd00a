#pragma once
// Reading and writing records whose fields are listed once. A record type lists its fields, in its
// declaration order, in a static member template
//
//     template <class Self, class Visit> static void Fields(Self& self, Visit& visit) {
//         visit("LevelId", self.LevelId);
//         ...
//     }
//
// and ReadRecord / WriteRecord do the rest. The JSON form is an object with one member per field
// under the field's name. Reading is strict, because records are authored content checked before
// it ships: a member the record does not have, a value of the wrong kind or out of the field's
// range fails with a RecordError that names the field (nested as "trophy.cardType" and
// "verticalClamps[1]"); a member that is absent leaves the field at the value a new record has.
// Writing gives every field, so a record written and read again is the same record, and its
// canonical text (CanonicalJson) the same bytes.
//
// Field kinds: bool, 32-bit int, unsigned 64-bit int, float, double, string, glm::vec2/vec3/vec4
// (arrays of numbers), Color ([r, g, b, a]), AnimationCurve, enumerations with EnumNames (by value
// name), records with Fields, std::vector of any of these, std::map from strings to any of these
// (objects), and the asset references of AssetReference.h (strings). Floats are written with their
// own shortest digits (0.3f as 0.3), so that authored text that reads into a float writes back as
// it was.

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "Engine/Animation/AnimationCurve.h"
#include "Engine/Json/AssetReference.h"
#include "Engine/Json/EnumNames.h"
#include "Engine/Math/Color.h"

namespace Engine {

/// A field of a record that could not be read; Field() is its path inside the record.
class RecordError : public std::runtime_error {
public:
    RecordError(std::string field, const std::string& problem);
    const std::string& Field() const { return field_; }
    const std::string& Problem() const { return problem_; }
    /// The same error one level further out: `outer` + "." + field (or `outer` + "[i]").
    RecordError Within(std::string_view outer) const;

private:
    std::string field_;
    std::string problem_;
};

namespace RecordDetail {

struct Probe {
    template <class T>
    void operator()(std::string_view, T&) {}
};

} // namespace RecordDetail

template <class T>
concept FieldRecord = requires(T& record, RecordDetail::Probe& probe) {
    T::Fields(record, probe);
};

namespace RecordDetail {

template <class T>
concept StringMap = std::is_same_v<T, std::map<std::string, typename T::mapped_type>>;

/// The double whose shortest digits are those of `value` (0.3f -> 0.3).
double FloatForText(float value);
[[noreturn]] void Fail(const std::string& problem);
std::string KindOf(const nlohmann::json& value);
/// The curve's own reader skips what it cannot use; a record refuses it instead.
void ReadCurve(const nlohmann::json& json, AnimationCurve& curve);

template <class T>
void ReadValue(const nlohmann::json& json, T& field);
template <class T>
nlohmann::json WriteValue(const T& field);

inline float ReadFloat(const nlohmann::json& json) {
    if (!json.is_number()) {
        Fail("expected a number, found " + KindOf(json));
    }
    const double value = json.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        Fail("the number is out of range");
    }
    return static_cast<float>(value);
}

template <int N>
void ReadFloats(const nlohmann::json& json, float* out) {
    if (!json.is_array() || json.size() != static_cast<std::size_t>(N)) {
        Fail("expected an array of " + std::to_string(N) + " numbers, found " + KindOf(json));
    }
    for (int i = 0; i < N; ++i) {
        try {
            out[i] = ReadFloat(json[static_cast<std::size_t>(i)]);
        } catch (const RecordError& error) {
            throw error.Within("[" + std::to_string(i) + "]");
        }
    }
}

template <int N>
nlohmann::json WriteFloats(const float* values) {
    nlohmann::json array = nlohmann::json::array();
    for (int i = 0; i < N; ++i) {
        array.push_back(FloatForText(values[i]));
    }
    return array;
}

} // namespace RecordDetail

/// Reads the members of one JSON object into the fields a record names.
class FieldReader {
public:
    explicit FieldReader(const nlohmann::json& object);

    template <class T>
    void operator()(std::string_view name, T& field) {
        const auto it = object_.find(std::string(name));
        if (it == object_.end()) {
            return;
        }
        ++seen_;
        try {
            RecordDetail::ReadValue(*it, field);
        } catch (const RecordError& error) {
            throw error.Within(name);
        } catch (const std::exception& error) {
            throw RecordError(std::string(name), error.what());
        }
    }

    /// Throws for the first member that no field took.
    void Finish(std::span<const std::string_view> names) const;

private:
    const nlohmann::json& object_;
    std::size_t seen_ = 0;
};

/// Collects the fields' names, for Finish.
struct FieldNames {
    std::vector<std::string_view> names;
    template <class T>
    void operator()(std::string_view name, const T&) {
        names.push_back(name);
    }
};

class FieldWriter {
public:
    template <class T>
    void operator()(std::string_view name, const T& field) {
        object[std::string(name)] = RecordDetail::WriteValue(field);
    }
    nlohmann::json object = nlohmann::json::object();
};

/// Reads `json` into `record`, which starts as a new record. Throws RecordError.
template <FieldRecord R>
void ReadRecord(const nlohmann::json& json, R& record) {
    record = R{};
    FieldReader reader(json);
    R::Fields(record, reader);
    FieldNames names;
    R::Fields(std::as_const(record), names);
    reader.Finish(names.names);
}

template <FieldRecord R>
R ReadRecord(const nlohmann::json& json) {
    R record;
    ReadRecord(json, record);
    return record;
}

template <FieldRecord R>
nlohmann::json WriteRecord(const R& record) {
    FieldWriter writer;
    R::Fields(record, writer);
    return std::move(writer.object);
}

namespace RecordDetail {

template <class T>
void ReadValue(const nlohmann::json& json, T& field) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            Fail("expected true or false, found " + KindOf(json));
        }
        field = json.get<bool>();
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        if (!json.is_number_integer()) {
            Fail("expected an integer, found " + KindOf(json));
        }
        if (json.is_number_unsigned() ? json.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()
                                      : (json.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                                         json.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())) {
            Fail("the integer is out of range");
        }
        field = json.get<std::int32_t>();
    } else if constexpr (std::is_same_v<T, std::uint64_t>) {
        if (!json.is_number_integer() || (!json.is_number_unsigned() && json.get<std::int64_t>() < 0)) {
            Fail("expected an unsigned integer, found " + KindOf(json));
        }
        field = json.get<std::uint64_t>();
    } else if constexpr (std::is_same_v<T, float>) {
        field = ReadFloat(json);
    } else if constexpr (std::is_same_v<T, double>) {
        if (!json.is_number()) {
            Fail("expected a number, found " + KindOf(json));
        }
        field = json.get<double>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            Fail("expected a string, found " + KindOf(json));
        }
        field = json.get<std::string>();
    } else if constexpr (std::is_same_v<T, ResourcePath>) {
        ReadValue(json, field.path);
    } else if constexpr (std::is_same_v<T, AssetAddress>) {
        ReadValue(json, field.address);
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>) {
        ReadFloats<T::length()>(json, &field.x);
    } else if constexpr (std::is_same_v<T, Color>) {
        ReadFloats<4>(json, &field.r);
    } else if constexpr (std::is_same_v<T, AnimationCurve>) {
        ReadCurve(json, field);
    } else if constexpr (NamedEnum<T>) {
        if (!json.is_string() || !ParseEnum(json.get_ref<const std::string&>(), field)) {
            Fail("expected a value name, found " +
                 (json.is_string() ? "\"" + json.get<std::string>() + "\"" : KindOf(json)));
        }
    } else if constexpr (FieldRecord<T>) {
        ReadRecord(json, field);
    } else if constexpr (StringMap<T>) {
        if (!json.is_object()) {
            Fail("expected an object, found " + KindOf(json));
        }
        field.clear();
        for (const auto& [key, value] : json.items()) {
            try {
                ReadValue(value, field[key]);
            } catch (const RecordError& error) {
                throw error.Within(key);
            }
        }
    } else {
        static_assert(std::is_same_v<T, std::vector<typename T::value_type>>, "a field kind records cannot hold");
        if (!json.is_array()) {
            Fail("expected an array, found " + KindOf(json));
        }
        field.clear();
        field.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            try {
                ReadValue(json[i], field.emplace_back());
            } catch (const RecordError& error) {
                throw error.Within("[" + std::to_string(i) + "]");
            }
        }
    }
}

template <class T>
nlohmann::json WriteValue(const T& field) {
    if constexpr (std::is_same_v<T, float>) {
        return FloatForText(field);
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> ||
                         std::is_same_v<T, std::uint64_t> || std::is_same_v<T, double> ||
                         std::is_same_v<T, std::string>) {
        return field;
    } else if constexpr (std::is_same_v<T, ResourcePath>) {
        return field.path;
    } else if constexpr (std::is_same_v<T, AssetAddress>) {
        return field.address;
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>) {
        return WriteFloats<T::length()>(&field.x);
    } else if constexpr (std::is_same_v<T, Color>) {
        return WriteFloats<4>(&field.r);
    } else if constexpr (std::is_same_v<T, AnimationCurve>) {
        nlohmann::json json;
        to_json(json, field);
        for (auto& key : json["keys"]) {
            for (auto& number : key) {
                number = FloatForText(number.get<float>());
            }
        }
        return json;
    } else if constexpr (NamedEnum<T>) {
        const auto name = NameOf(field);
        if (name.empty()) {
            throw std::invalid_argument("an enumeration value without a name has no record form");
        }
        return std::string(name);
    } else if constexpr (FieldRecord<T>) {
        return WriteRecord(field);
    } else if constexpr (StringMap<T>) {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, value] : field) {
            object[key] = WriteValue(value);
        }
        return object;
    } else {
        nlohmann::json array = nlohmann::json::array();
        for (const auto& element : field) {
            array.push_back(WriteValue(element));
        }
        return array;
    }
}

} // namespace RecordDetail

} // namespace Engine
