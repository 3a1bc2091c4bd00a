#pragma once
// How values become text in the system's log lines, keys and interface texts, in one place.
//
// - Booleans are "True" and "False".
// - Doubles and floats are written in their shortest round-trip decimal form ("0.1", "2.5",
//   "1E+15", "1E-05"; "NaN", "Infinity", "-Infinity").
// - Enumerations are written by name through an explicit name table. An enumeration gets one by
//   declaring, next to it, a constexpr function found by argument-dependent lookup:
//       constexpr auto EnumNameTable(LogLevel) {
//           return std::to_array<Utilities::EnumEntry<LogLevel>>({{LogLevel::Debug, "Debug"}, ...});
//       }
//   A value without a name is written as its number.
// - Types with a ToString() member are written through it; exceptions by what().
//
// Format() fills numbered placeholders: "{0}", "{1,-8}" (alignment), "{0:D2}" (format);
// "{{" and "}}" are literal braces. Numeric formats: D<n> (integers, zero-padded), F<n> (fixed),
// N<n> (fixed with thousands separators), X<n>/x<n> (hexadecimal integers), G and R (default
// text), and simple patterns of 0, #, "," and "." ("#,0", "0.00"); fixed decimals round half away
// from zero on the shortest form (2.5 gives "3"). It never throws: a placeholder it cannot fill
// stays in the text as written.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace QuillmereGames::Utilities {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    {EnumNameTable(value)};
};

/// The value's name, or its number when the table has no name for it.
template <NamedEnum E>
std::string EnumName(E value) {
    for (const auto& entry : EnumNameTable(E{})) {
        if (entry.value == value) {
            return std::string(entry.name);
        }
    }
    using Underlying = std::underlying_type_t<E>;
    if constexpr (std::is_signed_v<Underlying>) {
        return std::to_string(static_cast<long long>(static_cast<Underlying>(value)));
    } else {
        return std::to_string(static_cast<unsigned long long>(static_cast<Underlying>(value)));
    }
}

/// The value of a name (exact, case-sensitive); none for an unknown name.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& entry : EnumNameTable(E{})) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

/// True for an empty text and for one of spaces, tabs and line breaks only.
bool IsBlank(std::string_view text);

std::string_view BoolText(bool value);
std::string DoubleText(double value);
std::string FloatText(float value);

template <class T>
concept HasToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

/// Integers other than bool and char, which are written as text.
template <class I>
concept PlainInteger = std::integral<I> && !std::same_as<I, bool> && !std::same_as<I, char>;

/// Objects written through their ToString(); exceptions are written by what() instead.
template <class T>
concept TextObject = HasToString<T> && !std::derived_from<T, std::exception>;

/// One value to be written into a text. It refers to the caller's value without copying it, so it
/// is a parameter type only: build it in the call, never keep it.
class FormatArg {
public:
    /// Writes as the empty text.
    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool value) : value_(value) {}
    FormatArg(char value) : value_(value) {}
    template <PlainInteger I>
    FormatArg(I value) {
        if constexpr (std::is_signed_v<I>) {
            value_ = static_cast<long long>(value);
        } else {
            value_ = static_cast<unsigned long long>(value);
        }
    }
    FormatArg(double value) : value_(value) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(const char* text) {
        if (text != nullptr) {
            value_ = std::string_view(text);
        }
    }
    FormatArg(std::string_view text) : value_(text) {}
    FormatArg(const std::string& text) : value_(std::string_view(text)) {}
    FormatArg(const std::exception& error) : value_(std::string_view(error.what())) {}
    template <NamedEnum E>
    FormatArg(const E& value) : value_(Custom{&value, &EnumText<E>}) {}
    template <TextObject T>
    FormatArg(const T& value) : value_(Custom{&value, &ObjectText<T>}) {}
    template <class T>
    FormatArg(const std::optional<T>& value) : value_(Custom{&value, &OptionalText<T>}) {}

    /// The text of the value under a format ("" is the default text).
    std::string Text(std::string_view format = {}) const;
    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }

private:
    struct Custom {
        const void* object;
        std::string (*text)(const void* object, std::string_view format);
    };

    template <class E>
    static std::string EnumText(const void* object, std::string_view) {
        return EnumName(*static_cast<const E*>(object));
    }
    template <class T>
    static std::string ObjectText(const void* object, std::string_view) {
        return std::string(static_cast<const T*>(object)->ToString());
    }
    template <class T>
    static std::string OptionalText(const void* object, std::string_view format) {
        const auto& optional = *static_cast<const std::optional<T>*>(object);
        return optional ? FormatArg(*optional).Text(format) : std::string();
    }

    std::variant<std::monostate, long long, unsigned long long, double, float, bool, char, std::string_view, Custom>
        value_;
};

/// The text of one value ("True", "0.1", an enumeration's name ...).
inline std::string ToText(const FormatArg& value) {
    return value.Text();
}

/// Composite formatting with numbered placeholders; see the top of this file.
std::string Format(std::string_view format, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
    return Format(format, std::span<const FormatArg>(list));
}

/// As Format, but none when a brace opens no placeholder the values can fill (an index beyond
/// them, a malformed placeholder, a lone "{"): for texts that must come out whole.
std::optional<std::string> TryFormat(std::string_view format, std::span<const FormatArg> args);

template <class... A>
std::optional<std::string> TryFormat(std::string_view format, const A&... args) {
    const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
    return TryFormat(format, std::span<const FormatArg>(list));
}

} // namespace QuillmereGames::Utilities
