/*
 * Checks where the data folder lies, how it is bound, and that names taken from data cannot leave
 * it. The bound path is process-wide state, so the fixture resets it around each test. The test
 * support refuses the default folder, which is the user's own: an attempt to bind it is reported
 * and another folder is bound instead. Tests that need the default lift the refusal and put it
 * back before TearDown, because a reset with the default allowed binds that default.
 */
#include "Engine/Storage/DataFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Preferences.h"
#include "Support/DataFolderIsolation.h"
#include "Support/ScopedEnv.h"
#include "Support/TempFolder.h"

namespace Engine {
namespace {

using Testing::ScopedEnv;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ProcessState::ResetAll(); }
    void TearDown() override { ProcessState::ResetAll(); }
};

// Lifts the test support's refusal of the default folder for one scope, and puts it back.
struct DefaultAllowed {
    DefaultAllowed() { DataFolder::AllowDefault(); }
    ~DefaultAllowed() { Testing::RefuseDefaultDataFolder(); }
};

// The order is an absolute XDG_DATA_HOME, then .local/share under HOME, then a folder relative to
// the working directory. The inner scopes end one set of variables before the next is tried.
TEST_F(DataFolderTest, DefaultFollowsTheUsersDataHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(DataFolder::DefaultPath(), std::filesystem::path("/srv/data/longshot"));
    }
    {
        // The XDG rules call for absolute paths, so a relative value is passed over as if it were
        // not set.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(DataFolder::DefaultPath(), std::filesystem::path("/home/player/.local/share/longshot"));
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    EXPECT_EQ(DataFolder::DefaultPath(), std::filesystem::path("longshot-data"));
}

TEST_F(DataFolderTest, SetPathBindsTheFolderUntilReset) {
    // The generation changes with the binding, so code that keeps something from the old folder
    // can tell that it is out of date.
    auto before = DataFolder::Generation();
    DataFolder::SetPath("/tmp/somewhere");
    EXPECT_EQ(DataFolder::Path(), std::filesystem::path("/tmp/somewhere"));
    EXPECT_NE(DataFolder::Generation(), before);
    ProcessState::ResetAll();
    EXPECT_EQ(DataFolder::Path(), Testing::IsolatedDataFolder()) << "under test a reset binds the test's own folder";

    // Destroyed when the test body ends, which is before TearDown, so the reset there already runs
    // under the refusal again.
    DefaultAllowed allowed;
    DataFolder::SetPath("/tmp/somewhere");
    ProcessState::ResetAll();
    // Only looked at, never written.
    EXPECT_EQ(DataFolder::Path(), DataFolder::DefaultPath());
}

TEST_F(DataFolderTest, ARefusedDefaultIsNeverBoundAndEveryAttemptIsReported) {
    Testing::TempFolder home;
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv homeVariable("HOME", home.Path().c_str());
    const auto standIn = home / "stand-in";
    std::vector<std::filesystem::path> refused;
    // The callback receives the path just as it was asked for, and the loop below compares it in
    // that spelling.
    DataFolder::RefuseDefault(standIn, [&](const std::filesystem::path& withheld) { refused.push_back(withheld); });
    const auto defaultFolder = DataFolder::DefaultPath();

    DataFolder::Reset();
    EXPECT_EQ(DataFolder::Path(), standIn) << "a reset binds the stand-in";
    EXPECT_TRUE(refused.empty());

    DataFolder::SetPath(home / "elsewhere");
    EXPECT_EQ(DataFolder::Path(), home / "elsewhere");
    // Spellings that differ as text but lead to the default folder or into it: itself, with a
    // trailing slash, a folder inside it through a dot, and a dot in the middle. Comparing plain
    // strings would miss some of them.
    const std::vector<std::filesystem::path> attempts = {
        defaultFolder, defaultFolder.string() + "/", defaultFolder / "." / "saves", home / ".local/share/./longshot"};
    for (const auto& attempt : attempts) {
        SCOPED_TRACE(attempt.string());
        refused.clear();
        DataFolder::SetPath(attempt);
        EXPECT_EQ(DataFolder::Path(), standIn);
        EXPECT_EQ(refused, std::vector<std::filesystem::path>{attempt});
    }
    refused.clear();
    // This name begins with the default's text but is another folder, so the check must go by path
    // parts and not by string prefix.
    DataFolder::SetPath(home / ".local/share/longshot-other");
    EXPECT_EQ(DataFolder::Path(), home / ".local/share/longshot-other") << "a folder beside the default is bound";
    EXPECT_TRUE(refused.empty());

    DataFolder::AllowDefault();
    DataFolder::SetPath(defaultFolder);
    EXPECT_EQ(DataFolder::Path(), defaultFolder);
    EXPECT_TRUE(refused.empty());
    // Needed before TearDown: by then HOME is no longer the temporary folder, and a reset with the
    // default allowed would bind the user's real one.
    Testing::RefuseDefaultDataFolder();
    EXPECT_FALSE(Files::Exists(defaultFolder));
}

