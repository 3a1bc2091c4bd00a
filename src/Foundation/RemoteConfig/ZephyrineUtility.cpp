/*
 * Translates configuration values between the JSON a bound field reads, the StoredValue kept in
 * the cache, and text for the log. ExtractValue goes from field to stored value and FieldValue
 * goes back, matching on the stored kind. Failure shows in two ways: ExtractValue and
 * NarrowToFloat throw ZephyrineError, while FieldValue returns none. ToJson walks nested values
 * recursively, and the text functions fall back on it for kinds without a plain text form. None of
 * the functions keeps state between calls.
 */
#include "Foundation/RemoteConfig/ZephyrineUtility.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::RemoteConfig {

namespace {

using Json = nlohmann::json;

// Null, text and fractions such as 1.5 throw, and so does 2147483648, one past the 32-bit range.
std::int32_t EnumNumber(const Json& value) {
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= INT32_MIN && number <= INT32_MAX) {
            return static_cast<std::int32_t>(number);
        }
    }
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX)) {
        return static_cast<std::int32_t>(value.get<std::uint64_t>());
    }
    throw ZephyrineError("the enumeration field does not hold a 32-bit number");
}

} // namespace

std::string ZephyrineUtility::GetCacheId(std::string_view key, std::string_view assetName, std::string_view fieldName) {
    // A blank key counts as no key: with the asset "GameConfig" and the field "speed", the id
    // becomes "GameConfig_speed". A usable key is returned as it is, without trimming.
    if (!key.empty() && !Utilities::IsBlank(key)) {
        return std::string(key);
    }
    return std::string(assetName) + "_" + std::string(fieldName);
}

StoredValue ZephyrineUtility::ExtractValue(const BoundRemoteField& field, Parser parser) {
    // A field without a reader is treated as null, which becomes an empty string for a String
    // field and an error for an Enumeration or Boolean one.
    const Json value = field.read ? field.read() : Json();
    try {
        // Enumerations are tested before the parser, so they are stored as an Int32 even when the
        // marker asks for JSON. FieldValue relies on that, since it looks for an Int32 first.
        if (field.valueType == RemoteValueType::Enumeration) {
            return StoredValue(EnumNumber(value));
        }
        if (parser == Parser::JSON) {
            // The stored value is JSON text here, so a String field holding abc is kept with its
            // quotes.
            return StoredValue(value.dump());
        }
        switch (field.valueType) {
        case RemoteValueType::Boolean:
            return StoredValue(value.get<bool>());
        case RemoteValueType::Int32:
            return StoredValue(value.get<std::int32_t>());
        case RemoteValueType::Int64:
            return StoredValue(value.get<std::int64_t>());
        case RemoteValueType::Float:
            return StoredValue(value.get<float>());
        case RemoteValueType::Double:
            return StoredValue(value.get<double>());
        case RemoteValueType::String:
            return StoredValue(value.is_string() ? value.get<std::string>() : std::string());
        case RemoteValueType::Enumeration:
        case RemoteValueType::Composite:
            break;
        }
        // A composite value without the JSON parser has no form of its own in the cache.
        return StoredValue(value.dump());
    } catch (const Json::exception&) {
        // The library's error is replaced by one that names the field and leaves out its value.
        throw ZephyrineError("the field " + field.fieldName + " cannot be read as its declared type");
    }
}

// The stored kind must match the field's type exactly: an Int64 holding 5 gives none for an Int32
// field, although 5 would fit. None means the value does not suit the field, which differs from a
// result holding an empty string.
std::optional<Json> ZephyrineUtility::FieldValue(const StoredValue& value, RemoteValueType type, bool anyIntegerWidth) {
    switch (type) {
    case RemoteValueType::Boolean:
        if (const auto* b = value.TryGet<bool>()) {
            return Json(*b);
        }
        return std::nullopt;
    case RemoteValueType::Int32:
        if (const auto* n = value.TryGet<std::int32_t>()) {
            return Json(*n);
        }
        return std::nullopt;
    case RemoteValueType::Int64:
        if (const auto* n = value.TryGet<std::int64_t>()) {
            return Json(*n);
        }
        return std::nullopt;
    case RemoteValueType::Float:
        if (const auto* f = value.TryGet<float>()) {
            return Json(*f);
        }
        return std::nullopt;
    case RemoteValueType::Double:
        if (const auto* d = value.TryGet<double>()) {
            return Json(*d);
        }
        return std::nullopt;
    case RemoteValueType::String:
        // A stored null is accepted as empty text for String fields; the other types give none for
        // it.
        if (value.IsNull()) {
            return Json(std::string());
        }
        if (const auto* s = value.TryGet<std::string>()) {
            return Json(*s);
        }
        return std::nullopt;
    case RemoteValueType::Enumeration:
        if (const auto* n = value.TryGet<std::int32_t>()) {
            return Json(*n);
        }
        // Only enumerations may widen: an Int64 holding 5 gives 5 with anyIntegerWidth set and
        // none without it. The wider number is handed on at its full width.
        if (!anyIntegerWidth) {
            return std::nullopt;
        }
        if (const auto* n = value.TryGet<std::int64_t>()) {
            return Json(*n);
        }
        if (const auto* n = value.TryGet<std::uint64_t>()) {
            return Json(*n);
        }
        return std::nullopt;
    case RemoteValueType::Composite:
        break;
    }
    return std::nullopt;
}

