#include "Engine/Json/JsonReader.h"

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

using Json = nlohmann::json;

// nlohmann's own number for a text its reader refuses.
constexpr int SyntaxErrorId = 101;

/// Throws at the first array or object that opens deeper than MaxDepth. Brackets inside strings do
/// not count; for any text the reader accepts, the count is its nesting depth. Lines and columns are
/// counted as nlohmann's reader counts them, so the error reads like its own.
void CheckDepth(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    // The reader's own position type, so that the error names the place as its errors do.
    nlohmann::detail::position_t position{};
    for (const char c : text) {
        ++position.chars_read_total;
        ++position.chars_read_current_line;
        if (c == '\n') {
            ++position.lines_read;
            position.chars_read_current_line = 0;
        }
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > JsonReader::MaxDepth) {
                throw Json::parse_error::create(SyntaxErrorId, position,
                                                "syntax error while parsing value - nesting deeper than " +
                                                    std::to_string(JsonReader::MaxDepth) + " arrays and objects",
                                                nullptr);
            }
            break;
        case ']':
        case '}':
            // An unbalanced closing bracket is the parser's to report.
            if (depth > 0) {
                --depth;
            }
            break;
        default:
            break;
        }
    }
}

} // namespace

nlohmann::json JsonReader::Parse(std::string_view text, std::size_t maxBytes) {
    if (text.size() > maxBytes) {
        throw Json::parse_error::create(SyntaxErrorId, std::size_t{0},
                                        "the text is longer than " + std::to_string(maxBytes) + " bytes", nullptr);
    }
    CheckDepth(text);
    return Json::parse(text);
}

std::optional<nlohmann::json> JsonReader::TryParse(std::string_view text, std::string* error, std::size_t maxBytes) {
    try {
        auto value = Parse(text, maxBytes);
        if (error != nullptr) {
            error->clear();
        }
        return value;
    } catch (const Json::exception& failure) {
        if (error != nullptr) {
            *error = failure.what();
        }
        return std::nullopt;
    }
}

} // namespace Engine