// What a test that writes into the default folder does: it fails, and its writes land in its own
// folder, never in the user's saves.
TEST_F(DataFolderTest, ATestThatReachesTheDefaultFolderFails) {
    Testing::TempFolder home;
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv homeVariable("HOME", home.Path().c_str());
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // The reporter catches the failure that this call raises, so it can be examined below
        // instead of failing this test.
        DataFolder::SetPath(DataFolder::DefaultPath());
        ASSERT_TRUE(Preferences::SetInt("written", 1));
        ASSERT_TRUE(Preferences::Save());
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed());
    EXPECT_THAT(
        failures.GetTestPartResult(0).message(),
        ::testing::HasSubstr("the test reached the default data folder " + (home / ".local/share/longshot").string()));
    // Nothing was created under HOME; the saved preferences went to the isolated folder.
    EXPECT_TRUE(Files::List(home.Path()).empty());
    EXPECT_TRUE(Files::IsFile(Testing::IsolatedDataFolder() / "preferences.sqlite"));
}

TEST_F(DataFolderTest, EnsureExistsCreatesTheFolder) {
    Testing::TempFolder temp;
    // Neither level exists yet, so the missing parent must be created as well.
    DataFolder::SetPath(temp / "nested" / "data");
    ASSERT_TRUE(DataFolder::EnsureExists());
    EXPECT_TRUE(Files::IsFolder(temp / "nested" / "data"));
}

TEST_F(DataFolderTest, ResolveKeepsNamesFromDataInsideTheFolder) {
    DataFolder::SetPath("/data/longshot");
    EXPECT_EQ(DataFolder::Resolve("Languages/en.txt"), std::filesystem::path("/data/longshot/Languages/en.txt"));
    EXPECT_FALSE(DataFolder::Resolve("../../etc/passwd").has_value());
    // Joining an absolute path with std::filesystem replaces the base altogether, so such a name
    // needs refusing just as much as one that climbs with dots.
    EXPECT_FALSE(DataFolder::Resolve("/etc/passwd").has_value());
}

TEST_F(DataFolderTest, StreamingAssetsLieUnderTheContentRoot) {
    Assets::SetContentRoot("/opt/longshot/content");
    EXPECT_EQ(DataFolder::StreamingAssetsPath(), std::filesystem::path("/opt/longshot/content/StreamingAssets"));
    EXPECT_EQ(DataFolder::ResolveStreamingAsset("Languages/tr.txt"),
              std::filesystem::path("/opt/longshot/content/StreamingAssets/Languages/tr.txt"));
    // This would still lie under the content root, but outside StreamingAssets, and that is the
    // boundary that counts.
    EXPECT_FALSE(DataFolder::ResolveStreamingAsset("../manifest.json").has_value());
}

} // namespace
} // namespace Engine
