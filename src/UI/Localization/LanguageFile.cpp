/*
 * Reads language files made of lines such as "title = Hello" into a table of texts. Parse refuses
 * marked encodings other than UTF-8, cuts the bytes into lines with TakeLine, repairs each with
 * ToValidUtf8 and hands it to ParseLine. That order matters: ParseLine steps over whole characters
 * and relies on valid UTF-8. Problems within a line go to the caller's diagnostics and do not stop
 * the parse.
 */
#include "UI/Localization/LanguageFile.h"

#include <cstdint>

namespace QuillmereGames::Localization {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
// U+FFFD, the replacement character, in UTF-8.
constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// substr stops at the end, so input shorter than the prefix compares unequal and is not read past
// its end.
bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence at `at`, or 0 when the bytes there are not one
// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t SequenceLength(std::string_view bytes, std::size_t at) {
    // char may be signed; without the cast, a byte such as 0xE2 could be negative and fail the
    // range checks below.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    const std::size_t left = bytes.size() - at;
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return left >= 2 && IsContinuation(byte(at + 1)) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        // The length test stands first so that a sequence cut off at the end of the input is not
        // read beyond it.
        if (left < 3 || !IsContinuation(byte(at + 1)) || !IsContinuation(byte(at + 2))) {
            return 0;
        }
        const unsigned char second = byte(at + 1);
        // After 0xE0 a second byte below 0xA0 would encode a value under U+0800, which fits in two
        // bytes. After 0xED one above 0x9F would give a surrogate: ED A0 80 is U+D800.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F)) {
            return 0;
        }
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !IsContinuation(byte(at + 1)) || !IsContinuation(byte(at + 2)) ||
            !IsContinuation(byte(at + 3))) {
            return 0;
        }
        const unsigned char second = byte(at + 1);
        // The same limits for four bytes: F0 80 would start a value under U+10000, and F4 90 one
        // past U+10FFFF.
        if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
            return 0;
        }
        return 4;
    }
    return 0;
}

// In valid UTF-8: the start of the character that ends just before `at` (at > 0).
std::size_t PreviousCharacter(std::string_view text, std::size_t at) {
    // Steps back over continuation bytes to the lead byte. For the bytes C3 A9 3D and `at` 2, it
    // starts at 1, sees a continuation byte and returns 0.
    std::size_t start = at - 1;
    while (start > 0 && IsContinuation(static_cast<unsigned char>(text[start]))) {
        --start;
    }
    return start;
}

// In valid UTF-8: the length of the character starting at `at`.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return 1;
    }
    if (lead < 0xE0) {
        return 2;
    }
    if (lead < 0xF0) {
        return 3;
    }
    return 4;
}

} // namespace

std::string_view ToString(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf16LittleEndian:
        return "UTF-16 (little endian)";
    case TextEncoding::Utf16BigEndian:
        return "UTF-16 (big endian)";
    case TextEncoding::Utf32LittleEndian:
        return "UTF-32 (little endian)";
    case TextEncoding::Utf32BigEndian:
        return "UTF-32 (big endian)";
    }
    return "UTF-8";
}

// Only a leading mark decides, so text without one counts as UTF-8. The sv suffix keeps the zero
// bytes of the UTF-32 marks, where a plain C string would end at the first of them.
TextEncoding LanguageFile::DetectEncoding(std::string_view bytes) {
    using namespace std::string_view_literals;
    // UTF-32 LE begins like UTF-16 LE, so it is asked first.
    if (StartsWith(bytes, "\xFF\xFE\x00\x00"sv)) {
        return TextEncoding::Utf32LittleEndian;
    }
    if (StartsWith(bytes, "\x00\x00\xFE\xFF"sv)) {
        return TextEncoding::Utf32BigEndian;
    }
    if (StartsWith(bytes, "\xFF\xFE"sv)) {
        return TextEncoding::Utf16LittleEndian;
    }
    if (StartsWith(bytes, "\xFE\xFF"sv)) {
        return TextEncoding::Utf16BigEndian;
    }
    return TextEncoding::Utf8;
}

