// The facades the ad module sees on AppLovin MAX, made by the service at the SDK's report and driven
// over the simulated SDK: which inner ad each passes to, the banner's fast-banner phase with its
// hold-back of the other formats, and what the full-screen facades pass on.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/AdDTO.h"
#include "Ads/Applovin/ApplovinTestSupport.h"
#include "Ads/Applovin/BusinessBannerAd.h"
#include "Ads/Applovin/BusinessInterstitialAd.h"
#include "Ads/Applovin/BusinessRewardedVideoAd.h"
#include "Ads/Applovin/MultiInterstitialAd.h"
#include "Ads/Applovin/MultiRewardedVideoAd.h"
#include "Ads/Applovin/MultipleBannerAd.h"
#include "Ads/Applovin/UnitBannerAd.h"
#include "Ads/Applovin/UnitRewardedVideoAd.h"

namespace LongshotTests::Ads {
namespace {

using Platform::AppLovin::LoadAnswer;
using QuillmereGames::InitializationResult;
using QuillmereGames::LumaraModule::AdDTO;
using QuillmereGames::LumaraModule::AdEvent;
using QuillmereGames::LumaraModule::Services::Applovin::BusinessBannerAd;
using QuillmereGames::LumaraModule::Services::Applovin::Interstitials::MultiInterstitialAd;
using QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos::BusinessRewardedVideoAd;

class BusinessAdTest : public ApplovinFixture {
protected:
    /// The service started on the asset with `changes`: the facades exist and are initialised.
    void Start(const nlohmann::json& changes = nlohmann::json::object()) {
        // The order matters: the asset must be in place and consent finished before Initialize,
        // and the facades exist only once Settle has delivered the SDK's report. Asking for the
        // banner earlier would not find it. The asserts leave only this helper, not the calling
        // test.
        Author(changes);
        consent->Finish(InitializationResult::Initialized);
        Service().Initialize();
        Settle();
        ASSERT_TRUE(Service().Ready());
        // Kept as its concrete type, because the tests look at the current inner banner and the
        // phase, which the general banner interface does not offer.
        banner = std::dynamic_pointer_cast<BusinessBannerAd>(Service().Banner());
        ASSERT_NE(banner, nullptr);
    }
    // Counts calls by name over all ad units, so a CreateBanner for the fast unit and one for the
    // main unit both add to the same number.
    std::size_t Count(const std::string& call) const { return sdk->Calls(call).size(); }
    /// Real seconds of frames, and the SDK's callbacks they released.
    void Pass(double seconds) {
        Advance(seconds);
        Settle();
    }
    int Times(const std::string& line) const {
        const auto lines = Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    std::shared_ptr<BusinessBannerAd> banner;
};

// Leaves the timeout at its default, which the tests below pin to 5 s. Tests needing further
// settings write out their own object instead.
const nlohmann::json FastBanner = {{"androidFastBannerAdUnitId", "banner-fast"}};

TEST_F(BusinessAdTest, EachFacadeChoosesItsInnerAdFromTheConfiguration) {
    struct Case {
        const char* name;
        nlohmann::json changes;
        bool fastBanner;
        bool multiInterstitial;
        bool multiRewarded;
    };
    // An id alone is not enough: each format also needs its extra features switched on, and an id
    // of nothing but spaces counts as none. The blank case leaves the interstitial id out, so
    // there it tests absence rather than blankness.
    const std::vector<Case> cases = {
        {"no fast units", nlohmann::json::object(), false, false, false},
        {"fast units",
         {{"androidFastBannerAdUnitId", "banner-fast"},
          {"_androidFastInterstitialAdUnitId", "inter-fast"},
          {"_androidFastRewardedVideoAdUnitId", "rewarded-fast"}},
         true,
         true,
         true},
        {"fast units, features off",
         {{"androidFastBannerAdUnitId", "banner-fast"},
          {"_androidFastInterstitialAdUnitId", "inter-fast"},
          {"_androidFastRewardedVideoAdUnitId", "rewarded-fast"},
          {"_enableAndroidExtraBannerFeatures", false},
          {"_enableAndroidExtraInterstitialFeatures", false},
          {"_enableAndroidExtraRewardedVideoFeatures", false}},
         false,
         false,
         false},
        {"blank fast ids",
         {{"androidFastBannerAdUnitId", "  "}, {"_androidFastRewardedVideoAdUnitId", " "}},
         false,
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each case first tears down what is there
        // and builds anew; the last case is torn down by the framework. Without this the service
        // would keep the inner ads chosen for the previous case.
        TearDown();
        SetUp();
        Start(c.changes);
        // Compares identity, not equality of ids: the current banner must be the very object that
        // the facade holds as its fast or default banner.
        EXPECT_EQ(banner->Current() == banner->FastBanner(), c.fastBanner);
        EXPECT_EQ(banner->Current() == banner->DefaultBanner(), !c.fastBanner);
        EXPECT_TRUE(Wrote(c.fastBanner ? "Log: [BANNERBUSINESS] Set FAST BANNER as current banner"
                                       : "Log: [BANNERBUSINESS] Set DEFAULT BANNER as current banner"));
        const auto interstitial =
            std::dynamic_pointer_cast<QuillmereGames::LumaraModule::Services::Applovin::BusinessFullscreenAd>(
                Service().Interstitial());
        ASSERT_NE(interstitial, nullptr);
        EXPECT_EQ(dynamic_cast<MultiInterstitialAd*>(interstitial->Current().get()) != nullptr, c.multiInterstitial);
        EXPECT_TRUE(Wrote(c.multiInterstitial ? "Log: [INTERBUSINESS] Select multi ad"
                                              : "Log: [INTERBUSINESS] Select default ad"));
        const auto rewarded = std::dynamic_pointer_cast<BusinessRewardedVideoAd>(Service().RewardedVideo());
        ASSERT_NE(rewarded, nullptr);
        ASSERT_NE(rewarded->MultiAd(), nullptr) << "both rewarded ads always exist";
        ASSERT_NE(rewarded->DefaultAd(), nullptr);
        EXPECT_EQ(rewarded->Current() == rewarded->MultiAd(), c.multiRewarded);
        // Both rewarded ads are made whatever the configuration, but Initialize reaches only the
        // chosen one, so the default ad stays uninitialised when the multi ad is current.
        EXPECT_EQ(rewarded->DefaultAd()->Initialized(), !c.multiRewarded) << "only the current one is initialised";
    }
}

TEST_F(BusinessAdTest, ABlankFastBannerIdRunsNoPhaseAndHoldsNothingBack) {
    Start({{"androidFastBannerAdUnitId", "  "}});
    banner->Load();
    EXPECT_TRUE(Wrote("Log: [BANNERBUSINESS] Load request made! Current banner is not fast banner"));
    // An empty start time means the phase never began, so the two loads below reach the SDK inside
    // the call, with no frame in between.
    EXPECT_FALSE(banner->FastBannerPhase().startedAt.has_value());
    Service().Interstitial()->Load();
    Service().RewardedVideo()->Load();
    EXPECT_EQ(Count("LoadInterstitial"), 1u);
    EXPECT_EQ(Count("LoadRewardedAd"), 1u);
}

TEST_F(BusinessAdTest, TheFastBannersShowEndsThePhaseAfterTheFacadesShownAndReleasesTheHeldLoadsInOrder) {
    // The one second leaves time to request the other formats while the fast banner is still
    // loading.
    sdk->ScriptLoad("banner-fast", LoadAnswer::Loaded().After(1.0));
    Start({{"androidFastBannerAdUnitId", "banner-fast"}, {"_androidMrecAdUnitID", "mrec-1"}});
    // Shown on load, as the ad module does with banners shown on load.
    banner->Loaded().Subscribe(AdEvent::Callback([this] { banner->Show("level"); }));
    // Notes the number of rewarded loads at the moment of each Shown. Only the first entry is
    // checked: 0 there means listeners hear of the show before any held load is released.
    std::vector<std::size_t> rewardedLoadsAtShown;
    banner->Shown().Subscribe(QuillmereGames::LumaraModule::AdDataEvent::Callback(
        [&](const std::shared_ptr<AdDTO>&) { rewardedLoadsAtShown.push_back(Count("LoadRewardedAd")); }));

    banner->Load();
    EXPECT_EQ(banner->Current(), banner->FastBanner());
    EXPECT_EQ(Count("CreateBanner"), 1u);
    // The rewarded ad is asked for before the interstitial on purpose. The release below still
    // starts with the interstitial, so its order is fixed and does not follow the requests. Three
    // rounds show that repeated requests merge into one load.
    for (int i = 0; i < 3; ++i) {
        Service().RewardedVideo()->Load();
        Service().Interstitial()->Load();
    }
    Service().Mrec()->Load();
    EXPECT_EQ(Count("LoadRewardedAd") + Count("LoadInterstitial") + Count("CreateMrec"), 0u)
        << "held back during the phase";
    EXPECT_TRUE(Wrote("Log: [INTERBUSINESS] Load is blocked, will load once unblocked..."));

    Pass(1.0);
    // Guards the front() below, which must not be called on an empty vector.
    ASSERT_FALSE(rewardedLoadsAtShown.empty());
    EXPECT_EQ(rewardedLoadsAtShown.front(), 0u) << "the facade's Shown comes before the release";
    EXPECT_EQ(Count("LoadInterstitial"), 1u) << "several requests, one load";
    EXPECT_EQ(Count("LoadRewardedAd"), 1u);
    // One copy of the call list for all searches, because positions can only be compared within
    // the same container.
    const auto calls = sdk->Calls();
    const auto at = [&calls](const std::string& name) {
        return std::find_if(calls.begin(), calls.end(), [&](const auto& call) { return call.name == name; });
    };
    EXPECT_LT(at("LoadInterstitial"), at("LoadRewardedAd"));
    EXPECT_LT(at("LoadRewardedAd"), at("CreateMrec"));
    // Ended but not timed out is what tells an end by showing from an end by waiting; both fields
    // are needed to tell them apart.
    ASSERT_TRUE(banner->FastBannerPhase().endedAt.has_value());
    EXPECT_FALSE(banner->FastBannerPhase().timedOut);
    EXPECT_EQ(banner->Current(),
              std::static_pointer_cast<QuillmereGames::LumaraModule::IAdPartialScreen>(banner->MultiBanner()));
    EXPECT_TRUE(Wrote("Log: [BANNERBUSINESS] Unregister current banner (fast: True, multi: False, default: False)"));
    EXPECT_TRUE(Wrote("Log: [BANNERBUSINESS] Switch to mutli banner"));

    // The phase ends once: a later request for another format is not held back.
    Service().RewardedVideo()->Load();
    // The three requests during the phase wrote this line once between them, and the request just
    // made adds no second one.
    EXPECT_EQ(Times("Log: [REWARDEDBUSINESS] Loading is blocked! Any load request will be carried out when unblocked"),
              1);
}

TEST_F(BusinessAdTest, AFastBannerThatNeverLoadsReleasesTheOthersAtTheTimeoutAndTheMultiBannerShowsAtItsFirstLoad) {
    sdk->ScriptLoad("banner-fast", LoadAnswer::Never());
    // The main unit is asked for only after the timeout, so its one second leaves a gap in which
    // the multi banner is current but has nothing to show yet.
    sdk->ScriptLoad("banner-1", LoadAnswer::Loaded().After(1.0));
    Start(FastBanner);
    banner->Load();
    Service().RewardedVideo()->Load();
    // 4.5 s is short of the 5 s timeout; the 0.75 s that follow bring it to 5.25 s, just past it.
    Pass(4.5);
    EXPECT_EQ(banner->Current(), banner->FastBanner());
    EXPECT_EQ(Count("LoadRewardedAd"), 0u);

    Pass(0.75);
    EXPECT_TRUE(Wrote("Log: [BANNERBUSINESS] Fast banner timeout! Continue normally"));
    EXPECT_TRUE(banner->FastBannerPhase().timedOut);
    EXPECT_EQ(Count("LoadRewardedAd"), 1u);
    EXPECT_EQ(banner->Current(),
              std::static_pointer_cast<QuillmereGames::LumaraModule::IAdPartialScreen>(banner->MultiBanner()));
    // At the timeout the facade has switched to the multi banner, but the show waits until a
    // member has loaded.
    EXPECT_FALSE(Wrote("Log: [BANNERBUSINESS] Show current banner (fast: False, multi: True, default: False)"));

    Pass(1.0);
    EXPECT_TRUE(Wrote("Log: [BANNERBUSINESS] Show current banner (fast: False, multi: True, default: False)"))
        << "shown at the first member's load";
    // The test never calls Show, so the facade itself showed the banner after the timeout.
    EXPECT_TRUE(banner->IsShowing());
}

TEST_F(BusinessAdTest, ABannerShowDuringThePhaseEndsItAtOnce) {
    sdk->ScriptLoad("banner-fast", LoadAnswer::Never());
    Start(FastBanner);
    banner->Load();
    // Requested after the banner's load so that it is held back; before it, the phase would not
    // have started and the load would go straight through.
    Service().Interstitial()->Load();
    // The fast banner has not loaded, so the request alone ends the phase. No frame runs before
    // the checks: the switch and the release happen inside Show.
    banner->Show("menu");
    EXPECT_TRUE(banner->FastBannerPhase().endedAt.has_value());
    EXPECT_FALSE(banner->FastBannerPhase().timedOut);
    EXPECT_EQ(Count("LoadInterstitial"), 1u);
    EXPECT_EQ(banner->Current(),
              std::static_pointer_cast<QuillmereGames::LumaraModule::IAdPartialScreen>(banner->MultiBanner()));
}

TEST_F(BusinessAdTest, WithoutATimeoutTheOthersStayHeldBackUntilTheFastBannerShows) {
    sdk->ScriptLoad("banner-fast", LoadAnswer::Never());
    // Zero switches the timeout off; it does not mean that the phase ends at once.
    Start({{"androidFastBannerAdUnitId", "banner-fast"}, {"androidFastBannerTimeout", 0}});
    banner->Load();
    EXPECT_TRUE(Wrote("Warning: [BANNERBUSINESS] Fast banner timeout is 0 or less: the other ad types stay blocked "
                      "until the fast banner is shown"));
    Service().RewardedVideo()->Load();
    // Six times the default timeout, so a default taken in place of the zero would show up here.
    Pass(30.0);
    EXPECT_EQ(Count("LoadRewardedAd"), 0u);
    // An empty tag ends the phase just as a named one does.
    banner->Show({});
    EXPECT_EQ(Count("LoadRewardedAd"), 1u);
}

TEST_F(BusinessAdTest, AnInterstitialLoadBeforeTheBannersFirstLoadStartsAtOnce) {
    Start(FastBanner);
    // The phase starts with the banner's first load, not with a fast id being configured, so
    // nothing holds this request back yet.
    Service().Interstitial()->Load();
    EXPECT_EQ(Count("LoadInterstitial"), 1u);
    EXPECT_TRUE(Wrote("Log: [INTERBUSINESS] Load current"));
}

TEST_F(BusinessAdTest, EqualFastAndMainIdsShareOneBannerAndThePhaseStillRuns) {
    sdk->ScriptLoad("banner-1", LoadAnswer::Loaded().After(1.0));
    // The spaces are trimmed before the ids are compared, so this equals the default main id
    // "banner-1" and both roles share one object.
    Start({{"androidFastBannerAdUnitId", " banner-1 "}});
    EXPECT_EQ(banner->FastBanner(), banner->DefaultBanner());
    // The shared banner is listed once, so the multi banner does not load the same unit twice.
    EXPECT_EQ(banner->MultiBanner()->Banners().size(), 1u);
    banner->Load();
    EXPECT_TRUE(banner->FastBannerPhase().startedAt.has_value());
    Service().RewardedVideo()->Load();
    EXPECT_EQ(Count("LoadRewardedAd"), 0u);
    // Shown before the scripted second has passed, so it is the show and not the loaded answer
    // that releases the rewarded load.
    banner->Show({});
    EXPECT_EQ(Count("LoadRewardedAd"), 1u);
    EXPECT_EQ(banner->Current(),
              std::static_pointer_cast<QuillmereGames::LumaraModule::IAdPartialScreen>(banner->MultiBanner()));
}

TEST_F(BusinessAdTest, AFailedFastBannerLoadedAgainKeepsTheFirstWaitOfThePhase) {
    // Scripts for one unit are used in turn: the first load gets the failure after a second, the
    // second load gets no answer.
    sdk->ScriptLoad("banner-fast", LoadAnswer::Failed(204).After(1.0));
    sdk->ScriptLoad("banner-fast", LoadAnswer::Never());
    Start(FastBanner);
    int failures = 0;
    banner->FailedToLoad().Subscribe(AdEvent::Callback([&failures] { ++failures; }));
    banner->Load();
    Pass(3.0);
    EXPECT_EQ(failures, 1) << "passed on; the phase goes on";
    EXPECT_EQ(banner->Current(), banner->FastBanner());
    // Made about 3 s into the phase. The phase is still running, so the request goes to the fast
    // banner again and creates its second SDK banner.
    banner->Load();
    EXPECT_EQ(Count("CreateBanner"), 2u);
    // Now 4.5 s after the first request, and 5.25 s after the next step. Had the second request
    // restarted the wait, the phase would last until about 8 s and the final check would fail.
    Pass(1.5);
    EXPECT_FALSE(banner->FastBannerPhase().endedAt.has_value());
    Pass(0.75);
    EXPECT_TRUE(banner->FastBannerPhase().timedOut) << "5 s after the first request, not after the second";
}

TEST_F(BusinessAdTest, ALoadWhileTheBannerLoadsOrIsLoadedDoesNothing) {
    sdk->ScriptLoad("banner-1", LoadAnswer::Loaded().After(1.0));
    Start();
    const std::string line = "Log: [BANNERBUSINESS] Load request made! Current banner is not fast banner";
    banner->Load();
    banner->Load();
    // The line is written only for a request that is carried out, so its count tells how many
    // loads got past the facade: one while loading, and still one after the banner has loaded.
    EXPECT_EQ(Times(line), 1);
    Pass(1.0);
    ASSERT_TRUE(banner->IsLoaded());
    banner->Load();
    EXPECT_EQ(Times(line), 1);
    EXPECT_EQ(Count("CreateBanner"), 1u);
}

TEST_F(BusinessAdTest, AfterDestroyTheBannerFacadeRaisesNoEventAndItsClicksAreNeverRaised) {
    Start();
    int events = 0;
    // Held as pointers because an initializer list cannot hold references. Clicked is among them,
    // so a click passed on would count here as well as in its own counter.
    for (AdEvent* event : {&banner->Loaded(), &banner->LoadedStatusChanged(), &banner->FailedToLoad(),
                           &banner->Hidden(), &banner->Clicked()}) {
        event->Subscribe(AdEvent::Callback([&events] { ++events; }));
    }
    int clicks = 0;
    banner->Clicked().Subscribe(AdEvent::Callback([&clicks] { ++clicks; }));
    banner->Load();
    Settle();
    ASSERT_TRUE(banner->IsLoaded());
    sdk->RaiseBannerEvent("banner-1", Platform::AppLovin::BannerEvent::Clicked);
    Settle();
    EXPECT_EQ(clicks, 0);
    // Proves that the subscriptions work; without it the zero after Destroy could also come from
    // listeners that were never attached.
    EXPECT_GT(events, 0);

    banner->Destroy();
    EXPECT_FALSE(sdk->Banner("banner-1").has_value());
    // Reset after Destroy, so events raised by Destroy itself do not count. What follows tries a
    // load, a show and a hide, and none of them may raise anything.
    events = 0;
    banner->Load();
    Settle();
    banner->Show("x");
    banner->Hide();
    EXPECT_EQ(events, 0);
}

TEST_F(BusinessAdTest, TheInterstitialFacadeDropsTheShowTagAndTheRewardedFacadePassesIt) {
    Start();
    Service().Interstitial()->Load();
    Service().RewardedVideo()->Load();
    Settle();
    std::vector<std::string> shownUnits;
    // The loop runs the interstitial first, which fixes the order of the shown units checked
    // below.
    for (const auto& ad : {Service().Interstitial(), Service().RewardedVideo()}) {
        ad->Shown().Subscribe(
            QuillmereGames::LumaraModule::AdDataEvent::Callback([&shownUnits, ad](const std::shared_ptr<AdDTO>& data) {
                // The facade's own record, read at the show.
                EXPECT_EQ(data, ad->Data());
                shownUnits.push_back(data ? data->Id : "none");
            }));
        ad->Show("winpanel-end");
    }
    Settle();
    ASSERT_EQ(Count("ShowInterstitial"), 1u);
    // Argument 1 is the placement, after the ad unit id. The interstitial facade sends an empty
    // one although it was given the same tag as the rewarded facade.
    EXPECT_EQ(sdk->Calls("ShowInterstitial")[0].arguments.at(1), "");
    ASSERT_EQ(Count("ShowRewardedAd"), 1u);
    EXPECT_EQ(sdk->Calls("ShowRewardedAd")[0].arguments.at(1), "winpanel-end");
    EXPECT_EQ(shownUnits, (std::vector<std::string>{"inter-1", "rewarded-1"}));
    // The inner ad is named by its type: without a fast rewarded id the default single-unit ad is
    // the current one.
    EXPECT_TRUE(Wrote("Log: [REWARDEDBUSINESS] Show request for ad UnitRewardedVideoAd"));
}

} // namespace
} // namespace LongshotTests::Ads
