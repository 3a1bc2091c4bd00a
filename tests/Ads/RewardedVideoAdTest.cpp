/*
 * Runs the module's rewarded video against a scripted network ad and checks what a show's end sets
 * off: one of two actions, then the event, then a reload. A test calls Show with a success action,
 * a failure action and a tag, then has the scripted ad close or fail. Events and actions noted by
 * the test land in the same recorder list, so a single comparison covers their order. Tests that
 * loop over cases rebuild the module with TearDown and SetUp, because the two action events are
 * static and the ad keeps counts. The later tests follow the video's effect on the banner, the
 * impression count and the interstitial's spacing.
 */
#include "Ads/RewardedVideoAd.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/Support/FormatTestSupport.h"
#include "Foundation/Runtime/GlobalEventsManager.h"

namespace LongshotTests::Ads {
namespace {

using Strings = std::vector<std::string>;

class RewardedVideoAdTest : public FormatFixture {
protected:
    // Looked up again at each call, so a test that rebuilds the module between cases does not keep
    // a reference from an earlier case.
    static RewardedVideoAd& Rewarded() { return *Module::RewardedVideo(); }
    static ScriptedFullScreenAd& Ad() { return *Network().rewardedVideo; }

    /// An action that writes `name` into what the recorder heard, so that its place among the
    /// events shows.
    RewardedVideoAd::Action Note(std::string name) {
        // The name is copied into the action, but the recorder is reached through `this`, so the
        // action may run only while the fixture object exists.
        return [this, name] { recorder.heard.push_back(name); };
    }

