/*
 * Checks how values become text, how numbered placeholders are filled, and how class names are
 * shortened. Most tests are tables that pair an expected text with the result of a call. Format
 * and TryFormat differ in how they treat a placeholder that cannot be filled: the first leaves it
 * as written, the second gives no result. The small types at the top supply an enum with a name
 * table, a class with ToString, a template and a nested namespace.
 */
#include "Foundation/Modules/Format.h"
#include "Foundation/Modules/TypeName.h"

#include <array>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace FormatTestTypes {

// The gap between the values leaves numbers such as 7 without a name, which the conversion tests
// use.
enum class Weather { Sunny = 0, Rainy = 3 };

// Stands in the namespace of the enum so that argument-dependent lookup can find it. The parameter
// is unnamed because just its type matters.
constexpr auto EnumNameTable(Weather) {
    return std::to_array<QuillmereGames::Utilities::EnumEntry<Weather>>(
        {{Weather::Sunny, "Sunny"}, {Weather::Rainy, "Rainy"}});
}

struct Coin {
    int value = 0;
    std::string ToString() const { return std::to_string(value) + " coins"; }
};

template <class T>
struct Box {};

namespace Inner {
struct Nested {};
} // namespace Inner

} // namespace FormatTestTypes

namespace {

using namespace QuillmereGames::Utilities;
using FormatTestTypes::Weather;

struct TextCase {
    std::string expected;
    std::string actual;
};

TEST(FormatTest, ValuesAsTheSystemWritesThem) {
    // Doubles use the shortest digits that read back to the same value, so 0.1 stays "0.1" while
    // 0.1 + 0.2 shows its error. Exponents start at 1E+15 for double but already at 1E+07 for
    // float, and below 0.0001. An enum value without a name prints its number, and null or an
    // empty optional prints nothing.
    const std::vector<TextCase> cases = {
        {"True", ToText(true)},
        {"False", ToText(false)},
        {"0.1", ToText(0.1)},
        {"2.5", ToText(2.5)},
        {"0.30000000000000004", ToText(0.1 + 0.2)},
        {"1", ToText(1.0)},
        {"-0", ToText(-0.0)},
        {"123456789012345", ToText(123456789012345.0)},
        {"1E+15", ToText(1e15)},
        {"1.5E+20", ToText(1.5e20)},
        {"0.0001", ToText(0.0001)},
        {"1E-05", ToText(0.00001)},
        {"NaN", ToText(std::numeric_limits<double>::quiet_NaN())},
        {"Infinity", ToText(std::numeric_limits<double>::infinity())},
        {"-Infinity", ToText(-std::numeric_limits<double>::infinity())},
        {"0.1", ToText(0.1f)},
        {"1E+07", ToText(1e7f)},
        {"-42", ToText(-42)},
        {"18446744073709551615", ToText(std::numeric_limits<unsigned long long>::max())},
        {"x", ToText('x')},
        {"Rainy", ToText(Weather::Rainy)},
        {"7", ToText(static_cast<Weather>(7))},
        {"5 coins", ToText(FormatTestTypes::Coin{5})},
        {"disk full", ToText(std::runtime_error("disk full"))},
        {"", ToText(nullptr)},
        {"", ToText(static_cast<const char*>(nullptr))},
        {"", ToText(std::optional<int>())},
        {"3", ToText(std::optional<int>(3))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(FormatTest, EnumNamesParseBack) {
    EXPECT_EQ(ParseEnum<Weather>("Rainy"), Weather::Rainy);
    // Parsing is case-sensitive, and an unknown name gives no value instead of an exception.
    EXPECT_EQ(ParseEnum<Weather>("rainy"), std::nullopt);
    EXPECT_EQ(EnumName(Weather::Sunny), "Sunny");
}

TEST(FormatTest, CompositeFormattingFillsNumberedPlaceholders) {
    // A positive width pads on the left and a negative one on the right. D3 turns -7 into "-007",
    // so the sign is not counted as a digit. Halves round away from zero: 2.5 becomes "3" and
    // 0.125 becomes "0.13". Rounding can carry into a new digit, as 9.96 to "10.0". In a custom
    // pattern 0 forces a digit and # does not, so 0.5 gives "0.50" or ".5".
    const std::vector<TextCase> cases = {
        {"Initialization completed in 0.25 seconds.", Format("Initialization completed in {0} seconds.", 0.25)},
        {"b a b", Format("{1} {0} {1}", "a", "b")},
        {"[   ab][ab   ]", Format("[{0,5}][{0,-5}]", "ab")},
        {"{0} and }", Format("{{0}} and }}", 1)},
        {"07:05", Format("{0:D2}:{1:D2}", 7, 5)},
        {"-007", Format("{0:D3}", -7)},
        {"1,234,567", Format("{0:N0}", 1234567)},
        {"1,234.50", Format("{0:N}", 1234.5)},
        {"3.14", Format("{0:F2}", 3.14159)},
        {"3", Format("{0:F0}", 2.5)},
        {"0.13", Format("{0:F2}", 0.125)},
        {"10.0", Format("{0:F1}", 9.96)},
        {"12.00", Format("{0:F2}", 12)},
        {"1,235", Format("{0:#,0}", 1234.5)},
        {"1,000,000", Format("{0:#,0}", 1000000)},
        {"0.50", Format("{0:0.00}", 0.5)},
        {".5", Format("{0:#.##}", 0.5)},
        {"FF 00ff", Format("{0:X} {1:x4}", 255, 255)},
        {"Rainy True", Format("{0} {1}", Weather::Rainy, true)},
        {"1.5", Format("{0:G}", 1.5)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(FormatTest, PlaceholdersThatCannotBeFilledStayAsWritten) {
    // With one value, index 1 has nothing to show and stays as text, while the valid {0} beside it
    // is still filled.
    EXPECT_EQ(Format("{1} {0}", "only"), "{1} only");
    EXPECT_EQ(Format("{x} {0", 1), "{x} {0");
    EXPECT_EQ(Format("{0,} {}", 1), "{0,} {}");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
    // Widths and precisions from data stay bounded.
    EXPECT_EQ(Format("{0,999999}", "a").size(), 4096u);
    // An excessive precision is not applied at all, and the value appears in its plain form.
    EXPECT_EQ(Format("{0:F999}", 1.0), "1");
}

TEST(TypeNameTest, ClassNamesCarryNoNamespaces) {
    EXPECT_EQ(TypeName<FormatTestTypes::Coin>(), "Coin");
    EXPECT_EQ(TypeName<FormatTestTypes::Inner::Nested>(), "Nested");
    // Qualifiers are removed inside template arguments too, not just at the front.
    EXPECT_EQ(TypeName<FormatTestTypes::Box<FormatTestTypes::Coin>>(), "Box<Coin>");
    EXPECT_EQ(StripQualifiers("(anonymous namespace)::Local"), "Local");
}

struct Base {
    // The virtual destructor makes the type polymorphic; without it, the class behind a Base
    // reference could not be found at run time.
    virtual ~Base() = default;
};
struct Derived : Base {};

TEST(TypeNameTest, PolymorphicObjectsGiveTheirOwnClass) {
    Derived derived;
    const Base& base = derived;
    EXPECT_EQ(TypeNameOf(base), "Derived");
}

TEST(TryFormatTest, GivesNoneWhenABraceOpensNoPlaceholderTheValuesFill) {
    struct Case {
        const char* format;
        std::optional<std::string> expected;
    };
    // Every format gets the values "a" and 2. Index 2 is therefore out of range and gives no
    // result, as does a brace that opens no placeholder. Doubled braces are escapes and do not
    // count as failures, and text without placeholders succeeds unchanged.
    const Case cases[] = {
        {"{0} and {1}", "a and 2"},
        {"{{0}} stays {0}", "{0} stays a"},
        {"{1,3}|{0}", "  2|a"},
        {"{0} and {2}", std::nullopt},
        {"lone { brace", std::nullopt},
        {"{x}", std::nullopt},
        {"no placeholders", "no placeholders"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuillmereGames::Utilities::TryFormat(c.format, "a", 2), c.expected) << c.format;
    }
}

} // namespace
