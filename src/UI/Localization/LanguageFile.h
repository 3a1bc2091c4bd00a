#pragma once
// The line format of the language files: one entry per line, "key = text". With p the position of
// the first "=" in the line (counted in characters), a line with p < 1 is ignored; a line with
// nothing after the character that follows "=" is an empty translation (skipped, reported);
// otherwise the key is the line's first p - 1 characters and the text everything from p + 2 on.
// The one character on each side of "=" is dropped whatever it is; nothing else is trimmed, and
// there are no escapes. Lines end with LF, CR or CR LF. The first line of a key wins.
//
// Files are UTF-8; a UTF-8 byte-order mark is skipped, and a file that starts with a UTF-16 or
// UTF-32 byte-order mark is refused whole. Bytes that are not UTF-8 read as U+FFFD, so every key
// and text is valid UTF-8. The parser is bounded by its input and never throws on any bytes.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace QuillmereGames::Localization {

enum class TextEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian, Utf32LittleEndian, Utf32BigEndian };

std::string_view ToString(TextEncoding encoding);

/// What one line of a language file is.
enum class LanguageLineKind { Ignored, EmptyTranslation, Entry };

struct LanguageLine {
    LanguageLineKind kind = LanguageLineKind::Ignored;
    std::string key;
    std::string text;
};

class LanguageFile {
public:
    using Translations = std::map<std::string, std::string, std::less<>>;

    /// Where a skipped line is in the file.
    struct LinePlace {
        /// Counted from 1.
        std::size_t number = 0;
        /// False when the line held bytes that are not UTF-8 (read as U+FFFD): what it says is not
        /// what the file says, so a report names the line by its number only.
        bool wellFormed = true;
    };

    /// Told about lines that are skipped for a reason.
    struct Diagnostics {
        /// A line with nothing after the character that follows "="; gets the whole line.
        std::function<void(std::string_view line, LinePlace place)> emptyTranslation;
        /// A line whose key an earlier line already had; gets the key.
        std::function<void(std::string_view key, LinePlace place)> repeatedKey;
    };

    /// The encoding a byte-order mark at the start of `bytes` names; UTF-8 without one.
    static TextEncoding DetectEncoding(std::string_view bytes);

    /// One line (without its line break), already valid UTF-8.
    static LanguageLine ParseLine(std::string_view line);

    /// Adds every entry of `bytes` whose key `output` does not hold yet. False, with nothing
    /// added, when the bytes are UTF-16 or UTF-32 (`encoding` then says which).
    static bool Parse(std::string_view bytes, Translations& output, const Diagnostics& diagnostics = {},
                      TextEncoding* encoding = nullptr);

    /// The first line of `rest` without its break (LF, CR or CR LF); `rest` then starts after it.
    static std::string_view TakeLine(std::string_view& rest);

    /// `bytes` with every sequence that is not UTF-8 replaced by U+FFFD.
    static std::string ToValidUtf8(std::string_view bytes);
};

} // namespace QuillmereGames::Localization
