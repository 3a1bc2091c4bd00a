#include "Foundation/Modules/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

namespace QuillmereGames::Utilities {

namespace {

// Bounds on what a format may ask for, so that a text from data cannot make a huge string.
constexpr int MaxPrecision = 99;
constexpr int MaxAlignment = 4096;

// Shortest round-trip digits of a floating-point value, as (negative, digits, exponent) with the
// value equal to 0.d1d2... times ten to the (exponent + 1).
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

template <class F>
Decimal ShortestDecimal(F value) {
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    Decimal decimal;
    if (!text.empty() && text.front() == '-') {
        decimal.negative = true;
        text.remove_prefix(1);
    }
    auto e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') {
            decimal.digits.push_back(c);
        }
    }
    if (e != std::string_view::npos) {
        auto exponentText = text.substr(e + 1);
        if (!exponentText.empty() && exponentText.front() == '+') {
            exponentText.remove_prefix(1);
        }
        std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), decimal.exponent);
    }
    // "1.5e+00" gives digits "15"; trailing zeros carry no information.
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
    }
    return decimal;
}

template <class F>
std::string ShortestText(F value, int scientificFrom) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    auto decimal = ShortestDecimal(value);
    std::string out = decimal.negative ? "-" : "";
    const auto& digits = decimal.digits;
    const int exponent = decimal.exponent;
    if (exponent >= scientificFrom || exponent < -4) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += exponent < 0 ? "E-" : "E+";
        auto magnitude = std::to_string(std::abs(exponent));
        if (magnitude.size() < 2) {
            out += '0';
        }
        out += magnitude;
        return out;
    }
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
        out += digits;
        out.append(whole - digits.size(), '0');
    } else {
        out += digits.substr(0, whole);
        out += '.';
        out += digits.substr(whole);
    }
    return out;
}

std::string Group(std::string_view integerDigits) {
    std::string out;
    const auto count = integerDigits.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0) {
            out += ',';
        }
        out += integerDigits[i];
    }
    return out;
}

// The digits of a (non-negative) decimal with exactly `decimals` decimals, rounded half away from
// zero on the shortest round-trip form, so that a value reads as it was written (2.5 gives 3).
std::string FixedDigits(const Decimal& decimal, int decimals) {
    const auto& digits = decimal.digits;
    const int exponent = decimal.exponent;
    std::string integer;
    std::string fraction;
    if (exponent >= 0) {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        integer = digits.substr(0, std::min(whole, digits.size()));
        if (integer.size() < whole) {
            integer.append(whole - integer.size(), '0');
        }
        fraction = digits.size() > whole ? digits.substr(whole) : std::string();
    } else {
        integer = "0";
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    const auto keep = static_cast<std::size_t>(decimals);
    if (fraction.size() <= keep) {
        fraction.append(keep - fraction.size(), '0');
    } else {
        const bool up = fraction[keep] >= '5';
        fraction.resize(keep);
        if (up) {
            auto all = integer + fraction;
            auto i = all.size();
            while (i > 0) {
                --i;
                if (all[i] == '9') {
                    all[i] = '0';
                    continue;
                }
                ++all[i];
                break;
            }
            if (i == 0 && all[0] == '0') {
                all.insert(all.begin(), '1');
            }
            integer = all.substr(0, all.size() - keep);
            fraction = all.substr(all.size() - keep);
        }
    }
    return keep > 0 ? integer + "." + fraction : integer;
}

template <class F>
std::string FixedText(F magnitude, int decimals, bool grouped) {
    auto text = FixedDigits(ShortestDecimal(magnitude), decimals);
    if (!grouped) {
        return text;
    }
    auto point = text.find('.');
    auto integer = text.substr(0, point);
    return Group(integer) + (point == std::string::npos ? std::string() : text.substr(point));
}

bool IsZeroText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '.' || c == ','; });
}

struct Spec {
    char letter = 0;
    int precision = -1;
    bool valid = false;
};

// A standard format: one letter and an optional precision ("D2", "N", "F3").
Spec ParseStandard(std::string_view format) {
    Spec spec;
    if (format.empty() || !std::isalpha(static_cast<unsigned char>(format.front()))) {
        return spec;
    }
    spec.letter = format.front();
    auto rest = format.substr(1);
    if (!rest.empty()) {
        if (rest.size() > 2 || !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return spec;
        }
        spec.precision = std::min(std::atoi(std::string(rest).c_str()), MaxPrecision);
    }
    spec.valid = true;
    return spec;
}