    // Rebuilding the module inside a test does not empty this list; the Take that closes each case
    // does.
    FormatRecorder recorder;
};

// In each expected list the first two entries come from Show and the rest from the end. The action
// stands before Closed or FailedToShow, so a listener of those events can rely on the reward
// having been handled already. A failed show runs the same action as a close without the reward.
TEST_F(RewardedVideoAdTest, EachShowRunsExactlyOneActionBeforeItsEndIsRaisedThenReloads) {
    struct Case {
        const char* name;
        std::function<void(ScriptedFullScreenAd&)> end;
        Strings heard;
    };
    const std::vector<Case> cases{
        {"closed with the reward",
         [](ScriptedFullScreenAd& ad) { ad.Close(true); },
         {"Shown(none)", "LoadedStatusChanged", "watched", "Closed(true)", "LoadedStatusChanged"}},
        {"closed without the reward",
         [](ScriptedFullScreenAd& ad) { ad.Close(false); },
         {"Shown(none)", "LoadedStatusChanged", "aborted", "Closed(false)", "LoadedStatusChanged"}},
        {"failed to show",
         [](ScriptedFullScreenAd& ad) {
             // The event is raised directly here, so the scripted ad's showing state has to be
             // cleared by hand first.
             ad.isShowing = false;
             ad.FailedToShow().Raise();
         },
         {"Shown(none)", "LoadedStatusChanged", "aborted", "FailedToShow", "LoadedStatusChanged"}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Start();
        recorder.Listen(static_cast<QuillmereGames::LumaraModule::IAdFullScreen&>(Rewarded()));
        // Cleared after Start, so that the line looked for below can only come from this show.
        log.Clear();
        Rewarded().Show(Note("watched"), Note("aborted"), "lootbox-claim");
        c.end(Ad());
        EXPECT_EQ(recorder.Take(), c.heard) << c.name;
        EXPECT_EQ(Ad().showTags, Strings{"lootbox-claim"}) << c.name;
        // The rebuilt ad counts from zero, so 1 means that neither the start nor Show asked for a
        // load and that the end asked once.
        EXPECT_EQ(Ad().loadRequests, 1) << c.name << ": the reload";
        EXPECT_TRUE(SaidLine("Log: AutoLoadRewardedVideoAfterClose is enabled. Loading rewarded video automatically."))
            << c.name;
        // The end empties both events, including the one it did not run. An action left behind
        // could otherwise run at the end of a later show.
        EXPECT_TRUE(RewardedVideoAd::OnWatched().Empty() && RewardedVideoAd::OnAborted().Empty()) << c.name;
        // A second end of the same show runs nothing.
        Ad().Close(true);
        EXPECT_EQ(recorder.Take(), (Strings{"Closed(true)", "LoadedStatusChanged"})) << c.name;
    }
}

// Actions do not pile up: Show "b" drops both actions of "a", so the one close that follows runs
// only "second watched". Both shows still reach the network, in order.
TEST_F(RewardedVideoAdTest, AShowBeforeTheLastEndedReplacesItsActions) {
    Start();
    Strings ran;
    Rewarded().Show([&ran] { ran.emplace_back("first watched"); }, [&ran] { ran.emplace_back("first aborted"); }, "a");
    Rewarded().Show([&ran] { ran.emplace_back("second watched"); }, {}, "b");
    Ad().Close(true);
    EXPECT_EQ(ran, Strings{"second watched"});
    EXPECT_EQ(Ad().showTags, (Strings{"a", "b"}));
}

TEST_F(RewardedVideoAdTest, WithoutAServiceTheActionsAreKeptUntilTheNextShowAndNoneRuns) {
    Strings ran;
    Rewarded().Show([&ran] { ran.emplace_back("first watched"); }, [&ran] { ran.emplace_back("first aborted"); },
                    "early");
    // Nothing can end this show, since no service has started, so its actions stay installed and
    // the passing of time does not run them.
    EXPECT_FALSE(RewardedVideoAd::OnWatched().Empty());
    EXPECT_FALSE(RewardedVideoAd::OnAborted().Empty());
    Advance(5);
    EXPECT_EQ(ran, Strings{});

    Start();
    Rewarded().Show([&ran] { ran.emplace_back("second watched"); }, {}, "later");
    // A close without the reward picks the failure action, which the second Show left empty. If
    // "first aborted" had survived the replacement, it would appear in `ran`. The "early" tag is
    // missing below because that show never reached the network.
    Ad().Close(false);
    EXPECT_EQ(ran, Strings{}) << "the first show's failure action was replaced";
    EXPECT_EQ(Ad().showTags, Strings{"later"});
}

// The success action calls Show while the first close is still being handled. Emptying the events
// after running the action would wipe out "second watched", and the second close would then find
// nothing to run.
TEST_F(RewardedVideoAdTest, ASuccessActionThatShowsAgainKeepsTheActionsItInstalls) {
    Start();
    Strings ran;
    Rewarded().Show(
        [&ran] {
            ran.emplace_back("first watched");
            Rewarded().Show([&ran] { ran.emplace_back("second watched"); }, {}, "again");
        },
        {}, "first");
    Ad().Close(true);
    // What is still installed here belongs to the "again" show, made from inside the first action.
    EXPECT_FALSE(RewardedVideoAd::OnWatched().Empty());
    Ad().Close(true);
    EXPECT_EQ(ran, (Strings{"first watched", "second watched"}));
    EXPECT_EQ(Ad().showTags, (Strings{"first", "again"}));
}

TEST_F(RewardedVideoAdTest, ACloseWithoutTheRewardAndNoFailureActionRunsOnlyTheEventAndTheReload) {
    Start();
    recorder.Listen(static_cast<QuillmereGames::LumaraModule::IAdFullScreen&>(Rewarded()));
    Rewarded().Show(Note("watched"), {}, "fail-skiplevel");
    // Drops the events of the show itself, so the next Take holds only what the close causes.
    recorder.Take();
    Ad().Close(false);
    EXPECT_EQ(recorder.Take(), (Strings{"Closed(false)", "LoadedStatusChanged"}));
    EXPECT_EQ(Ad().loadRequests, 1);
}

TEST_F(RewardedVideoAdTest, OwningNoAdsLeavesTheRewardedVideoOn) {
    // Set before Start, because the load counted below is the one made during start-up.
    Config().AutoLoadRewardedVideoAfterInit = true;
    Start(true, true);
    ASSERT_TRUE(Module::NoAds());
    EXPECT_TRUE(Rewarded().Enabled());
    EXPECT_EQ(Ad().loadRequests, 1) << "the start-up loads it";
    Ad().EndLoad(true);
    EXPECT_TRUE(Rewarded().IsLoaded());
    bool watched = false;
    Rewarded().Show([&watched] { watched = true; }, {}, "shop-freecoin");
    Ad().Close(true);
    EXPECT_TRUE(watched);
    EXPECT_FALSE(Module::Interstitial()->Enabled()) << "while the other full-screen formats are off";
}

// Load checks in two steps: a module that is not ready and a disabled network object give the same
// "disabled" line, and an ad already loaded gives its own. Only the last case passes both and
// sends one request, without a log line.
TEST_F(RewardedVideoAdTest, DisabledItLoadsNothingAndAlreadyLoadedItSaysSo) {
    struct Case {
        const char* name;
        bool ready;
        bool enabled;
        bool loaded;
        const char* line;
        int loads;
    };
    for (const Case& c : {Case{"module not ready", false, true, false, "Log: Rewarded Video is disabled", 0},
                          Case{"network object disabled", true, false, false, "Log: Rewarded Video is disabled", 0},
                          Case{"loaded", true, true, true, "Log: Rewarded Video is already loaded", 0},
                          Case{"enabled", true, true, false, nullptr, 1}}) {
        TearDown();
        SetUp();
        if (c.ready) {
            Start();
        } else {
            // Only the launch entry runs here, with no Start, which leaves the module not ready
            // although the network object is enabled.
            ScriptedFullMediationService::RunLaunchEntry();
        }
        Ad().enabled = c.enabled;
        Ad().isLoaded = c.loaded;
        log.Clear();
        Rewarded().Load();
        EXPECT_EQ(Said(), c.line != nullptr ? Strings{c.line} : Strings{}) << c.name;
        EXPECT_EQ(Ad().loadRequests, c.loads) << c.name;
        // Enabled needs both conditions; the first case has an enabled network object and still
        // answers false.
        EXPECT_EQ(Rewarded().Enabled(), c.ready && c.enabled) << c.name;
    }
}

TEST_F(RewardedVideoAdTest, ABannerHiddenForTheVideoComesBackAfterACloseButNotAfterAFailedShow) {
    struct Case {
        const char* name;
        bool fails;
        bool bannerShowingAfter;
    };
    for (const Case& c : {Case{"closed", false, true}, Case{"failed to show", true, false}}) {
        TearDown();
        SetUp();
        Start();
        // Taken after the rebuild, so it refers to this case's banner and is good for this pass
        // only.
        auto& banner = *Network().banner;
        banner.isLoaded = true;
        banner.isShowing = true;
        Rewarded().Show("lootbox-claim");
        EXPECT_TRUE(Rewarded().WillHideBannerOnShown()) << c.name;
        EXPECT_FALSE(banner.isShowing) << c.name << ": hidden for the video";
        if (c.fails) {
            Ad().FailedToShow().Raise();
        } else {
            Ad().Close(true);
        }
        EXPECT_EQ(banner.isShowing, c.bannerShowingAfter) << c.name;
        EXPECT_EQ(banner.showTags, c.bannerShowingAfter ? Strings{""} : Strings{}) << c.name;
    }
}

TEST_F(RewardedVideoAdTest, AVideoShownWithoutABannerLeavesTheBannerAlone) {
    Start();
    Rewarded().Show("lootbox-claim");
    Ad().Close(true);
    EXPECT_FALSE(Rewarded().WillHideBannerOnShown());
    // With no banner showing beforehand, the video has nothing to hide and so nothing to bring
    // back at its close.
    EXPECT_EQ(Network().banner->hides, 0);
    EXPECT_EQ(Network().banner->showTags, Strings{});
}

// The amount does not matter: 0.02 and 0.03 count one each. The first two impressions are lost at
// the restart, so the final count is 1, not 3.
TEST_F(RewardedVideoAdTest, EveryRevenueRecordCountsOneImpressionStoredAtTheNextSave) {
    Start();
    Ad().EndLoad(true);
    Ad().Pay(0.02);
    Ad().Pay(0.03);
    EXPECT_EQ(Module::RewardedImpressionCount(), 2);

    Restart();
    EXPECT_EQ(Module::RewardedImpressionCount(), 0) << "not saved without the Save signal";
    Start();
    Ad().EndLoad(true);
    Ad().Pay(0.02);
    QuillmereGames::GlobalEventsManager::Save().Raise();

    Restart();
    EXPECT_EQ(Module::RewardedImpressionCount(), 1);
}

TEST_F(RewardedVideoAdTest, ItsCloseSpacesTheNextInterstitialByTheConfiguredCap) {
    Config().RewardedVideoInterstitialCap = 30;
    // With no cap on the first interstitial, the cap found after the video can only come from the
    // video's close. The close is without the reward, so the spacing does not depend on it.
    Config().FirstInterstitialShowCap = 0;
    Start();
    ASSERT_FALSE(Module::Interstitial()->IsCapped());
    Rewarded().Show("lootbox-claim");
    Ad().Close(false);
    EXPECT_TRUE(Module::Interstitial()->IsCapped());
    // A little under the configured 30, to leave room for time that passes before the check.
    EXPECT_GT(Module::Interstitial()->Cooldown(), 29.0);
}

// The action runs before Closed is raised, so an exception that escaped it would cost the
// listeners their event and the module its reload. Both still happen.
TEST_F(RewardedVideoAdTest, AnActionThatThrowsEndsOnlyItself) {
    Start();
    recorder.Listen(static_cast<QuillmereGames::LumaraModule::IAdFullScreen&>(Rewarded()));
    Rewarded().Show([] { throw std::runtime_error("grant failed"); }, {}, "shop-freecoin");
    recorder.Take();
    Ad().Close(true);
    EXPECT_EQ(recorder.Take(), (Strings{"Closed(true)", "LoadedStatusChanged"}));
    EXPECT_EQ(Ad().loadRequests, 1);
}

} // namespace
} // namespace LongshotTests::Ads
