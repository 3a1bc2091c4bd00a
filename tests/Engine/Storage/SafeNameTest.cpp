/*
 * Checks the rules that keep names and relative paths inside a folder. IsSafeFileName judges a
 * single entry, IsSafeRelativePath a path built from such entries, and JoinInside gives a joined
 * path or, for a refused one, no value. The first two run over tables of cases.
 */
#include "Engine/Storage/SafeName.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using namespace std::string_literals;

// The name is a std::string because some cases contain a zero byte, which a C string could not
// carry.
struct NameCase {
    std::string name;
    bool safe;
};

// PrintToString quotes the name and escapes unprintable characters, so a zero byte is visible in
// messages.
void PrintTo(const NameCase& param, std::ostream* out) {
    *out << ::testing::PrintToString(param.name) << (param.safe ? " (safe)" : " (unsafe)");
}

// Test names may not contain dots or slashes, so the case's position is used instead: the empty
// name, seventh in its table, becomes Unsafe6.
std::string CaseName(const ::testing::TestParamInfo<NameCase>& info) {
    return (info.param.safe ? "Safe" : "Unsafe") + std::to_string(info.index);
}

class SafeFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeFileNameTest, AcceptsOnlyNamesOfOneEntryInsideTheFolder) {
    EXPECT_EQ(IsSafeFileName(GetParam().name), GetParam().safe) << "name: " << GetParam().name;
}

// Two dots are refused as the whole name but allowed within a longer one, as in a..b. The s suffix
// keeps all 9 characters of the name with the zero byte; without it the case would shrink to
// "name", which is safe.
INSTANTIATE_TEST_SUITE_P(Names, SafeFileNameTest,
                         ::testing::Values(NameCase{"playerData.cofferly", true}, NameCase{"en.txt", true},
                                           NameCase{"Level 12", true}, NameCase{"a..b", true},
                                           NameCase{"..hidden", true}, NameCase{".cache", true}, NameCase{"", false},
                                           NameCase{".", false}, NameCase{"..", false}, NameCase{"a/b", false},
                                           NameCase{"/etc", false}, NameCase{"a\\b", false}, NameCase{"..\\x", false},
                                           NameCase{"name\0.txt"s, false}, NameCase{"trailing/", false}),
                         CaseName);

class SafeRelativePathTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeRelativePathTest, AcceptsOnlyPathsMadeOfSafeNames) {
    EXPECT_EQ(IsSafeRelativePath(GetParam().name), GetParam().safe) << "path: " << GetParam().name;
}

// Empty parts are refused wherever they fall: at the start in /abs/path, in the middle of a//b and
// at the end of a/.
INSTANTIATE_TEST_SUITE_P(Paths, SafeRelativePathTest,
                         ::testing::Values(NameCase{"Languages/en.txt", true}, NameCase{"a", true},
                                           NameCase{"a/b/c", true}, NameCase{"", false}, NameCase{"/abs/path", false},
                                           NameCase{"a//b", false}, NameCase{"a/", false}, NameCase{"../x", false},
                                           NameCase{"a/../../x", false}, NameCase{"a/./b", false},
                                           NameCase{"a\\..\\b", false}, NameCase{"a/\0b"s, false}),
                         CaseName);

TEST(JoinInsideTest, JoinsSafePathsUnderTheFolder) {
    auto joined = JoinInside("/data/longshot", "Languages/en.txt");
    ASSERT_TRUE(joined.has_value());
    EXPECT_EQ(*joined, std::filesystem::path("/data/longshot/Languages/en.txt"));
}

TEST(JoinInsideTest, RefusesWhatWouldLeaveTheFolder) {
    EXPECT_FALSE(JoinInside("/data/longshot", "../secrets").has_value());
    // Joining with the path operator alone would drop the folder, because an absolute right-hand
    // side replaces the left.
    EXPECT_FALSE(JoinInside("/data/longshot", "/etc/passwd").has_value());
    EXPECT_FALSE(JoinInside("/data/longshot", "").has_value());
}

TEST(JoinInsideTest, WorksForARelativeFolder) {
    auto joined = JoinInside("data", "prefs");
    ASSERT_TRUE(joined.has_value());
    EXPECT_EQ(*joined, std::filesystem::path("data/prefs"));
    // Path comparison goes element by element, so ./prefs would not equal prefs: the result must
    // come back without the leading dot.
    auto here = JoinInside(".", "prefs");
    ASSERT_TRUE(here.has_value());
    EXPECT_EQ(*here, std::filesystem::path("prefs"));
}

} // namespace
} // namespace Engine
