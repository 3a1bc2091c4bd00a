// The ad module over the AppLovin MAX service and the simulated MAX SDK: the module starts the
// service, the service starts the SDK, and the banner, interstitial and rewarded formats load, show
// and close through the unit ads, their revenue records reaching the ad revenue analytics; the MREC
// and app-open formats load and show over the service's own MREC and app-open ads.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/AppOpenAd.h"
#include "Ads/Applovin/ApplovinTestSupport.h"
#include "Ads/BannerAd.h"
#include "Ads/InterstitialAd.h"
#include "Ads/Lumara.h"
#include "Ads/MrecAd.h"
#include "Ads/RewardedVideoAd.h"
#include "Ads/Support/LumaraTestSupport.h"
#include "Analytics/Pellworth.h"
#include "Platform/AdvertisingId/SimulatedAdvertisingIdProvider.h"
#include "Purchases/Inventory/Tuckery.h"

namespace LongshotTests::Ads {
namespace {

using QuillmereGames::InitializationResult;
using QuillmereGames::LumaraModule::Lumara;
using QuillmereGames::PellworthModule::Pellworth;
using Strings = std::vector<std::string>;

// The fixture that puts the ad module on top of the MAX service, with two journalling analytics
// services behind it. A test authors any extra config first, calls Start once, then drives the
// formats through Lumara and reads the results from the simulated SDK and from the journal.
class ApplovinEndToEndTest : public ApplovinFixture {
protected:
    void SetUp() override {
        ApplovinFixture::SetUp();
        // The journal outlives a single test, so it is emptied before and after each one. The
        // tests compare exact record counts, which a record left over from an earlier test would
        // break.
        AdAnalytics().clear();
        UseStorePhrase();
        Engine::Device::SetAdvertisingIdProvider(
            std::make_shared<Platform::AdvertisingId::SimulatedAdvertisingIdProvider>());
        // Both services write into the one journal. Their lines start with "Firebase " or "Adjust
        // ", which is what the prefixes given to Calls rely on.
        Pellworth::RegisterService(&JournalFirebase::Instance());
        Pellworth::RegisterService(&JournalAdjust::Instance());
        // Interstitials may follow each other at once.
        Lumara::Config()->FirstInterstitialShowCap = 0;
        Lumara::Config()->InterstitialShowCap = 0;
    }
    void TearDown() override {
        ApplovinFixture::TearDown();
        // Cleared after the base teardown, so that records written while the fixture shuts down
        // are dropped as well.
        AdAnalytics().clear();
    }

    /// The chain's steps before the ad module, then the module's start over the service.
    void Start() {
        // The order matters. Consent is finished first because the service holds the SDK start
        // back until consent has an outcome, and Inject has to register the service with the ad
        // module before Lumara initializes over it.
        consent->Finish(InitializationResult::Initialized);
        ApplovinMediationService::Inject();
        zephyrine->Finish(InitializationResult::Initialized);
        QuillmereGames::TuckeryModule::Tuckery::Instance().Initialize();
        Lumara::Instance().Initialize();
        Settle(6);
    }