std::string_view LanguageFile::TakeLine(std::string_view& rest) {
    const std::size_t end = rest.find_first_of("\r\n");
    const std::string_view line = rest.substr(0, end);
    if (end == std::string_view::npos) {
        rest = {};
    } else {
        // A CR LF pair is one break: "a\r\nb" leaves "b". Taking only the CR would yield an extra
        // empty line and shift the line numbers.
        const bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
        rest.remove_prefix(end + (crlf ? 2 : 1));
    }
    return line;
}

std::string LanguageFile::ToValidUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t length = SequenceLength(bytes, at);
        if (length == 0) {
            // The bytes E2 82 41 become one U+FFFD followed by "A": E2 lacks its third byte, 82 is
            // swallowed with it, and 41 starts a new character.
            out += Replacement;
            ++at;
            // The continuation bytes of a broken sequence belong to the one replacement.
            while (at < bytes.size() && IsContinuation(static_cast<unsigned char>(bytes[at])) &&
                   SequenceLength(bytes, at) == 0) {
                ++at;
            }
            continue;
        }
        out.append(bytes.substr(at, length));
        at += length;
    }
    return out;
}

LanguageLine LanguageFile::ParseLine(std::string_view line) {
    LanguageLine result;
    // The first "=" separates, so later ones belong to the text. A line without one, or with
    // nothing before it, returns the result unfilled.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        return result;
    }
    // The character after "=" is dropped; the text starts after it.
    const std::size_t textStart =
        equals + 1 < line.size() ? equals + 1 + CharacterLength(line, equals + 1) : line.size();
    if (textStart >= line.size()) {
        result.kind = LanguageLineKind::EmptyTranslation;
        return result;
    }
    result.kind = LanguageLineKind::Entry;
    // The character before "=" is dropped as well, whatever it is. In "title = Hello" the sign is
    // at 6, so the key is bytes 0 to 4, "title", and the text starts at 8, "Hello".
    result.key = std::string(line.substr(0, PreviousCharacter(line, equals)));
    result.text = std::string(line.substr(textStart));
    return result;
}

bool LanguageFile::Parse(std::string_view bytes, Translations& output, const Diagnostics& diagnostics,
                         TextEncoding* encoding) {
    const TextEncoding found = DetectEncoding(bytes);
    if (encoding != nullptr) {
        *encoding = found;
    }
    // This return comes before anything is written to `output`; `encoding` is already set, so the
    // caller can name what was found.
    if (found != TextEncoding::Utf8) {
        return false;
    }
    // The mark is valid UTF-8 and would otherwise become part of the first key.
    if (StartsWith(bytes, Utf8Bom)) {
        bytes.remove_prefix(Utf8Bom.size());
    }
    // Line breaks are ASCII and never part of a broken sequence, so the lines of the raw bytes are
    // the lines of their repaired text.
    std::string_view rest = bytes;
    LinePlace place;
    while (!rest.empty()) {
        const std::string_view raw = TakeLine(rest);
        const std::string line = ToValidUtf8(raw);
        // Every line counts, blank ones included, so the number matches the position in the file.
        ++place.number;
        // A repair always changes the line, so equality with the raw bytes shows that none was
        // needed.
        place.wellFormed = line == raw;
        LanguageLine parsed = ParseLine(line);
        if (parsed.kind == LanguageLineKind::EmptyTranslation) {
            if (diagnostics.emptyTranslation) {
                diagnostics.emptyTranslation(line, place);
            }
        } else if (parsed.kind == LanguageLineKind::Entry) {
            // The first text of a key stays, also when `output` held it before the call.
            if (output.contains(parsed.key)) {
                if (diagnostics.repeatedKey) {
                    diagnostics.repeatedKey(parsed.key, place);
                }
            } else {
                output.emplace(std::move(parsed.key), std::move(parsed.text));
            }
        }
    }
    return true;
}

} // namespace QuillmereGames::Localization
