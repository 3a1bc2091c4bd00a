/*
 * Checks when the module lets an interstitial through to the network and what follows its close,
 * using a scripted network ad and a clock set to a fixed noon. The cooldown is the stored next
 * show time minus the present time, so tests steer it by writing that time or by advancing the
 * clock. Recorded events and log lines tell a refused show from one that the network failed.
 * Settings are written to Config() before Start, and the stored time is saved explicitly before a
 * restart that should keep it.
 */
#include "Ads/InterstitialAd.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/Support/FormatTestSupport.h"
#include "Engine/Device/Device.h"
#include "Foundation/Runtime/DateTimeUtility.h"
#include "Foundation/Runtime/GlobalEventsManager.h"

namespace LongshotTests::Ads {
namespace {

using namespace std::chrono_literals;
using QuillmereGames::DateTimeUtility;
using Strings = std::vector<std::string>;

// A whole second, so that the store's 100-nanosecond ticks hold the times exactly.
const auto Noon = std::chrono::sys_days{std::chrono::May / 1 / 2026} + 12h;

class InterstitialAdTest : public FormatFixture {
protected:
    void SetUp() override {
        FormatFixture::SetUp();
        // Set after the base SetUp, so that every test begins at exactly noon and can compare
        // cooldowns and dates without a tolerance.
        Engine::Device::SetUtcNow(Noon);
    }

