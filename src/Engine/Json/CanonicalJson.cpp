/*
 * Turns a JSON value into one fixed text by walking it recursively and appending every piece to a
 * single string. Write starts the walk at depth 0; containers recurse one level deeper,
 * floating-point numbers go through Number, and keys share the string path with string values.
 * FloatValue stands apart from the walk: a caller applies it before a 32-bit float enters the
 * tree, because the tree holds doubles only. A refusal is thrown out of the middle of the walk, so
 * no partial text is returned.
 */
#include "Engine/Json/CanonicalJson.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

using Json = nlohmann::json;

void Indent(std::string& out, std::size_t depth) {
    out.append(depth * 2, ' ');
}

void WriteString(std::string& out, const std::string& text) {
    // dump() throws type_error on invalid UTF-8; it is translated so that each refusal here has
    // the same exception type.
    try {
        out += Json(text).dump();
    } catch (const Json::type_error&) {
        throw std::invalid_argument("a string that is not UTF-8 has no canonical form");
    }
}

// Recursion is bounded by the depth of the value; values from outside come through JsonReader,
// which refuses deep ones.
void WriteValue(std::string& out, const Json& value, std::size_t depth) {
    switch (value.type()) {
    case Json::value_t::object: {
        if (value.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            // The separator goes before each member but the first, so no comma trails the last
            // one.
            if (!first) {
                out += ",\n";
            }
            first = false;
            Indent(out, depth + 1);
            WriteString(out, key);
            out += ": ";
            WriteValue(out, member, depth + 1);
        }
        out += "\n";
        // The closing brace lines up with the line that opened the object: at depth 1 the members
        // stand at four spaces and the brace at two.
        Indent(out, depth);
        out += "}";
        return;
    }
    case Json::value_t::array: {
        if (value.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        bool first = true;
        for (const Json& element : value) {
            if (!first) {
                out += ",\n";
            }
            first = false;
            Indent(out, depth + 1);
            WriteValue(out, element, depth + 1);
        }
        out += "\n";
        Indent(out, depth);
        out += "]";
        return;
    }
    case Json::value_t::string:
        WriteString(out, value.get_ref<const std::string&>());
        return;
    case Json::value_t::number_float:
        out += CanonicalJson::Number(value.get<double>());
        return;
    case Json::value_t::number_integer:
        out += std::to_string(value.get<std::int64_t>());
        return;
    // Kept apart from the signed case so that values above the int64 maximum, such as
    // 18446744073709551615, do not turn negative.
    case Json::value_t::number_unsigned:
        out += std::to_string(value.get<std::uint64_t>());
        return;
    case Json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    case Json::value_t::null:
    case Json::value_t::discarded:
    case Json::value_t::binary:
        if (value.is_null()) {
            out += "null";
            return;
        }
        throw std::invalid_argument("a value that is not JSON has no canonical form");
    }
}

} // namespace

std::string CanonicalJson::Number(double value) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument("NaN and infinities have no JSON form");
    }
    // The shortest form of a double needs at most 24 characters, so to_chars cannot run out of
    // room here.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), result.ptr);
    // 10000.0 comes out as "10000" and gains ".0"; 100000.0 comes out as "1e+05", already reads as
    // a float and stays.
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

double CanonicalJson::FloatValue(float value) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument("NaN and infinities have no JSON form");
    }
    std::array<char, 32> buffer{};
    // The argument must still be a float here: 0.1f gives "0.1", while widening it first would
    // give "0.10000000149011612".
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    double result = 0.0;
    std::from_chars(buffer.data(), written.ptr, result);
    return result;
}

std::string CanonicalJson::Write(const Json& value) {
    std::string out;
    WriteValue(out, value, 0);
    out += "\n";
    return out;
}

} // namespace Engine