float ZephyrineUtility::NarrowToFloat(double value) {
    // The check runs in double, before the cast, because casting a number beyond float's range is
    // undefined behaviour. So 1e39 throws, as do NaN and the infinities, while 0.1 passes and is
    // rounded to a nearby float.
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        throw ZephyrineError("the remote number does not fit a float");
    }
    return static_cast<float>(value);
}

// Each case dereferences TryGet without a null check, so the type asked for must be the one its
// Kind stands for. A new kind needs its own case, or it ends as JSON null.
Json ZephyrineUtility::ToJson(const StoredValue& value) {
    switch (value.Kind()) {
    case ValueKind::Null:
        return Json();
    case ValueKind::Boolean:
        return Json(*value.TryGet<bool>());
    case ValueKind::Int32:
        return Json(*value.TryGet<std::int32_t>());
    case ValueKind::Int64:
        return Json(*value.TryGet<std::int64_t>());
    case ValueKind::UInt64:
        return Json(*value.TryGet<std::uint64_t>());
    case ValueKind::Single:
        return Json(*value.TryGet<float>());
    case ValueKind::Double:
        return Json(*value.TryGet<double>());
    case ValueKind::String:
        return Json(*value.TryGet<std::string>());
    case ValueKind::Array: {
        Json list = Json::array();
        for (const StoredValue& item : value.TryGet<StoredArray>()->Items()) {
            list.push_back(ToJson(item));
        }
        return list;
    }
    case ValueKind::Map: {
        Json object = Json::object();
        // The JSON object sorts its keys, so dumped text follows key order whatever the order of
        // the stored map.
        for (const auto& entry : *value.TryGet<StoredMap>()) {
            object[entry.first] = ToJson(entry.second);
        }
        return object;
    }
    // Dates and time spans are reduced to their tick counts, so the JSON no longer tells them
    // apart from ordinary integers.
    case ValueKind::DateTime:
        return Json(value.TryGet<StoredDateTime>()->ticks);
    case ValueKind::TimeSpan:
        return Json(value.TryGet<StoredTimeSpan>()->ticks);
    // Members are written by position, without names, so their order carries the meaning.
    case ValueKind::Record: {
        Json members = Json::array();
        for (const StoredValue& member : value.TryGet<StoredRecord>()->Members()) {
            members.push_back(ToJson(member));
        }
        return members;
    }
    }
    return Json();
}

// Null gives empty text and a string comes out without quotes, while arrays, maps, records, dates
// and time spans take their JSON form.
std::string ZephyrineUtility::ValueText(const StoredValue& value) {
    switch (value.Kind()) {
    case ValueKind::Null:
        return {};
    case ValueKind::Boolean:
        return Utilities::Format("{0}", *value.TryGet<bool>());
    case ValueKind::Int32:
        return Utilities::Format("{0}", *value.TryGet<std::int32_t>());
    case ValueKind::Int64:
        return Utilities::Format("{0}", *value.TryGet<std::int64_t>());
    case ValueKind::UInt64:
        return Utilities::Format("{0}", *value.TryGet<std::uint64_t>());
    case ValueKind::Single:
        return Utilities::Format("{0}", *value.TryGet<float>());
    case ValueKind::Double:
        return Utilities::Format("{0}", *value.TryGet<double>());
    case ValueKind::String:
        return *value.TryGet<std::string>();
    default:
        return ToJson(value).dump();
    }
}

// A secret gives the same text whatever it holds, even null, so the log does not show whether it
// is set.
std::string ZephyrineUtility::ValueText(const StoredValue& value, bool sensitive) {
    return sensitive ? std::string(Redacted) : ValueText(value);
}

std::string ZephyrineUtility::EntryLine(const std::string& key, const StoredValue& value, bool sensitive) {
    // Secrets are handled before the value is looked at; the key still appears. Otherwise an Int32
    // of 3 under "lives" gives "lives = 3", and an array of 1 and 2 gives "lives = [1,2]".
    if (sensitive) {
        return key + " = " + std::string(Redacted);
    }
    if (value.Kind() == ValueKind::String) {
        return key + " = " + *value.TryGet<std::string>();
    }
    if (IsPrimitive(value.Kind())) {
        return key + " = " + ValueText(value);
    }
    return key + " = " + ToJson(value).dump();
}

} // namespace QuillmereGames::RemoteConfig
