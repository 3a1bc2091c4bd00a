/*
 * Checks how the MREC ad reacts to loads, shows, the no-ads item, interstitials, connection
 * changes and missing support. Each test calls Start, acts on the module's ad, and reads the
 * counters and flags of the scripted network ad beneath it or the log.
 */
#include "Ads/MrecAd.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/Support/FormatTestSupport.h"

namespace LongshotTests::Ads {
namespace {

using Strings = std::vector<std::string>;

class MrecAdTest : public FormatFixture {
protected:
    static MrecAd& Mrec() { return *Module::Mrec(); }
    static ScriptedPartialScreenAd& Ad() { return *Network().mrec; }
};

TEST_F(MrecAdTest, ALoadLeavesItHiddenAndALoadDuringALoadIsPassedOn) {
    Start();
    int loaded = 0;
    Mrec().Loaded().Subscribe([&loaded] { ++loaded; });
    Mrec().Load();
    ASSERT_TRUE(Mrec().IsLoading());
    // The second request reaches the network as well, while the single EndLoad raises Loaded just
    // once.
    Mrec().Load();
    EXPECT_EQ(Ad().loadRequests, 2);
    Ad().EndLoad(true);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(Mrec().IsLoaded());
    EXPECT_FALSE(Mrec().IsShowing());
    EXPECT_EQ(Ad().showTags, Strings{});
}

TEST_F(MrecAdTest, NoAdsWhileShowingDestroysItAndALaterShowIsRefused) {
    Start();
    Mrec().Show("Shop");
    ASSERT_TRUE(Ad().isShowing);
    // Gaining the item acts on the visible ad at once, without a call to Destroy from the test.
    QuillmereGames::TuckeryModule::Tuckery::AddItem(NoAdsItemId, 1);
    EXPECT_EQ(Ad().destroys, 1);
    EXPECT_TRUE(Mrec().IsDestroyed());
    log.Clear();
    Mrec().Show("Shop");
    EXPECT_EQ(Said(), Strings{"Log: Mrec is disabled"});
    EXPECT_EQ(Ad().showTags, Strings{"Shop"});
}

TEST_F(MrecAdTest, AnInterstitialLeavesItOnScreen) {
    Start();
    Mrec().Show({});
    Module::Interstitial()->Show({});
    ASSERT_TRUE(Network().interstitial->isShowing);
    Network().interstitial->Close(true);
    EXPECT_TRUE(Ad().isShowing);
    EXPECT_EQ(Ad().hides, 0);
    EXPECT_EQ(Ad().showTags.size(), 1u);
}

TEST_F(MrecAdTest, ReconnectingWhileLoadedOrShowingReloadsNothing) {
    for (const bool showing : {false, true}) {
        TearDown();
        SetUp();
        Start();
        // The flags are set directly, so no load request comes before the reconnect and a count of
        // 0 afterwards is conclusive.
        Ad().isLoaded = !showing;
        Ad().isShowing = showing;
        GoOffline();
        GoOnline();
        EXPECT_TRUE(SaidLine("Log: Game is ONLINE"));
        EXPECT_EQ(Ad().loadRequests, 0) << showing;
        EXPECT_FALSE(SaidLine("Log: Reloading mrec after being online")) << showing;
    }
}

TEST_F(MrecAdTest, WithoutMrecSupportDestroyDoesNothingAndSaysNothing) {
    Start(false);
    EXPECT_TRUE(SaidLine("Log: Mrec is disabled")) << "at Initialize";
    EXPECT_FALSE(Mrec().Enabled() || Mrec().IsLoaded() || Mrec().IsShowing() || Mrec().IsDestroyed());
    log.Clear();
    // Destroy stays silent without support, whereas Hide below logs that the format is disabled.
    Mrec().Destroy();
    EXPECT_EQ(Said(), Strings{});
    Mrec().Hide();
    EXPECT_EQ(Said(), Strings{"Log: Mrec is disabled"});
}

} // namespace
} // namespace LongshotTests::Ads