// A pattern of 0, #, "," and "." ("#,0", "0.00", "0.##").
template <class F>
std::optional<std::string> PatternText(F value, std::string_view pattern) {
    if (pattern.empty() || pattern.find_first_not_of("0#,.") != std::string_view::npos ||
        std::count(pattern.begin(), pattern.end(), '.') > 1) {
        return std::nullopt;
    }
    auto point = pattern.find('.');
    auto integerPattern = pattern.substr(0, point);
    auto fractionPattern = point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
    const bool grouped = integerPattern.find(',') != std::string_view::npos;
    const auto minInteger = static_cast<std::size_t>(std::count(integerPattern.begin(), integerPattern.end(), '0'));
    const auto minFraction = static_cast<int>(std::count(fractionPattern.begin(), fractionPattern.end(), '0'));
    const auto maxFraction = std::min(
        MaxPrecision, minFraction + static_cast<int>(std::count(fractionPattern.begin(), fractionPattern.end(), '#')));
    auto text = FixedDigits(ShortestDecimal(std::fabs(value)), maxFraction);
    auto dot = text.find('.');
    std::string integer = text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    while (static_cast<int>(fraction.size()) > minFraction && fraction.back() == '0') {
        fraction.pop_back();
    }
    if (integer == "0" && minInteger == 0) {
        integer.clear();
    }
    if (integer.size() < minInteger) {
        integer.insert(0, minInteger - integer.size(), '0');
    }
    std::string out = grouped ? Group(integer) : integer;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    if (value < 0 && !IsZeroText(out)) {
        out.insert(0, "-");
    }
    return out;
}

std::string SignedText(bool negative, std::string magnitude) {
    return negative && !IsZeroText(magnitude) ? "-" + magnitude : magnitude;
}

std::string IntegerText(long long value, bool isUnsigned, unsigned long long unsignedValue, std::string_view format) {
    const bool negative = !isUnsigned && value < 0;
    const unsigned long long magnitude =
        isUnsigned ? unsignedValue : (negative ? 0ULL - static_cast<unsigned long long>(value) : value);
    const auto plain = std::to_string(magnitude);
    if (format.empty()) {
        return SignedText(negative, plain);
    }
    auto spec = ParseStandard(format);
    if (!spec.valid) {
        auto asDouble = isUnsigned ? static_cast<double>(unsignedValue) : static_cast<double>(value);
        return PatternText(asDouble, format).value_or(SignedText(negative, plain));
    }
    switch (spec.letter) {
    case 'D':
    case 'd': {
        auto digits = plain;
        if (spec.precision > 0 && digits.size() < static_cast<std::size_t>(spec.precision)) {
            digits.insert(0, static_cast<std::size_t>(spec.precision) - digits.size(), '0');
        }
        return negative ? "-" + digits : digits;
    }
    case 'X':
    case 'x': {
        auto bits = isUnsigned ? unsignedValue : static_cast<unsigned long long>(value);
        auto digits = spec.letter == 'X' ? fmt::format("{:X}", bits) : fmt::format("{:x}", bits);
        if (spec.precision > 0 && digits.size() < static_cast<std::size_t>(spec.precision)) {
            digits.insert(0, static_cast<std::size_t>(spec.precision) - digits.size(), '0');
        }
        return digits;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
        const bool grouped = spec.letter == 'N' || spec.letter == 'n';
        auto decimals = spec.precision < 0 ? 2 : spec.precision;
        auto whole = grouped ? Group(plain) : plain;
        if (decimals > 0) {
            whole += '.';
            whole.append(static_cast<std::size_t>(decimals), '0');
        }
        return SignedText(negative, whole);
    }
    default:
        return SignedText(negative, plain);
    }
}

template <class F>
std::string FloatingText(F value, std::string_view format, int scientificFrom) {
    const auto shortest = [&] { return ShortestText(value, scientificFrom); };
    if (format.empty() || std::isnan(value) || std::isinf(value)) {
        return shortest();
    }
    auto spec = ParseStandard(format);
    if (!spec.valid) {
        return PatternText(value, format).value_or(shortest());
    }
    switch (spec.letter) {
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
        auto decimals = spec.precision < 0 ? 2 : spec.precision;
        const bool grouped = spec.letter == 'N' || spec.letter == 'n';
        return SignedText(value < 0, FixedText(std::fabs(value), decimals, grouped));
    }
    default:
        return shortest();
    }
}