    /// The journal's calls that start with `prefix`.
    static Strings Calls(const std::string& prefix) {
        Strings calls;
        // Copies the matching lines in the order they were recorded, so an index into the result
        // follows the order of the shows. The match is on the start of the line, so a prefix also
        // catches lines that go on with further text.
        std::copy_if(AdAnalytics().begin(), AdAnalytics().end(), std::back_inserter(calls),
                     [&](const std::string& call) { return call.starts_with(prefix); });
        return calls;
    }
};

TEST_F(ApplovinEndToEndTest, TheModuleLoadsShowsAndClosesInterstitialAndRewardedAndTheirRevenueIsReported) {
    Start();
    ASSERT_EQ(Lumara::Instance().State().Value(), InitializationResult::Initialized);
    ASSERT_TRUE(Service().Ready());
    EXPECT_EQ(Lumara::Service(), &Service());
    EXPECT_TRUE(Lumara::Interstitial()->IsLoaded()) << "loaded after the start, through the unit ad";
    EXPECT_TRUE(Lumara::RewardedVideo()->IsLoaded());
    // Comparing the whole call list proves two things at once: the start caused a single
    // interstitial load, and that load was for the main unit.
    EXPECT_EQ(sdk->Calls("LoadInterstitial"),
              (std::vector<Platform::AppLovin::SdkCall>{{"LoadInterstitial", {"inter-1"}}}));

    bool interstitialClosed = false;
    // Subscribed before Show, because the close arrives while the queue settles and a later
    // subscriber could miss it.
    Lumara::Interstitial()->Closed().Subscribe([&](const bool&) { interstitialClosed = true; });
    Lumara::Interstitial()->Show({});
    Settle();
    EXPECT_TRUE(interstitialClosed);
    EXPECT_EQ(Lumara::InterstitialImpressionCount(), 1);
    ASSERT_EQ(Calls("Firebase SendAdImpression").size(), 1u);
    // rfind with position 0 can match at the very start and nowhere else, so this is a starts-with
    // check. Whatever follows the format name in the record is left open.
    EXPECT_EQ(Calls("Firebase SendAdImpression")[0].rfind("Firebase SendAdImpression 0.01 AppLovin inter-1 INTER", 0),
              0u)
        << Calls("Firebase SendAdImpression")[0];
    ASSERT_EQ(Calls("Adjust SendAdRevenue").size(), 1u);
    EXPECT_NE(Calls("Adjust SendAdRevenue")[0].find("inter-1"), std::string::npos);
    EXPECT_FALSE(Calls("Firebase inter_loaded").empty()) << "the load record went to the analytics";
    // The reload follows the close, so it gets its own settling. The total of two is the load at
    // the start plus this one.
    Settle();
    EXPECT_EQ(sdk->Calls("LoadInterstitial").size(), 2u) << "loaded again after the close";

    // Both callbacks append to the same list, so comparing it with a single "success" also shows
    // that the fail action did not run and that the reward was given once.
    Strings ran;
    Lumara::RewardedVideo()->Show([&] { ran.emplace_back("success"); }, [&] { ran.emplace_back("fail"); },
                                  "DoubleCoins");
    Settle();
    EXPECT_EQ(ran, Strings{"success"});
    EXPECT_EQ(Lumara::RewardedImpressionCount(), 1);
    // The journal still holds the interstitial's record at index 0, so the rewarded one is the
    // second, at index 1.
    ASSERT_EQ(Calls("Firebase SendAdImpression").size(), 2u);
    EXPECT_NE(Calls("Firebase SendAdImpression")[1].find("rewarded-1 REWARDED"), std::string::npos)
        << Calls("Firebase SendAdImpression")[1];
    // The tag passed to Show travels to the SDK as the argument after the unit id. The at calls
    // throw on a missing entry, which fails the test instead of reading past the end.
    EXPECT_EQ(sdk->Calls("ShowRewardedAd").at(0).arguments.at(1), "DoubleCoins");
    // The interstitial was journalled with 0.01, so passing 0.0199 needs the rewarded ad's revenue
    // in the sum too. The bound lies just under 0.02 to leave room for floating-point rounding.
    EXPECT_GT(Lumara::CumulativeRevenue(), 0.0199);
}

TEST_F(ApplovinEndToEndTest, TheBannerLoadsAndShowsThroughTheUnitBannerAndItsRevenueIsReported) {
    Start();
    ASSERT_TRUE(Lumara::Banner()->IsLoaded());
    // This is the banner's state at this moment. The check after Hide asks the SDK again, because
    // this value would still say visible.
    const auto banner = sdk->Banner("banner-1");
    ASSERT_TRUE(banner.has_value());
    EXPECT_TRUE(banner->visible) << "shown as soon as it loaded";
    EXPECT_TRUE(Lumara::Banner()->IsShowing());
    EXPECT_FALSE(Calls("Firebase banner_loaded").empty());

    // The paid event is raised by hand, and one event must give one impression and one record in
    // each analytics service. The exact counts also show that loading and showing the banner added
    // none of their own.
    sdk->RaiseBannerEvent("banner-1", Platform::AppLovin::BannerEvent::RevenuePaid);
    Settle();
    EXPECT_EQ(Lumara::BannerImpressionCount(), 1);
    ASSERT_EQ(Calls("Firebase SendAdImpression").size(), 1u);
    EXPECT_NE(Calls("Firebase SendAdImpression")[0].find("banner-1 BANNER"), std::string::npos)
        << Calls("Firebase SendAdImpression")[0];
    ASSERT_EQ(Calls("Adjust SendAdRevenue").size(), 1u);

    Lumara::Banner()->Hide();
    EXPECT_FALSE(sdk->Banner("banner-1")->visible);
}

TEST_F(ApplovinEndToEndTest, ARewardedAdClosedWithoutItsRewardRunsTheAbortedAction) {
    // Scripted before the start so that it is in place for the show below, whose ad then closes
    // without granting its reward.
    sdk->SetDefaultShow(Platform::AppLovin::ShowScript::WithoutReward());
    Start();
    ASSERT_TRUE(Lumara::RewardedVideo()->IsLoaded());
    Strings ran;
    Lumara::RewardedVideo()->Show([&] { ran.emplace_back("success"); }, [&] { ran.emplace_back("fail"); }, "Tag");
    Settle();
    // At this point the ad is closed but the outcome is still open, so neither action may have
    // run. Half a second later the wait for a late reward is over and the fail action runs, once.
    EXPECT_TRUE(ran.empty()) << "the close waits for a late reward";
    Advance(0.5);
    Settle();
    EXPECT_EQ(ran, Strings{"fail"});
}

TEST_F(ApplovinEndToEndTest, TheModulesMrecAndAppOpenFormatsLoadAndShowOverMax) {
    // The unit ids are authored before Start because the module takes its formats from the config
    // as it starts, and both formats are expected to be enabled right after it.
    Author({{"_androidMrecAdUnitID", "mrec-1"}, {"_androidAppOpenAdUnitID", "open-1"}});
    Start();
    ASSERT_TRUE(Lumara::Mrec()->Enabled());
    ASSERT_TRUE(Lumara::AppOpen()->Enabled());
    Lumara::Mrec()->Load();
    Settle();
    EXPECT_TRUE(Lumara::Mrec()->IsLoaded());
    EXPECT_EQ(sdk->Calls("CreateMrec").size(), 1u);
    ASSERT_TRUE(sdk->Mrec("mrec-1").has_value());
    // Unlike the banner, which appears as soon as it has loaded, a loaded MREC stays hidden until
    // Show is called.
    EXPECT_FALSE(sdk->Mrec("mrec-1")->visible);
    Lumara::Mrec()->Show("Shop");
    EXPECT_TRUE(sdk->Mrec("mrec-1")->visible);
    EXPECT_TRUE(Lumara::Mrec()->IsShowing());
    Lumara::Mrec()->Hide();
    EXPECT_FALSE(sdk->Mrec("mrec-1")->visible);

    EXPECT_TRUE(sdk->Calls("LoadAppOpenAd").empty()) << "the app-open ad is not loaded at the start";
    Lumara::AppOpen()->Load();
    Settle();
    EXPECT_TRUE(Lumara::AppOpen()->IsLoaded());
    bool closed = false;
    Lumara::AppOpen()->Closed().Subscribe([&](const bool&) { closed = true; });
    Lumara::AppOpen()->Show("Launch");
    Settle();
    EXPECT_TRUE(closed);
    ASSERT_EQ(sdk->Calls("ShowAppOpenAd").size(), 1u);
    EXPECT_EQ(sdk->Calls("ShowAppOpenAd")[0].arguments.at(0), "open-1");
    // The placement given to Show reaches the SDK unchanged, after the unit id.
    EXPECT_EQ(sdk->Calls("ShowAppOpenAd")[0].arguments.at(1), "Launch");
}

} // namespace
} // namespace LongshotTests::Ads
