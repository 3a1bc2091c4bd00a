/*
 * Checks the helpers that turn a language code into file paths, remember digests in the
 * preferences and empty the folder of working copies. A code has to pass the tag check and be
 * listed in the configuration before a path is built from it; otherwise the path functions return
 * no value. The fixture supplies temporary content and data folders, so the expected paths, the
 * stored preferences and the deletions stay within one test.
 */
#include "UI/Localization/LocalizationUtility.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "LocalizationTestSupport.h"
#include "UI/Localization/LanguageConfig.h"

namespace QuillmereGames::Localization {
namespace {

using LocalizationTesting::LocalizationFixture;

// The accepted shape is two or three ASCII letters, then optional parts of at most eight
// characters joined by "-" or "_". "en-12345678" passes, while nine characters or an empty part
// fail. As the code becomes a file name, dots, slashes and backslashes must be refused.
TEST(LanguageTagTest, OnlyLanguageTagsMayNameAFile) {
    const std::pair<const char*, bool> cases[] = {
        {"en", true},
        {"tr", true},
        {"fil", true},
        {"zh-Hans", true},
        {"pt_BR", true},
        {"sr-Latn-RS", true},
        {"en-12345678", true},
        {"", false},
        {"e", false},
        {"engl", false},
        {"en-", false},
        {"en--US", false},
        {"en-123456789", false},
        {"../en", false},
        {"en/../../x", false},
        {"en.txt", false},
        {"en\\x", false},
        {"e1", false},
        {"en US", false},
        {"/etc", false},
        {"ün", false},
    };
    for (const auto& [code, usable] : cases) {
        EXPECT_EQ(LocalizationUtility::IsLanguageTag(code), usable) << code;
    }
}

class LocalizationUtilityTest : public LocalizationFixture {
protected:
    // Built straight from the test JSON while the fixture is constructed, before SetUp, so it
    // holds no digests.
    LanguageConfig config = LocalizationTesting::TestConfig().get<LanguageConfig>();
};

TEST_F(LocalizationUtilityTest, PathsAreBuiltOnlyForCodesOfTheConfiguration) {
    EXPECT_EQ(LocalizationUtility::LocalLanguageFilePath("tr", config), ShippedPath("tr"));
    EXPECT_EQ(LocalizationUtility::PersistentLanguageFilePath("tr", config), WorkingPath("tr"));
    // "fr" is a well-formed tag, but the configuration has no such locale.
    EXPECT_EQ(LocalizationUtility::PersistentLanguageFilePath("fr", config), std::nullopt);

    auto json = LocalizationTesting::TestConfig();
    // The opposite case: the code is listed in the configuration but is no language tag. Being
    // listed is not enough, or the path would lead out of the Languages folder.
    json["locales"].push_back({{"code", "../secrets"}, {"englishName", "Odd"}, {"nativeName", ""}});
    auto odd = json.get<LanguageConfig>();
    EXPECT_EQ(LocalizationUtility::PersistentLanguageFilePath("../secrets", odd), std::nullopt);
    EXPECT_EQ(LocalizationUtility::LocalLanguageFilePath("../secrets", odd), std::nullopt);
}

TEST_F(LocalizationUtilityTest, DigestsAndTheFirstRunMarkAreKeptInPreferences) {
    // Starts with a value so that the test can see a failed lookup clear it.
    std::string hash = "stale";
    EXPECT_FALSE(LocalizationUtility::TryGetHash("tr", hash));
    EXPECT_EQ(hash, "");

    LocalizationUtility::SetHash("tr", "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(LocalizationUtility::TryGetHash("tr", hash));
    EXPECT_EQ(hash, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(Engine::Preferences::GetString("PlayerPrefsLangImported_tr"), hash);

    EXPECT_FALSE(LocalizationUtility::IsFirstLangInitialization());
    // The overload with an argument writes the mark; the one without asks for it.
    LocalizationUtility::IsFirstLangInitialization(true);
    EXPECT_TRUE(LocalizationUtility::IsFirstLangInitialization());
    EXPECT_EQ(Engine::Preferences::GetInt("PlayerPrefsFirstLangInitialization"), 1);
    LocalizationUtility::IsFirstLangInitialization(false);
    // Any stored value counts: the key's presence is the mark.
    EXPECT_TRUE(LocalizationUtility::IsFirstLangInitialization());
}

TEST_F(LocalizationUtilityTest, ResetEmptiesTheLanguagesFolder) {
    ASSERT_TRUE(Engine::Files::WriteAtomic(WorkingPath("en"), "old"));
    // A file in a subfolder shows that the reset works recursively, and the one beside the
    // Languages folder that it goes no further.
    ASSERT_TRUE(Engine::Files::WriteAtomic(DataPath() / "Languages" / "nested" / "x.txt", "old"));
    ASSERT_TRUE(Engine::Files::WriteAtomic(DataPath() / "keep.txt", "mine"));

    ASSERT_TRUE(LocalizationUtility::ResetPersistentLanguagesFolder());

    EXPECT_TRUE(Engine::Files::IsFolder(DataPath() / "Languages"));
    EXPECT_TRUE(Engine::Files::List(DataPath() / "Languages").empty());
    EXPECT_EQ(Engine::Files::ReadAll(DataPath() / "keep.txt"), "mine");
}

TEST_F(LocalizationUtilityTest, ResetRemovesALinkButNotWhatItPointsAt) {
    Testing::TempFolder elsewhere;
    ASSERT_TRUE(Engine::Files::WriteAtomic(elsewhere / "precious.txt", "keep me"));
    // Here the Languages folder is itself a link. The reset has to remove the link without
    // following it and then create a real folder in its place.
    std::filesystem::create_directory_symlink(elsewhere.Path(), DataPath() / "Languages");

    ASSERT_TRUE(LocalizationUtility::ResetPersistentLanguagesFolder());

    EXPECT_EQ(Engine::Files::ReadAll(elsewhere / "precious.txt"), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(DataPath() / "Languages"));
    EXPECT_TRUE(Engine::Files::IsFolder(DataPath() / "Languages"));
}

TEST_F(LocalizationUtilityTest, ResetIsRefusedUnderARelativeDataFolder) {
    // A relative path would depend on the working directory. The refusal has to come before
    // anything is created, which the last expectation checks. TearDown resets the data folder, so
    // this path does not reach later tests.
    Engine::DataFolder::SetPath("relative-data");
    auto result = LocalizationUtility::ResetPersistentLanguagesFolder();
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("not an absolute path"), std::string::npos);
    EXPECT_FALSE(Engine::Files::Exists("relative-data"));
}

} // namespace
} // namespace QuillmereGames::Localization
