// The five formats through the ad module: over the simulated network from the start-up on, and
// with the revenue records a network reports reaching the analytics.

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Ads/Simulated/DummyMediationService.h"
#include "Ads/Support/FormatTestSupport.h"
#include "Ads/Support/LumaraTestSupport.h"
#include "Analytics/Pellworth.h"
#include "Engine/Assets/Assets.h"
#include "Purchases/Inventory/Tuckery.h"

namespace LongshotTests::Ads {
namespace {

using QuillmereGames::InitializationResult;
using QuillmereGames::PellworthModule::Pellworth;
using QuillmereGames::TuckeryModule::Tuckery;
using Strings = std::vector<std::string>;

class LumaraFormatsTest : public AdsFixture {};

// Runs the build's own formats against the simulated network, so loads take time and the test
// moves the clock with Advance instead of ending loads by hand. The order matters: each block
// starts from the state the block before it left behind.
TEST_F(LumaraFormatsTest, OverTheSimulatedNetworkTheStartLoadsAndNoAdsTakesTheFormatsDownUntilTheNextLoad) {
    UseStorePhrase();
    Engine::Assets::Put("Config/DummyMediationServiceConfig", nlohmann::json::object());
    QuillmereGames::LumaraModule::Services::Dummy::DummyMediationService::RunLaunchEntry();
    zephyrine->Finish(InitializationResult::Initialized);
    Tuckery::Instance().Initialize();
    // Written explicitly because the inventory may still hold the item from an earlier test, and
    // an owned no-ads item would keep the banner and the interstitial from loading at the start.
    Tuckery::SetOwnedQuantity(NoAdsItemId, 0);
    Module::Instance().Initialize();
    auto& banner = *Module::Banner();
    auto& interstitial = *Module::Interstitial();
    auto& appOpen = *Module::AppOpen();
    auto& mrec = *Module::Mrec();
    EXPECT_TRUE(banner.IsLoading() && interstitial.IsLoading()) << "the shipped switches load these two";
    EXPECT_FALSE(appOpen.IsLoading() || mrec.IsLoading());

    // Three seconds are enough for a simulated load to finish. The banner shows by itself once
    // loaded, while the MREC below needs both its own Load and its own Show.
    Advance(3);
    EXPECT_TRUE(banner.IsLoaded() && banner.IsShowing()) << "shown once loaded";
    EXPECT_TRUE(interstitial.IsLoaded());
    EXPECT_FALSE(interstitial.IsCapped());
    mrec.Load();
    Advance(3);
    mrec.Show({});
    ASSERT_TRUE(mrec.IsShowing());

    // Adding the item acts at once, without an Advance: the banner and the MREC are destroyed, and
    // all four formats report themselves disabled. The loaded interstitial is kept, but its Show
    // is refused with a log line.
    Tuckery::AddItem(NoAdsItemId, 1);
    EXPECT_TRUE(banner.IsDestroyed() && mrec.IsDestroyed());
    EXPECT_FALSE(banner.IsShowing() || mrec.IsShowing());
    EXPECT_FALSE(interstitial.Enabled() || appOpen.Enabled() || banner.Enabled() || mrec.Enabled());
    EXPECT_TRUE(interstitial.IsLoaded()) << "the interstitial is left as it is";
    // Cleared so that the comparison below sees just the two refusals, in the order of the calls.
    log.Clear();
    interstitial.Show({});
    appOpen.Load();
    EXPECT_EQ(Said(), (Strings{"Log: Interstitial is disabled", "Log: App open is disabled"}));

    Tuckery::SetOwnedQuantity(NoAdsItemId, 0);
    // Longer than the three seconds a load takes here, so a reload started by the removal would
    // have shown up as loaded.
    Advance(10);
    EXPECT_FALSE(banner.IsLoaded() || banner.IsLoading() || mrec.IsLoaded() || mrec.IsLoading())
        << "removing the item reloads nothing";
    EXPECT_TRUE(interstitial.Enabled() && banner.Enabled());

    banner.Load();
    Advance(3);
    EXPECT_TRUE(banner.IsShowing()) << "a load brings the banner back";
    // The reconnection looks at each format's state. The MREC is still destroyed and gets
    // reloaded, whereas the banner was loaded again just above and is passed over, hence one line
    // expected and the other not.
    GoOffline();
    GoOnline();
    EXPECT_TRUE(SaidLine("Log: Reloading mrec after being online"));
    EXPECT_FALSE(SaidLine("Log: Reloading banner after being online"));
    Advance(3);
    EXPECT_TRUE(mrec.IsLoaded()) << "and a reconnection brings the MREC back";
}

// Adds journalling analytics services to the scripted formats, so a test can compare what the
// formats send, and in which order, with what subscribers saw.
class FormatRevenueTest : public FormatFixture {
protected:
    void SetUp() override {
        FormatFixture::SetUp();
        // The journal does not belong to the fixture object, so it is emptied here and again in
        // TearDown; otherwise entries of one test would be counted in the next.
        AdAnalytics().clear();
        Pellworth::RegisterService(&JournalFirebase::Instance());
        Pellworth::RegisterService(&JournalAdjust::Instance());
    }
    void TearDown() override {
        FormatFixture::TearDown();
        AdAnalytics().clear();
    }

