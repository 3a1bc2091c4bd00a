/*
 * Feeds in-memory bytes to the language file parser and checks what it stores, skips, reports and
 * refuses. ParseLine judges a single line, while Parse takes a whole file: it handles the
 * encoding, splits the lines and fills a map owned by the caller. Skipped entries do not make
 * Parse fail; they reach the caller through the optional callbacks in Diagnostics. A file in
 * another Unicode encoding does make it fail, and the map then stays empty.
 */
#include "UI/Localization/LanguageFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QuillmereGames::Localization {
namespace {

using namespace std::string_literals;

// One input line and the expected result. Key and text are expected empty for the kinds other than
// Entry, whereas an Entry may itself have an empty key, as " = text" shows.
struct LineCase {
    std::string line;
    LanguageLineKind kind;
    std::string key;
    std::string text;
};

// The first "=" splits the line and one character on each side of it is dropped, whatever it is.
// So "ab=cd" leaves "a" and "d", and "Padded =  two spaces " keeps its second space. Nothing left
// after the sign means an empty translation, and a sign at the very start means the line is
// ignored.
TEST(LanguageFileTest, LinesFollowThePositionOfTheFirstEqualsSign) {
    const LineCase cases[] = {
        {"InGame_Level = Level %x%", LanguageLineKind::Entry, "InGame_Level", "Level %x%"},
        {"Formula = a = b", LanguageLineKind::Entry, "Formula", "a = b"},
        {"Padded =  two spaces ", LanguageLineKind::Entry, "Padded", " two spaces "},
        {"ab=cd", LanguageLineKind::Entry, "a", "d"},
        {"a=b", LanguageLineKind::EmptyTranslation, "", ""},
        {"Key = ", LanguageLineKind::EmptyTranslation, "", ""},
        {"Key =", LanguageLineKind::EmptyTranslation, "", ""},
        {"Key = x", LanguageLineKind::Entry, "Key", "x"},
        {"=Key = text", LanguageLineKind::Ignored, "", ""},
        {"A title without the sign", LanguageLineKind::Ignored, "", ""},
        {"", LanguageLineKind::Ignored, "", ""},
        {" = text", LanguageLineKind::Entry, "", "text"},
        {"Key\t=\ttext", LanguageLineKind::Entry, "Key", "text"},
        {"Greeting = Merhaba dünya", LanguageLineKind::Entry, "Greeting", "Merhaba dünya"},
        // The characters next to "=" are dropped whole, also when they take more than one byte.
        {"Anahtarı=çok", LanguageLineKind::Entry, "Anahtar", "ok"},
        {"K=ş", LanguageLineKind::EmptyTranslation, "", ""},
    };
    for (const auto& c : cases) {
        auto parsed = LanguageFile::ParseLine(c.line);
        EXPECT_EQ(parsed.kind, c.kind) << c.line;
        EXPECT_EQ(parsed.key, c.key) << c.line;
        EXPECT_EQ(parsed.text, c.text) << c.line;
    }
}

TEST(LanguageFileTest, FirstLineOfAKeyWinsAndRepeatsAreReported) {
    LanguageFile::Translations texts;
    std::vector<std::string> repeated;
    std::vector<std::string> empty;
    LanguageFile::Diagnostics diagnostics;
    // The callbacks receive views, so the text is copied into strings that can be examined after
    // Parse has returned.
    diagnostics.repeatedKey = [&](std::string_view key, LanguageFile::LinePlace) { repeated.emplace_back(key); };
    diagnostics.emptyTranslation = [&](std::string_view line, LanguageFile::LinePlace) { empty.emplace_back(line); };

    // "Title" has no sign and is passed over without a report, unlike the repeated key and the
    // blank translation.
    ASSERT_TRUE(LanguageFile::Parse("Title\nKey = first\nKey = second\nOther = x\nBlank = \n", texts, diagnostics));

    EXPECT_EQ(texts, (LanguageFile::Translations{{"Key", "first"}, {"Other", "x"}}));
    EXPECT_EQ(repeated, std::vector<std::string>{"Key"});
    EXPECT_EQ(empty, std::vector<std::string>{"Blank = "});
}

TEST(LanguageFileTest, SkippedLinesComeWithTheirNumberAndWhetherTheirBytesWereUtf8) {
    struct Skipped {
        std::string what;
        std::size_t number;
        bool wellFormed;
        // Lets the whole vector be compared at once, including the order of the reports.
        bool operator==(const Skipped&) const = default;
    };
    // Both callbacks append to the same vector, so the order between the two kinds of report is
    // checked as well.
    std::vector<Skipped> skipped;
    LanguageFile::Diagnostics diagnostics;
    diagnostics.repeatedKey = [&](std::string_view key, LanguageFile::LinePlace place) {
        skipped.push_back({"repeated " + std::string(key), place.number, place.wellFormed});
    };
    diagnostics.emptyTranslation = [&](std::string_view line, LanguageFile::LinePlace place) {
        skipped.push_back({"empty " + std::string(line), place.number, place.wellFormed});
    };
    LanguageFile::Translations texts;
    // Lines end with LF, CR and CR LF; line 4 is blank and line 7 has a broken sequence.
    ASSERT_TRUE(LanguageFile::Parse("\xEF\xBB\xBF"
                                    "K = a\rBlank = \r\nK = b\n\nK\xFF = c\nK\xFE = d\nBad\xC3 = \n",
                                    texts, diagnostics));
    // The fifth line is stored under "K" plus the replacement character. The sixth has a different
    // bad byte, but it is replaced by the same character, so its key counts as a repeat. The blank
    // fourth line is counted but not reported.
    EXPECT_EQ(skipped, (std::vector<Skipped>{{"empty Blank = ", 2, true},
                                             {"repeated K", 3, true},
                                             {"repeated K\uFFFD", 6, false},
                                             {"empty Bad\uFFFD = ", 7, false}}));
}

TEST(LanguageFileTest, LinesEndWithLfCrOrCrLf) {
    LanguageFile::Translations texts;
    // CR LF counts as one line end, and the last entry is read although no line end follows it.
    ASSERT_TRUE(LanguageFile::Parse("A = 1\nB = 2\rC = 3\r\nD = 4\r\n\r\nE = 5", texts));
    EXPECT_EQ(texts, (LanguageFile::Translations{{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}, {"E", "5"}}));
}

TEST(LanguageFileTest, Utf8ByteOrderMarkIsSkipped) {
    LanguageFile::Translations texts;
    // If the mark were kept, its three bytes would become part of the first key and a lookup of
    // "Key" would fail.
    ASSERT_TRUE(LanguageFile::Parse("\xEF\xBB\xBFKey = text\n", texts));
    EXPECT_EQ(texts, (LanguageFile::Translations{{"Key", "text"}}));
}

TEST(LanguageFileTest, Utf16AndUtf32AreRefusedWhole) {
    struct Case {
        std::string bytes;
        TextEncoding encoding;
    };
    // The s suffix keeps the zero bytes, at which a plain C string would end. The UTF-32
    // little-endian mark begins with the UTF-16 one, FF FE, so the longer mark has to be
    // recognised first.
    const Case cases[] = {
        {"\xFF\xFE"s + "K\0=\0"s, TextEncoding::Utf16LittleEndian},
        {"\xFE\xFF"s + "\0K\0="s, TextEncoding::Utf16BigEndian},
        {"\xFF\xFE\0\0"s + "K\0\0\0"s, TextEncoding::Utf32LittleEndian},
        {"\0\0\xFE\xFF"s + "\0\0\0K"s, TextEncoding::Utf32BigEndian},
    };
    for (const auto& c : cases) {
        LanguageFile::Translations texts;
        // Starts as a value that none of the cases expects, so a Parse that never sets it fails
        // the comparison.
        TextEncoding found = TextEncoding::Utf8;
        // The appended line is readable on its own; the empty map below proves that no part of a
        // refused file is used.
        EXPECT_FALSE(LanguageFile::Parse(c.bytes + "\nKey = text\n", texts, {}, &found)) << ToString(c.encoding);
        EXPECT_EQ(found, c.encoding);
        EXPECT_TRUE(texts.empty());
    }
}

TEST(LanguageFileTest, BytesThatAreNotUtf8ReadAsReplacementCharacters) {
    LanguageFile::Translations texts;
    // The literals are split because a hex escape takes in all hex digits that follow, and "b" and
    // "d" are such digits. C3 announces a second byte but meets the line end, which still ends the
    // line. E2 82 lacks its third byte, and ED A0 80 encodes a surrogate.
    ASSERT_TRUE(LanguageFile::Parse("Key = a\xFF"
                                    "b\xC3\n\xE2\x82 = c\xED\xA0\x80"
                                    "d\n",
                                    texts));
    EXPECT_EQ(texts.at("Key"), "a\xEF\xBF\xBD"
                               "b\xEF\xBF\xBD");
    // A broken sequence is one character.
    EXPECT_EQ(texts.at("\xEF\xBF\xBD"), "c\xEF\xBF\xBD"
                                        "d");
}

TEST(LanguageFileTest, ValidUtf8IsKeptAsItIs) {
    // Covers characters of two, three and four bytes.
    const std::string text = "Türkçe 中文 \xF0\x9F\x8E\xAF";
    EXPECT_EQ(LanguageFile::ToValidUtf8(text), text);
    // An overlong form, a code point above U+10FFFF and a broken three-byte start: each becomes
    // one replacement character, and the "|" between them survives.
    EXPECT_EQ(LanguageFile::ToValidUtf8("\xC0\xAF|\xF4\x90\x80\x80|\xE0\x80"),
              "\xEF\xBF\xBD|\xEF\xBF\xBD|\xEF\xBF\xBD");
}

} // namespace
} // namespace QuillmereGames::Localization
