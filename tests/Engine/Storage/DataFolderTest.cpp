#include "Engine/Storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/ProcessState.h"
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

TEST_F(DataFolderTest, DefaultFollowsTheUsersDataHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(DataFolder::DefaultPath(), std::filesystem::path("/srv/data/longshot"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(DataFolder::DefaultPath(), std::filesystem::path("/home/player/.local/share/longshot"));
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    EXPECT_EQ(DataFolder::DefaultPath(), std::filesystem::path("longshot-data"));
}

TEST_F(DataFolderTest, SetPathBindsTheFolderUntilReset) {
    auto before = DataFolder::Generation();
    DataFolder::SetPath("/tmp/somewhere");
    EXPECT_EQ(DataFolder::Path(), std::filesystem::path("/tmp/somewhere"));
    EXPECT_NE(DataFolder::Generation(), before);
    ProcessState::ResetAll();
    EXPECT_EQ(DataFolder::Path(), DataFolder::DefaultPath());
}

TEST_F(DataFolderTest, EnsureExistsCreatesTheFolder) {
    Testing::TempFolder temp;
    DataFolder::SetPath(temp / "nested" / "data");
    ASSERT_TRUE(DataFolder::EnsureExists());
    EXPECT_TRUE(Files::IsFolder(temp / "nested" / "data"));
}

TEST_F(DataFolderTest, ResolveKeepsNamesFromDataInsideTheFolder) {
    DataFolder::SetPath("/data/longshot");
    EXPECT_EQ(DataFolder::Resolve("Languages/en.txt"), std::filesystem::path("/data/longshot/Languages/en.txt"));
    EXPECT_FALSE(DataFolder::Resolve("../../etc/passwd").has_value());
    EXPECT_FALSE(DataFolder::Resolve("/etc/passwd").has_value());
}

TEST_F(DataFolderTest, StreamingAssetsLieUnderTheContentRoot) {
    Assets::SetContentRoot("/opt/longshot/content");
    EXPECT_EQ(DataFolder::StreamingAssetsPath(), std::filesystem::path("/opt/longshot/content/StreamingAssets"));
    EXPECT_EQ(DataFolder::ResolveStreamingAsset("Languages/tr.txt"),
              std::filesystem::path("/opt/longshot/content/StreamingAssets/Languages/tr.txt"));
    EXPECT_FALSE(DataFolder::ResolveStreamingAsset("../manifest.json").has_value());
}

} // namespace
} // namespace Engine