    /// The Firebase events of the journal named `part`-something, by name only.
    static Strings FirebaseEvents(const std::string& part) {
        Strings names;
        for (const auto& call : AdAnalytics()) {
            if (call.starts_with("Firebase " + part)) {
                // "Firebase " is nine characters long, so the name starts at index 9 and runs to
                // the next space: "Firebase custom_mrec {...}" gives "custom_mrec". An entry with
                // no further space is taken to its end, because substr clips an oversized length.
                names.push_back(call.substr(9, call.find(' ', 9) - 9));
            }
        }
        return names;
    }
};

// Gives each format a threshold and a custom event of its own, so an event sent with another
// format's settings would appear under the wrong name.
TEST_F(FormatRevenueTest, EachFormatsRevenueGoesOutWithItsOwnThresholdsAndTheBannerInterstitialAndRewardedVideoCount) {
    auto& config = Config();
    config.BannerEcpmEventThresholds = {100};
    config.InterstitialEcpmEventThresholds = {200};
    config.AppOpenEcpmEventThresholds = {300};
    config.MrecEcpmEventThresholds = {400};
    config.RewardedVideoEcpmEventThresholds = {500};
    config.CustomBannerRevenueEventsToFirebase = {"custom_banner"};
    config.CustomInterstitialRevenueEventsToFirebase = {"custom_interstitial"};
    config.CustomAppOpenRevenueEventsToFirebase = {"custom_app_open"};
    config.CustomMrecRevenueEventsToFirebase = {"custom_mrec"};
    config.CustomRewardedVideoRevenueEventsToFirebase = {"custom_rewarded"};
    Start();
    auto& network = Network();
    // Partial-screen and full-screen ads are different template types, so they need two lists. The
    // order of these loads is the order of the loaded events expected below.
    for (auto* ad : std::initializer_list<ScriptedAd<IAdPartialScreen>*>{network.banner.get(), network.mrec.get()}) {
        ad->EndLoad(true);
    }
    for (auto* ad : std::initializer_list<ScriptedAd<IAdFullScreen>*>{network.interstitial.get(), network.appOpen.get(),
                                                                      network.rewardedVideo.get()}) {
        ad->EndLoad(true);
    }
    EXPECT_EQ(FirebaseEvents(""),
              (Strings{"banner_loaded", "mrec_loaded", "inter_loaded", "appopen_loaded", "rewarded_loaded"}))
        << "each loaded record went to the analytics";

    // Raised before the impression is counted and sent.
    int countAtRevenue = -1;
    Strings customAtRevenue;
    // Takes a snapshot from inside the interstitial's revenue event. The count starts at -1, so
    // the 0 expected later proves both that this handler ran and that the impression had not yet
    // been counted.
    Module::Interstitial()->RevenueDataObtained().Subscribe(
        [&](const std::shared_ptr<AdDTO>&, const std::shared_ptr<QuillmereGames::LumaraModule::AdRevenueDTO>&) {
            countAtRevenue = Module::InterstitialImpressionCount();
            customAtRevenue = FirebaseEvents("custom");
        });
    // Drops the loaded events, leaving only what the payments cause.
    AdAnalytics().clear();
    network.banner->Pay(0.5);
    network.interstitial->Pay(0.5);
    network.appOpen->Pay(0.5);
    network.mrec->Pay(0.5);
    network.rewardedVideo->Pay(0.5);
    // A revenue of 0.5 dollars for one impression is 50000 cents per thousand, far above each of
    // the thresholds 100 to 500, so each payment sends exactly one threshold event.
    EXPECT_EQ(FirebaseEvents("ecpm"), (Strings{"ecpmGreaterThan100", "ecpmGreaterThan200", "ecpmGreaterThan300",
                                               "ecpmGreaterThan400", "ecpmGreaterThan500"}));
    EXPECT_EQ(FirebaseEvents("custom"),
              (Strings{"custom_banner", "custom_interstitial", "custom_app_open", "custom_mrec", "custom_rewarded"}));
    EXPECT_EQ(countAtRevenue, 0);
    // The banner was paid first, so its custom event was already out. The interstitial's own is
    // absent, which shows that subscribers are called before it is sent.
    EXPECT_EQ(customAtRevenue, Strings{"custom_banner"});
    EXPECT_EQ(Module::BannerImpressionCount(), 1);
    EXPECT_EQ(Module::InterstitialImpressionCount(), 1);
    EXPECT_EQ(Module::RewardedImpressionCount(), 1);

    // A revenue the analytics refuse is no impression.
    network.banner->Pay(std::numeric_limits<double>::quiet_NaN());
    // NaN compares false with every number, so a plain test for values below zero would let it
    // through; that is why both a NaN and a negative amount are paid. The counts must stay at 1.
    network.banner->Pay(-0.1);
    network.rewardedVideo->Pay(-0.1);
    EXPECT_EQ(Module::BannerImpressionCount(), 1);
    EXPECT_EQ(Module::RewardedImpressionCount(), 1);
}

// Establishes the order within one failed load: subscribers hear of the error before the analytics
// event is sent.
TEST_F(FormatRevenueTest, AnErrorRecordReachesSubscribersFirstAndThenTheAnalytics) {
    Start();
    std::vector<std::size_t> errorsAtRaise;
    // Counts the error events sent so far. It is called from within the handlers as well as at the
    // end, so it reads the journal afresh each time.
    const auto errorEvents = [] {
        std::size_t count = 0;
        for (const auto& call : AdAnalytics()) {
            count += call.starts_with("Firebase ad_error_data") ? 1 : 0;
        }
        return count;
    };
    // One handler serves all five formats through their common base type, and all of them append
    // to the same list, so the list also shows the order across formats.
    for (QuillmereGames::LumaraModule::IAd* format : std::initializer_list<QuillmereGames::LumaraModule::IAd*>{
             Module::Banner().get(), Module::Interstitial().get(), Module::AppOpen().get(), Module::Mrec().get(),
             Module::RewardedVideo().get()}) {
        format->ErrorDataObtained().Subscribe(
            [&](const std::shared_ptr<AdDTO>&, const std::shared_ptr<QuillmereGames::LumaraModule::AdErrorDTO>&) {
                errorsAtRaise.push_back(errorEvents());
            });
    }
    auto& network = Network();
    // Each format first loads successfully and then fails. The successes must raise no error
    // record, or the list below would hold more than five entries.
    network.banner->EndLoad(true);
    network.interstitial->EndLoad(true);
    network.appOpen->EndLoad(true);
    network.mrec->EndLoad(true);
    network.rewardedVideo->EndLoad(true);
    network.banner->EndLoad(false);
    network.interstitial->EndLoad(false);
    network.appOpen->EndLoad(false);
    network.mrec->EndLoad(false);
    network.rewardedVideo->EndLoad(false);
    // Each handler sees only the errors of the formats before it: the banner sees 0, the
    // interstitial 1, up to 4 for the rewarded video. Had the analytics come first, the list would
    // read 1 to 5.
    EXPECT_EQ(errorsAtRaise, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(errorEvents(), 5u);
}

} // namespace
} // namespace LongshotTests::Ads
