#pragma once
// One value of an analytics event parameter, with the exact type the caller gave it. Back-ends
// judge a value by that type (a vendor may take 64-bit integers, doubles and texts and refuse the
// rest), so nothing is converted on the way in: 7 stays a 32-bit integer, 7u an unsigned one, a
// named enumeration keeps its type and member name.
//
//     EventParameters parameters{{"level_index", std::to_string(level)}, {"used_bullet_count", bullets}};

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "Foundation/Modules/Format.h"
#include "Foundation/Modules/TypeName.h"

namespace QuillmereGames::PellworthModule {

/// The kinds of value, in the order of EventValue's alternatives.
enum class EventValueType : std::int32_t {
    Absent = 0,
    Boolean = 1,
    Character = 2,
    Int8 = 3,
    UInt8 = 4,
    Int16 = 5,
    UInt16 = 6,
    Int32 = 7,
    UInt32 = 8,
    Int64 = 9,
    UInt64 = 10,
    Float = 11,
    Double = 12,
    Text = 13,
    Enumeration = 14,
    Object = 15,
};

constexpr auto EnumNameTable(EventValueType) {
    using Entry = Utilities::EnumEntry<EventValueType>;
    return std::to_array<Entry>({
        {EventValueType::Absent, "Absent"},
        {EventValueType::Boolean, "Boolean"},
        {EventValueType::Character, "Character"},
        {EventValueType::Int8, "Int8"},
        {EventValueType::UInt8, "UInt8"},
        {EventValueType::Int16, "Int16"},
        {EventValueType::UInt16, "UInt16"},
        {EventValueType::Int32, "Int32"},
        {EventValueType::UInt32, "UInt32"},
        {EventValueType::Int64, "Int64"},
        {EventValueType::UInt64, "UInt64"},
        {EventValueType::Float, "Float"},
        {EventValueType::Double, "Double"},
        {EventValueType::Text, "Text"},
        {EventValueType::Enumeration, "Enumeration"},
        {EventValueType::Object, "Object"},
    });
}

/// A member of a named enumeration: its type, its member name and its number.
struct EnumerationValue {
    std::string typeName;
    std::string name;
    std::int64_t number = 0;

    friend bool operator==(const EnumerationValue&, const EnumerationValue&) = default;
};

/// Any other object, by its type name and its text.
struct ObjectValue {
    std::string typeName;
    std::string text;

    friend bool operator==(const ObjectValue&, const ObjectValue&) = default;
};

class EventValue {
public:
    using Storage = std::variant<std::monostate, bool, char, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t,
                                 std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double, std::string,
                                 EnumerationValue, ObjectValue>;

    /// An absent value.
    EventValue() = default;
    EventValue(std::nullptr_t) {}
    EventValue(bool value) : value_(value) {}
    EventValue(char value) : value_(value) {}
    /// Any other integer type, kept at its width and signedness.
    template <Utilities::PlainInteger I>
    EventValue(I value) : value_(Widthwise(value)) {}
    EventValue(float value) : value_(value) {}
    EventValue(double value) : value_(value) {}
    /// A null pointer is an absent value.
    EventValue(const char* text) {
        if (text != nullptr) {
            value_ = std::string(text);
        }
    }
    EventValue(std::string text) : value_(std::move(text)) {}
    EventValue(std::string_view text) : value_(std::string(text)) {}
    template <Utilities::NamedEnum E>
    EventValue(E value)
        : value_(EnumerationValue{Utilities::TypeName<E>(), Utilities::EnumName(value),
                                  static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value))}) {}
    EventValue(EnumerationValue value) : value_(std::move(value)) {}
    EventValue(ObjectValue value) : value_(std::move(value)) {}

    EventValueType Type() const { return static_cast<EventValueType>(value_.index()); }
    bool IsAbsent() const { return Type() == EventValueType::Absent; }
    /// The value when it holds exactly T (one of Storage's alternatives), else null.
    template <class T>
    const T* TryGet() const {
        return std::get_if<T>(&value_);
    }
    const Storage& Value() const { return value_; }

    /// The value's general text: "True"/"False", plain decimal integers, the shortest round-trip
    /// form of floating-point numbers, the text itself, the member name of an enumeration, an
    /// object's text; empty for an absent value.
    std::string ToString() const;

    friend bool operator==(const EventValue&, const EventValue&) = default;

private:
    template <class I>
    static Storage Widthwise(I value) {
        if constexpr (std::is_signed_v<I>) {
            if constexpr (sizeof(I) == 1) {
                return static_cast<std::int8_t>(value);
            } else if constexpr (sizeof(I) == 2) {
                return static_cast<std::int16_t>(value);
            } else if constexpr (sizeof(I) == 4) {
                return static_cast<std::int32_t>(value);
            } else {
                static_assert(sizeof(I) == 8, "integers of up to 64 bits");
                return static_cast<std::int64_t>(value);
            }
        } else {
            if constexpr (sizeof(I) == 1) {
                return static_cast<std::uint8_t>(value);
            } else if constexpr (sizeof(I) == 2) {
                return static_cast<std::uint16_t>(value);
            } else if constexpr (sizeof(I) == 4) {
                return static_cast<std::uint32_t>(value);
            } else {
                static_assert(sizeof(I) == 8, "integers of up to 64 bits");
                return static_cast<std::uint64_t>(value);
            }
        }
    }

    Storage value_;
};

} // namespace QuillmereGames::PellworthModule