std::string Align(std::string text, int alignment) {
    const auto width = static_cast<std::size_t>(std::min(std::abs(alignment), MaxAlignment));
    if (text.size() >= width) {
        return text;
    }
    if (alignment < 0) {
        text.append(width - text.size(), ' ');
    } else {
        text.insert(0, width - text.size(), ' ');
    }
    return text;
}

} // namespace

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string_view BoolText(bool value) {
    return value ? "True" : "False";
}

std::string DoubleText(double value) {
    return ShortestText(value, 15);
}

std::string FloatText(float value) {
    return ShortestText(value, 7);
}

std::string FormatArg::Text(std::string_view format) const {
    struct Visitor {
        std::string_view format;
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(long long value) const { return IntegerText(value, false, 0, format); }
        std::string operator()(unsigned long long value) const { return IntegerText(0, true, value, format); }
        std::string operator()(double value) const { return FloatingText(value, format, 15); }
        std::string operator()(float value) const { return FloatingText(value, format, 7); }
        std::string operator()(bool value) const { return std::string(BoolText(value)); }
        std::string operator()(char value) const { return std::string(1, value); }
        std::string operator()(std::string_view value) const { return std::string(value); }
        std::string operator()(const Custom& value) const { return value.text(value.object, format); }
    };
    return std::visit(Visitor{format}, value_);
}

namespace {

// `unfilled` counts the braces that open no placeholder these values can fill.
std::string FormatCounting(std::string_view format, std::span<const FormatArg> args, std::size_t& unfilled) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    const auto size = format.size();
    std::size_t i = 0;
    const auto skipBlanks = [&](std::size_t& at) {
        while (at < size && format[at] == ' ') {
            ++at;
        }
    };
    while (i < size) {
        const char c = format[i];
        if (c == '}') {
            // "}}" is one literal brace; a lone one is kept as it is.
            out += '}';
            i += (i + 1 < size && format[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < size && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // A placeholder: {index[,alignment][:format]}.
        std::size_t at = i + 1;
        std::size_t index = 0;
        std::size_t indexDigits = 0;
        while (at < size && format[at] >= '0' && format[at] <= '9' && indexDigits < 6) {
            index = index * 10 + static_cast<std::size_t>(format[at] - '0');
            ++at;
            ++indexDigits;
        }
        bool ok = indexDigits > 0;
        skipBlanks(at);
        int alignment = 0;
        if (ok && at < size && format[at] == ',') {
            ++at;
            skipBlanks(at);
            bool negative = false;
            if (at < size && format[at] == '-') {
                negative = true;
                ++at;
            }
            int digits = 0;
            while (at < size && format[at] >= '0' && format[at] <= '9' && digits < 6) {
                alignment = alignment * 10 + (format[at] - '0');
                ++at;
                ++digits;
            }
            ok = digits > 0;
            alignment = negative ? -alignment : alignment;
            skipBlanks(at);
        }
        std::string_view itemFormat;
        if (ok && at < size && format[at] == ':') {
            auto start = ++at;
            while (at < size && format[at] != '}' && format[at] != '{') {
                ++at;
            }
            itemFormat = format.substr(start, at - start);
        }
        ok = ok && at < size && format[at] == '}' && index < args.size();
        if (!ok) {
            // Not a placeholder this text can fill: keep the brace and go on.
            ++unfilled;
            out += '{';
            ++i;
            continue;
        }
        out += Align(args[index].Text(itemFormat), alignment);
        i = at + 1;
    }
    return out;
}

} // namespace

std::string Format(std::string_view format, std::span<const FormatArg> args) {
    std::size_t unfilled = 0;
    return FormatCounting(format, args, unfilled);
}

std::optional<std::string> TryFormat(std::string_view format, std::span<const FormatArg> args) {
    std::size_t unfilled = 0;
    std::string out = FormatCounting(format, args, unfilled);
    if (unfilled != 0) {
        return std::nullopt;
    }
    return out;
}

} // namespace QuillmereGames::Utilities
