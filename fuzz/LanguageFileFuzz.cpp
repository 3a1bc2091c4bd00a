// Arbitrary bytes into the language-file parser. Besides not crashing, what it accepts must hold
// what the look-ups rely on: valid UTF-8 keys and texts without line breaks, no entry lost or
// doubled, and the same result for the same bytes.

#include "UI/Localization/LanguageFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace QuillmereGames::Localization;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    LanguageFile::Translations texts;
    std::size_t repeated = 0;
    std::size_t empty = 0;
    LanguageFile::Diagnostics diagnostics;
    std::size_t lastLine = 0;
    diagnostics.repeatedKey = [&](std::string_view key, LanguageFile::LinePlace place) {
        Check(texts.contains(key));
        Check(place.number > lastLine);
        lastLine = place.number;
        ++repeated;
    };
    diagnostics.emptyTranslation = [&](std::string_view line, LanguageFile::LinePlace place) {
        Check(!HasLineBreak(line));
        Check(place.number > lastLine);
        lastLine = place.number;
        ++empty;
    };
    TextEncoding encoding = TextEncoding::Utf8;
    const bool accepted = LanguageFile::Parse(bytes, texts, diagnostics, &encoding);
    Check(accepted == (encoding == TextEncoding::Utf8));
    Check(accepted || texts.empty());

    for (const auto& [key, text] : texts) {
        Check(LanguageFile::ToValidUtf8(key) == key);
        Check(LanguageFile::ToValidUtf8(text) == text);
        Check(!HasLineBreak(key) && !HasLineBreak(text));
        Check(!text.empty());
    }
    // Every entry came from its own line, so there are never more entries than line breaks + 1.
    std::size_t lines = 1;
    for (char c : bytes) {
        lines += c == '\n' || c == '\r';
    }
    Check(texts.size() + repeated + empty <= lines);

    LanguageFile::Translations again;
    LanguageFile::Parse(bytes, again);
    Check(again == texts);
    return 0;
}