    static InterstitialAd& Interstitial() { return *Module::Interstitial(); }
    static ScriptedFullScreenAd& Ad() { return *Network().interstitial; }
};

TEST_F(InterstitialAdTest, AShowDuringTheCooldownFailsAsCappedWithTheSecondsLeftAndAsksNothing) {
    Start();
    // With an ad ready, the cap is the only thing left that can stop this show.
    Ad().isLoaded = true;
    FormatRecorder recorder;
    recorder.ListenFullScreen(Interstitial());
    Interstitial().NextShowTime(DateTimeUtility::UtcNow() + 12500ms);
    ASSERT_EQ(Interstitial().Cooldown(), 12.5);
    EXPECT_TRUE(Interstitial().IsCapped());
    log.Clear();

    Interstitial().Show("LevelEnd");
    // A capped show is reported as a failure first and as capped second, unlike a disabled or
    // repeated one, which raises no event.
    EXPECT_EQ(recorder.Take(), (Strings{"FailedToShow", "Capped"}));
    EXPECT_EQ(SaidAs("Warning"), Strings{"Won't show interstitial. Wait 12.5 seconds..."});
    EXPECT_EQ(Ad().showTags, Strings{}) << "the network is not asked";
    EXPECT_EQ(Ad().loadRequests, 0) << "no reload while capped";
}

TEST_F(InterstitialAdTest, DisabledOrAlreadyShowingAShowOnlySaysSo) {
    struct Case {
        const char* name;
        bool noAds;
        bool showing;
        const char* line;
    };
    // The inventory's store outlives the process resets, so the no-ads case comes last.
    for (const Case& c : {Case{"showing", false, true, "Interstitial is already showing"},
                          Case{"no-ads", true, false, "Interstitial is disabled"}}) {
        TearDown();
        SetUp();
        Start();
        if (c.noAds) {
            // Added after Start, so the show has to notice the item at the time of the call and
            // not only when the module starts.
            QuillmereGames::TuckeryModule::Tuckery::AddItem(NoAdsItemId, 1);
        }
        Ad().isShowing = c.showing;
        FormatRecorder recorder;
        recorder.ListenFullScreen(Interstitial());
        log.Clear();
        Interstitial().Show({});
        EXPECT_EQ(recorder.Take(), Strings{}) << c.name;
        EXPECT_EQ(Said(), Strings{"Log: " + std::string(c.line)}) << c.name;
        EXPECT_EQ(Ad().showTags, Strings{}) << c.name;
    }
}

TEST_F(InterstitialAdTest, BeforeTheModuleIsReadyLoadAndShowAreRefusedWhileTheQueriesAnswer) {
    // Runs the launch entry without Start, which creates the formats but leaves the module not
    // ready.
    ScriptedFullMediationService::RunLaunchEntry();
    // Gives the two queries something to answer: they pass on the network's state even while Load
    // and Show are refused as disabled.
    Ad().isLoaded = true;
    Ad().isShowing = true;
    log.Clear();
    Interstitial().Load();
    Interstitial().Show({});
    EXPECT_EQ(Said(), (Strings{"Log: Interstitial is disabled", "Log: Interstitial is disabled"}));
    EXPECT_EQ(Ad().loadRequests, 0);
    EXPECT_FALSE(Interstitial().Enabled());
    EXPECT_TRUE(Interstitial().IsLoaded());
    EXPECT_TRUE(Interstitial().IsShowing());
    EXPECT_EQ(Interstitial().Cooldown(), 0.0) << "no stored time reads as now";
    // The time can be written before the module is ready, and with the clock at noon it reads back
    // as a cooldown of exactly 5 seconds.
    Interstitial().NextShowTime(Noon + 5s);
    EXPECT_EQ(Interstitial().Cooldown(), 5.0);
}

TEST_F(InterstitialAdTest, TheFirstSessionIsCappedForTheFirstCapAndLaterSessionsKeepTheStoredTime) {
    Config().FirstInterstitialShowCap = 60;
    Start();
    EXPECT_TRUE(SaidLine("Log: InterstitialAdNextShowTime is 05/01/2026 12:01:00")) << testing::PrintToString(Said());
    // At 59.875 seconds of the 60 the cap still holds. The next 0.125 brings the cooldown to
    // exactly zero, which no longer counts as capped.
    Advance(59.875);
    EXPECT_TRUE(Interstitial().IsCapped());
    Advance(0.125);
    EXPECT_FALSE(Interstitial().IsCapped());
    Interstitial().NextShowTime(DateTimeUtility::UtcNow() + 30s);
    // Has the stored time written out before the restart. The clock stands at 12:01:00 here, so
    // the saved time is 12:01:30, which is noon plus 90 seconds.
    QuillmereGames::GlobalEventsManager::Save().Raise();

    Restart();
    Engine::Device::SetUtcNow(Noon + 2min);
    // The same first cap is set again, so that applying it a second time would show up as 12:03:00
    // in place of the stored 12:01:30.
    Config().FirstInterstitialShowCap = 60;
    Start();
    EXPECT_EQ(Interstitial().NextShowTime(), Noon + 90s) << "a later session leaves the stored time alone";
    EXPECT_TRUE(SaidLine("Log: InterstitialAdNextShowTime is 05/01/2026 12:01:30"));
    EXPECT_EQ(Interstitial().Cooldown(), -30.0) << "a past time gives a negative cooldown";
    EXPECT_FALSE(Interstitial().IsCapped());
}

TEST_F(InterstitialAdTest, TheCloseSwitchDecidesTheCloseCapAndTheReloadsAfterACloseAndAFailedShow) {
    struct Case {
        bool autoLoad;
        double cooldownAfterClose;
        int loadsAfterClose;
        int loadsAfterFailedShow;
    };
    // With the switch on, the close sets a cooldown of 45 and starts one load. With it off,
    // neither happens: the configured cap of 45 is left unused and the cooldown stays at 0.
    for (const Case& c : {Case{true, 45.0, 1, 1}, Case{false, 0.0, 0, 0}}) {
        TearDown();
        SetUp();
        Config().AutoLoadInterstitialAfterClose = c.autoLoad;
        Config().InterstitialShowCap = 45;
        Start();
        log.Clear();
        Interstitial().Show({});
        ASSERT_TRUE(Ad().isShowing);
        Ad().Close(true);
        EXPECT_EQ(Interstitial().Cooldown(), c.cooldownAfterClose) << c.autoLoad;
        EXPECT_EQ(Ad().loadRequests, c.loadsAfterClose) << c.autoLoad;
        EXPECT_EQ(SaidLine("Log: AutoLoadInterstitialAfterClose is enabled. Loading interstitial automatically."),
                  c.autoLoad);

        // Lifts the cap from the close, so that the next show reaches the network and fails there
        // and not at the cooldown. The ad is marked as not loaded so that a reload has reason to
        // ask.
        Interstitial().NextShowTime(DateTimeUtility::UtcNow());
        Ad().isLoaded = false;
        Ad().showSucceeds = false;
        // The close may already have caused a load, so only the difference counts for the failed
        // show.
        const int before = Ad().loadRequests;
        Interstitial().Show({});
        EXPECT_EQ(Ad().loadRequests - before, c.loadsAfterFailedShow) << c.autoLoad;
    }
}

TEST_F(InterstitialAdTest, ANetworkCloseWithFalseReachesSubscribersAsTrue) {
    Start();
    FormatRecorder recorder;
    recorder.ListenFullScreen(Interstitial());
    Interstitial().Show("Menu");
    // The network says false, but an interstitial has no reward to lose, so subscribers are told
    // true.
    Ad().Close(false);
    // The last one is the reload's, after the close.
    EXPECT_EQ(recorder.Take(), (Strings{"Shown(none)", "LoadedStatusChanged", "Closed(true)", "LoadedStatusChanged"}));
    EXPECT_EQ(Ad().showTags, Strings{"Menu"}) << "the tag goes to the network unchanged";
}

} // namespace
} // namespace LongshotTests::Ads
