/*
 * Exercises the static preference calls, which work on one store in the current data folder. The
 * store opens when a call needs it, so no test opens it by hand. Close, a change of data folder
 * and a process reset each end the use of that store, and only saved values can be read
 * afterwards.
 */
#include "Engine/Storage/Preferences.h"

#include <gtest/gtest.h>

#include "Engine/Core/ProcessState.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/Files.h"
#include "Support/TempFolder.h"

namespace Engine {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { ProcessState::ResetAll(); }
    void TearDown() override { ProcessState::ResetAll(); }
};

TEST_F(PreferencesTest, LivesInTheDataFolder) {
    Testing::TempDataFolder data;
    ASSERT_TRUE(Preferences::SetInt("MYLevel", 12));
    ASSERT_TRUE(Preferences::Save());
    EXPECT_TRUE(Files::IsFile(data / "preferences.sqlite"));
    // After Close the next call opens the store again, so the 12 read below comes from the file.
    Preferences::Close();
    EXPECT_EQ(Preferences::GetInt("MYLevel"), 12);
}

TEST_F(PreferencesTest, CloseDropsUnsavedChangesAsACrashWould) {
    Testing::TempDataFolder data;
    Preferences::SetString("PrefActiveLanguage", "en");
    Preferences::Save();
    Preferences::SetString("PrefActiveLanguage", "de");
    Preferences::SetFloat("currentTime", 3.5f);
    EXPECT_EQ(Preferences::GetString("PrefActiveLanguage"), "de");
    Preferences::Close();
    EXPECT_EQ(Preferences::GetString("PrefActiveLanguage"), "en");
    EXPECT_FALSE(Preferences::HasKey("currentTime"));
}

TEST_F(PreferencesTest, FollowsTheDataFolderWhenItChanges) {
    Testing::TempFolder first;
    Testing::TempFolder second;
    DataFolder::SetPath(first.Path());
    Preferences::SetInt("isFirstTrap", 1);
    Preferences::Save();
    // No Close comes before the switch: changing the path alone must lead the next call to the
    // other folder's file. The folders hold 1 and 2 under the same key, so a mix-up would show.
    DataFolder::SetPath(second.Path());
    EXPECT_FALSE(Preferences::HasKey("isFirstTrap"));
    Preferences::SetInt("isFirstTrap", 2);
    Preferences::Save();
    DataFolder::SetPath(first.Path());
    EXPECT_EQ(Preferences::GetInt("isFirstTrap"), 1);
    Preferences::Close();
}

TEST_F(PreferencesTest, ProcessResetForgetsUnsavedChanges) {
    Testing::TempFolder folder;
    DataFolder::SetPath(folder.Path());
    Preferences::SetInt("shootCount", 3);
    ProcessState::ResetAll();
    // Setting the same path again makes the check look in the folder where the unsaved write was
    // made.
    DataFolder::SetPath(folder.Path());
    EXPECT_FALSE(Preferences::HasKey("shootCount"));
    Preferences::Close();
}

TEST_F(PreferencesTest, OffersEveryOperationOfTheStore) {
    Testing::TempDataFolder data;
    EXPECT_TRUE(Preferences::SetInt("a", 1));
    EXPECT_TRUE(Preferences::SetFloat("b", 2.0f));
    EXPECT_TRUE(Preferences::SetString("c", "3"));
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    EXPECT_EQ(Preferences::GetFloat("b"), 2.0f);
    EXPECT_EQ(Preferences::GetString("c"), "3");
    // The key exists but holds an integer, so the string getter gives its default.
    EXPECT_EQ(Preferences::GetString("a", "not a string"), "not a string");
    EXPECT_TRUE(Preferences::DeleteKey("a"));
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::DeleteAll());
    EXPECT_FALSE(Preferences::HasKey("c"));
    EXPECT_TRUE(Preferences::Save());
}

} // namespace
} // namespace Engine
