/*
 * Tests the app-open format on top of a scripted network ad: its behaviour when support is off,
 * the two show caps, and what a show and close do to the banner and to loading. Caps depend on the
 * clock, so the tests configure them before Start and then move time with Advance.
 */
#include "Ads/AppOpenAd.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/Support/FormatTestSupport.h"
#include "Engine/Device/Device.h"

namespace LongshotTests::Ads {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

class AppOpenAdTest : public FormatFixture {
protected:
    static AppOpenAd& AppOpen() { return *Module::AppOpen(); }
    static ScriptedFullScreenAd& Ad() { return *Network().appOpen; }
};

TEST_F(AppOpenAdTest, WithoutAppOpenSupportEveryQueryIsFalseAndLoadAndShowOnlySayItIsDisabled) {
    Start(false);
    ASSERT_TRUE(Module::Instance().Ready());
    EXPECT_TRUE(SaidLine("Log: App open is disabled")) << "at Initialize";
    EXPECT_FALSE(AppOpen().Enabled() || AppOpen().IsLoaded() || AppOpen().IsLoading() || AppOpen().IsShowing());
    EXPECT_EQ(AppOpen().Data(), nullptr);
    EXPECT_EQ(AppOpen().ErrorData(), nullptr);
    FormatRecorder recorder;
    recorder.ListenFullScreen(AppOpen());
    // Removes the line logged at Initialize, so the two expected lines are one from Load and one
    // from Show.
    log.Clear();
    AppOpen().Load();
    AppOpen().Show({});
    EXPECT_EQ(Said(), (Strings{"Log: App open is disabled", "Log: App open is disabled"}));
    EXPECT_EQ(recorder.Take(), Strings{});
    EXPECT_TRUE(Module::Interstitial()->Enabled()) << "the other formats work";
}

TEST_F(AppOpenAdTest, TheFirstSessionCapRefusesWithTheErrorLineAndCapped) {
    // A whole second, so that the store's ticks hold the times exactly.
    Engine::Device::SetUtcNow(std::chrono::sys_days{std::chrono::May / 1 / 2026} + 12h);
    // Must be set before Start, which works out the first show time: 12:00:00 plus 30 seconds
    // gives the 12:00:30 logged.
    Config().FirstAppOpenShowCap = 30;
    Start();
    EXPECT_TRUE(SaidLine("Log: AppOpenAdNextShowTime is 05/01/2026 12:00:30")) << testing::PrintToString(Said());
    Ad().isLoaded = true;
    FormatRecorder recorder;
    recorder.ListenFullScreen(AppOpen());
    Advance(10);
    log.Clear();
    // 10 of the 30 seconds have passed, which leaves the 20 named in the error line. The refused
    // show reaches the network object neither as a show nor as a load.
    AppOpen().Show("Launch");
    EXPECT_EQ(recorder.Take(), (Strings{"FailedToShow", "Capped"}));
    EXPECT_EQ(Said(), Strings{"Error: Can't show open ads. Wait 20 seconds..."});
    EXPECT_EQ(Ad().showTags, Strings{});
    EXPECT_EQ(Ad().loadRequests, 0);

    // Brings the time to exactly 30 seconds, the first moment at which the show is allowed.
    Advance(20);
    AppOpen().Show("Launch");
    EXPECT_EQ(Ad().showTags, Strings{"Launch"});
}

TEST_F(AppOpenAdTest, AVisibleBannerIsLeftAloneAndACloseSetsTheAppOpenCap) {
    Config().AppOpenShowCap = 20;
    Start();
    Module::Banner()->Show({});
    AppOpen().Show({});
    ASSERT_TRUE(Ad().isShowing);
    EXPECT_TRUE(Network().banner->isShowing);
    Ad().Close(false);
    EXPECT_TRUE(Network().banner->isShowing);
    EXPECT_EQ(Network().banner->hides, 0);
    // The single entry is the show made by this test, so the banner was not hidden and shown again
    // around the ad.
    EXPECT_EQ(Network().banner->showTags.size(), 1u);
    // The close starts a cooldown of 20 seconds; the lower bound of 19 leaves room for the little
    // time that has passed since.
    EXPECT_GT(AppOpen().Cooldown(), 19.0);
    EXPECT_FALSE(Module::Interstitial()->IsCapped()) << "the interstitial keeps its own time";
    EXPECT_TRUE(SaidLine("Log: AutoLoadAppOpenAfterClose is enabled. Loading open ads automatically."));
    // No test line calls Load, so this request is the automatic one made after the close.
    EXPECT_EQ(Ad().loadRequests, 1);
}

} // namespace
} // namespace LongshotTests::Ads
