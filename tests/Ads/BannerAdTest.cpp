/*
 * Drives the banner through the module's public calls and checks what reaches a scripted network
 * ad, which counts hides, destroys and loads and keeps the tags of shows. Network events are
 * started by hand on that ad, with EndLoad for the end of a load and Close for an interstitial's
 * end. The cases cover the banner making way for an interstitial, showing itself after a load, the
 * no-ads state, handlers that call back into the banner, and the guards it shares with the mrec.
 * Cases in a loop renew the fixture with TearDown, SetUp and Start, so that flags and counters
 * begin afresh.
 */
#include "Ads/BannerAd.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/Support/FormatTestSupport.h"

namespace LongshotTests::Ads {
namespace {

using QuillmereGames::LumaraModule::AdDataEvent;
using Strings = std::vector<std::string>;

class BannerAdTest : public FormatFixture {
protected:
    // Looked up at each call and not kept, because a loop that renews the fixture would leave a
    // stored reference pointing at the earlier banner.
    static BannerAd& Banner() { return *Module::Banner(); }
    static ScriptedPartialScreenAd& Ad() { return *Network().banner; }
};

TEST_F(BannerAdTest, AnInterstitialHidesAShowingBannerAtItsShownAndShowsItAgainAtItsClose) {
    struct Case {
        bool showing;
        int hides;
        bool showingAfterClose;
    };
    for (const Case& c : {Case{true, 1, true}, Case{false, 0, false}}) {
        TearDown();
        SetUp();
        Start();
        if (c.showing) {
            Banner().Show({});
        }
        bool showingAtShown = false;
        // Reads the network ad from inside the event. A showing banner must still be on screen
        // here, which proves that it is hidden only after the subscribers have been told.
        Module::Interstitial()->Shown().Subscribe(
            [&showingAtShown](const std::shared_ptr<AdDTO>&) { showingAtShown = Ad().isShowing; });
        Module::Interstitial()->Show({});
        EXPECT_EQ(showingAtShown, c.showing) << "subscribers hear Shown before the banner is touched";
        EXPECT_FALSE(Ad().isShowing) << c.showing;
        EXPECT_EQ(Ad().hides, c.hides) << c.showing;
        Network().interstitial->Close(true);
        EXPECT_EQ(Ad().isShowing, c.showingAfterClose) << c.showing;
        // For a showing banner there are two tags, the test's own Show and the one made at the
        // close. A banner that was hidden beforehand gets none, so the close does not bring up a
        // banner nobody had shown.
        EXPECT_EQ(Ad().showTags.size(), c.showing ? 2u : 0u) << c.showing;
    }
}

TEST_F(BannerAdTest, ALoadedBannerShowsItselfOnlyWithAutoShow) {
    for (const bool autoShow : {true, false}) {
        TearDown();
        SetUp();
        // Set after SetUp and before Start, so that the module starts with the value of this case.
        Config().AutoShowBannerAfterLoad = autoShow;
        Start();
        std::vector<std::string> heard;
        Banner().Loaded().Subscribe([&heard] { heard.emplace_back("Loaded"); });
        Banner().Shown().Subscribe([&heard](const std::shared_ptr<AdDTO>&) { heard.emplace_back("Shown"); });
        Banner().Load();
        Ad().EndLoad(true);
        EXPECT_EQ(Ad().isShowing, autoShow);
        EXPECT_EQ(heard, autoShow ? (Strings{"Loaded", "Shown"}) : Strings{"Loaded"});
    }
}

TEST_F(BannerAdTest, UnderNoAdsHideLeavesTheBannerOnScreenWhileDestroyRemovesIt) {
    Start(true, true);
    EXPECT_TRUE(SaidLine("Log: Banner is disabled")) << "at Initialize";
    // Set directly on the network ad, so that Hide has a banner on screen that it could take down.
    Ad().isShowing = true;
    log.Clear();
    // With no ads, Hide stops at the disabled check and the network hears nothing. Destroy does
    // not have that check and is the call that still removes the banner.
    Banner().Hide();
    EXPECT_EQ(Said(), Strings{"Log: Banner is disabled"});
    EXPECT_TRUE(Ad().isShowing);
    EXPECT_EQ(Ad().hides, 0);
    Banner().Destroy();
    EXPECT_EQ(Ad().destroys, 1);
    EXPECT_TRUE(Banner().IsDestroyed());
}

TEST_F(BannerAdTest, AShowBeforeAnyLoadReachesTheNetwork) {
    Start();
    // No load comes first, and the banner does not insist on one. The empty tag arrives at the
    // network as an empty string.
    Banner().Show({});
    EXPECT_EQ(Ad().showTags, Strings{""});
    EXPECT_TRUE(Banner().IsShowing());
}

/// A screen that keeps the banner off screen while it is open.
struct MainMenu {
    // Calls Hide while the Shown event is still being raised, so the banner must already count as
    // showing by then, or Hide would stop at its "already hidden" guard.
    void OnBannerShown(const std::shared_ptr<AdDTO>&) {
        ++heard;
        Module::Banner()->Hide();
    }
    int heard = 0;
};

TEST_F(BannerAdTest, AScreensHandlerHidesTheBannerFromInsideShownAndANewDelegateUnsubscribesIt) {
    Start();
    MainMenu menu;
    Banner().Shown().Subscribe(AdDataEvent::Callback(&menu, &MainMenu::OnBannerShown));
    Banner().Show({});
    EXPECT_EQ(menu.heard, 1);
    EXPECT_FALSE(Ad().isShowing) << "the handler's Hide took effect";
    EXPECT_EQ(Ad().hides, 1);

    // A newly built callback matches the subscribed one because both name the same object and
    // method. The callback was given a plain pointer to `menu`, so it has to be removed before
    // `menu` goes out of scope.
    Banner().Shown().Unsubscribe(AdDataEvent::Callback(&menu, &MainMenu::OnBannerShown));
    EXPECT_EQ(Banner().Shown().SubscriberCount(), 0u);
    // The handler had hidden the banner, so this show is not refused as a repeat, and with the
    // handler gone the banner stays up.
    Banner().Show({});
    EXPECT_EQ(menu.heard, 1);
    EXPECT_TRUE(Ad().isShowing);
}

TEST_F(BannerAdTest, EachGuardOfTheBannerAndTheMrecSaysWhyItAsksNothing) {
    struct Case {
        const char* action;
        const char* banner;
        const char* mrec;
    };
    const std::vector<Case> cases{
        {"load while loaded", "Banner is already loaded", "Mrec is already loaded"},
        {"show while showing", "Banner is already showing", "Mrec is already showing"},
        {"hide while hidden", "Banner is already hidden", "Mrec is already hidden"},
        {"destroy when destroyed", "Banner is already destroyed", "Mrec is already destroyed"},
    };
    for (const Case& c : cases) {
        for (const bool mrec : {false, true}) {
            TearDown();
            SetUp();
            Start();
            // The cast gives both branches of the conditional one common base type, so the same
            // calls can drive either format.
            QuillmereGames::LumaraModule::PartialScreenFormat& format =
                mrec ? static_cast<QuillmereGames::LumaraModule::PartialScreenFormat&>(*Module::Mrec())
                     : *Module::Banner();
            ScriptedPartialScreenAd& ad = mrec ? *Network().mrec : Ad();
            const std::string action = c.action;
            // Each action needs the state that makes it pointless. "hide while hidden" sets
            // nothing, because a new ad is not showing.
            ad.isLoaded = action == "load while loaded";
            ad.isShowing = action == "show while showing";
            ad.isDestroyed = action == "destroy when destroyed";
            log.Clear();
            if (action == "load while loaded") {
                format.Load();
            } else if (action == "show while showing") {
                format.Show({});
            } else if (action == "hide while hidden") {
                format.Hide();
            } else {
                format.Destroy();
            }
            EXPECT_EQ(Said(), Strings{"Log: " + std::string(mrec ? c.mrec : c.banner)}) << c.action;
            // None of these counts can be negative, so a sum of zero means that each of them is
            // zero.
            EXPECT_EQ(ad.loadRequests + ad.hides + ad.destroys + static_cast<int>(ad.showTags.size()), 0) << c.action;
        }
    }
}

} // namespace
} // namespace LongshotTests::Ads
