// The adapter's older banner: the configuration's id read at every use, the SDK banner created
// before the loading is reported, the callbacks judged against the current load record on the main
// thread, the width per network, the show after the layout wait, refreshes, the watchdog. Driven
// over the simulated SDK.

#include "Ads/Applovin/BannerAd.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/AdDTO.h"
#include "Ads/AdErrorDTO.h"
#include "Ads/Applovin/ApplovinAdTestSupport.h"
#include "Ads/Simulated/DummyAdsTestSupport.h"

namespace LongshotTests::Ads {
namespace {

using Platform::AppLovin::BannerEvent;
using Platform::AppLovin::BannerPosition;
using Platform::AppLovin::LoadAnswer;
using QuillmereGames::LumaraModule::AdOpError;
using QuillmereGames::LumaraModule::Services::Applovin::BannerAd;
using Strings = std::vector<std::string>;

// Scripts, raised events and lookups in the simulated SDK must use this same id as the
// configuration, or the banner under test never hears them.
constexpr const char* Unit = "banner-unit";

class ApplovinBannerAdTest : public ApplovinAdFixture {
protected:
    // Runs after the base SetUp, so these values override whatever configuration it leaves. Bottom
    // centre and a zero offset are what the layout expected further down is calculated from.
    void SetUp() override {
        ApplovinAdFixture::SetUp();
        config->_androidBannerAdUnitID = Unit;
        config->androidBannerVerticalOffset = 0;
        config->androidBannerPlacement = BannerPosition::BottomCenter;
    }

    /// A new initialised banner that `recorder` hears.
    std::shared_ptr<BannerAd> Banner() {
        // The recorder listens only after Initialize, so it holds nothing raised during it. All
        // banners made here share the one recorder; with two alive their events would be mixed in
        // one list.
        auto banner = std::make_shared<BannerAd>();
        banner->Initialize();
        recorder.Listen(static_cast<QuillmereGames::LumaraModule::IAdPartialScreen&>(*banner));
        return banner;
    }

    AdRecorder recorder;
};

TEST_F(ApplovinBannerAdTest, GoogleAdMobGetsItsFloorWidthAndOtherNetworksTheWidthMeasuredAtCreation) {
    struct Case {
        std::string network;
        float safeAreaUnits;
        float expectedWidth;
    };
    // The network name is matched without regard to case but as a whole: "Google AdMob Bidding"
    // keeps its measured 800. For AdMob itself 411 gives 320 and 800 gives 780, while 300 also
    // gives 320, which is wider than the measured area.
    const std::vector<Case> cases{
        {"google admob", 411.0f, 320.0f}, {"Google AdMob", 800.0f, 780.0f},         {"GOOGLE ADMOB", 300.0f, 320.0f},
        {"AppLovin", 411.0f, 411.0f},     {"Google AdMob Bidding", 800.0f, 800.0f},
    };
    const auto banner = Banner();
    for (const auto& c : cases) {
        // No vertical offset: the width is measured all the same.
        Screen(c.safeAreaUnits * 2.0f, 1600.0f, 2.0f);
        // Scripted before Load because the network name arrives with the loaded answer, and the
        // width depends on it.
        sdk->ScriptLoad(Unit, LoadAnswer::Loaded(Ad(c.network)));
        banner->Load();
        Settle();
        banner->Show("");
        const auto shown = sdk->Banner(Unit);
        ASSERT_TRUE(shown.has_value() && shown->width.has_value());
        EXPECT_FLOAT_EQ(*shown->width, c.expectedWidth) << c.network << " at " << c.safeAreaUnits;
        // The same banner serves every case. A loaded banner refuses a load, so without this
        // Destroy the next case would keep the SDK banner, and the width, of the previous screen.
        banner->Destroy();
    }
}

TEST_F(ApplovinBannerAdTest, TheSdkShowsTheBannerAHundredMillisecondsAfterAShowAndLogsItsLayoutAfterAnother) {
    Screen(800.0f, 1600.0f, 2.0f);
    const auto banner = Banner();
    banner->Load();
    Settle();
    // Takes the load's events away, so the next Take holds only what Show raises.
    recorder.Take();
    banner->Show("menu");
    EXPECT_EQ(recorder.Take(), Strings{"Shown(" + banner->Data()->UID + ")"}) << "raised at once";
    EXPECT_TRUE(banner->IsShowing());
    EXPECT_FALSE(sdk->Banner(Unit)->visible);
    EXPECT_EQ(sdk->Banner(Unit)->placement, "menu");
    // Nine frames of 0.01 s make 0.09 s, just short of the wait. The two after the check make 0.11
    // s, just past it.
    Frames(9, 0.01);
    EXPECT_FALSE(sdk->Banner(Unit)->visible);
    Frames(2, 0.01);
    EXPECT_TRUE(sdk->Banner(Unit)->visible);
    // In units, not pixels: the 800 by 1600 screen at density 2 is 400 by 800, so the full-width
    // banner is 400 wide, and a 50 high banner at the bottom starts at 800 - 50 = 750.
    const std::string layout = "Log: [BANNERAD] Banner layout:   x: 0  y: 750  width: 400  height: 50";
    EXPECT_FALSE(Logged(layout));
    // A second wait of the same length follows the SDK's show: at 0.11 s the line is still absent,
    // at 0.22 s it is there.
    Frames(11, 0.01);
    EXPECT_TRUE(Logged(layout));
    EXPECT_TRUE(Logged("Log: [BANNERAD] showed banner network name : AppLovin"));

    // Hidden within the wait, the banner stays hidden.
    banner->Show("");
    banner->Hide();
    // 0.25 s covers both waits, so a show left pending by Hide would have become visible by now.
    Frames(25, 0.01);
    EXPECT_FALSE(sdk->Banner(Unit)->visible);
    EXPECT_EQ(sdk->Banner(Unit)->placement, "menu") << "an empty tag keeps the placement";
}

TEST_F(ApplovinBannerAdTest, ACallbackForAnotherUnitOrBeforeTheFirstLoadIsIgnored) {
    const auto banner = Banner();
    // Created directly in the SDK, behind the adapter's back, so that events can be raised for the
    // right unit while the adapter has not yet loaded anything.
    sdk->CreateBanner(Unit, BannerPosition::TopLeft);
    sdk->RaiseBannerEvent(Unit, BannerEvent::Clicked);
    sdk->RefreshBanner(Unit);
    Settle();
    EXPECT_TRUE(recorder.Take().empty()) << "no load record yet";
    EXPECT_FALSE(banner->IsLoaded());

    // With no answer ever coming for the own unit, a change from loading to loaded could only come
    // from one of the foreign units.
    sdk->ScriptLoad(Unit, LoadAnswer::Never());
    banner->Load();
    // The first two differ from the unit only in case and in a leading space, which shows that ids
    // are compared exactly, without trimming or folding.
    for (const std::string other : {"BANNER-UNIT", " banner-unit", "another"}) {
        sdk->CreateBanner(other, BannerPosition::TopLeft);
        sdk->RaiseBannerEvent(other, BannerEvent::Clicked);
        sdk->RefreshBanner(other);
    }
    Settle();
    EXPECT_EQ(recorder.Take(), Strings{"LoadedStatusChanged"});
    EXPECT_TRUE(banner->IsLoading());

    // The counterpart to the loop: the same event with the right id is passed on, even while the
    // load is still open.
    sdk->RaiseBannerEvent(Unit, BannerEvent::Clicked);
    Settle();
    EXPECT_EQ(recorder.Take(), Strings{"Clicked"});
}

TEST_F(ApplovinBannerAdTest, TheRecordIsComparedOnTheMainThreadWhereALoadReplacesIt) {
    const auto banner = Banner();
    banner->Load();
    // The SDK's loaded answer for the first unit is on its way to the main thread...
    ASSERT_TRUE(sdk->WaitForCallbacks());
    // ...when the banner is made again for another unit, before the dispatcher runs.
    banner->Destroy();
    config->_androidBannerAdUnitID = "banner-unit-2";
    // The second unit never answers, so the only loaded answer that can arrive in Settle is the
    // late one for the first unit.
    sdk->ScriptLoad("banner-unit-2", LoadAnswer::Never());
    banner->Load();
    Settle();
    EXPECT_FALSE(banner->IsLoaded()) << "the answer for the unit it no longer loads is ignored";
    EXPECT_TRUE(banner->IsLoading());
    EXPECT_EQ(banner->Data()->Id, "banner-unit-2");
}

TEST_F(ApplovinBannerAdTest, TheLoadedBannerStaysLoadedAcrossRefreshesUntilOneFails) {
    const auto banner = Banner();
    EXPECT_TRUE(banner->IsDestroyed()) << "destroyed until the first load";
    std::vector<bool> createdAtChange;
    // There is no Settle between Load and the check, so the event has to be raised inside Load
    // itself, after the SDK banner was created.
    banner->LoadedStatusChanged().Subscribe([&] { createdAtChange.push_back(sdk->Banner(Unit).has_value()); });
    banner->Load();
    EXPECT_EQ(createdAtChange, std::vector<bool>{true}) << "the SDK banner exists before the loading is reported";
    EXPECT_TRUE(banner->IsLoading());
    EXPECT_FALSE(banner->IsDestroyed());
    Settle();
    for (int refresh = 0; refresh < 2; ++refresh) {
        sdk->ScriptLoad(Unit, LoadAnswer::Loaded(Ad("Mintegral", 0.004)));
        sdk->RefreshBanner(Unit);
        Settle();
        EXPECT_TRUE(banner->IsLoaded()) << refresh;
        // This load is refused because the refresh left the banner loaded. It adds neither an SDK
        // call nor an event, which the count and the list below both rely on.
        banner->Load();
    }
    EXPECT_EQ(sdk->Calls("CreateBanner").size(), 1u) << "a loaded banner refuses a load";
    // Ten events: one status change when loading starts, then three for each of the three loaded
    // answers, the first load and two refreshes.
    EXPECT_EQ(recorder.Take(),
              (Strings{"LoadedStatusChanged", "Loaded", "LoadedStatusChanged", "AdDataObtained", "Loaded",
                       "LoadedStatusChanged", "AdDataObtained", "Loaded", "LoadedStatusChanged", "AdDataObtained"}));
    EXPECT_EQ(banner->Data()->Source, "Mintegral");

    sdk->ScriptLoad(Unit, LoadAnswer::Failed(204));
    sdk->RefreshBanner(Unit);
    Settle();
    EXPECT_FALSE(banner->IsLoaded());
    // The failed refresh ends the loaded state without a LoadedStatusChanged; a listener learns of
    // it from FailedToLoad.
    EXPECT_EQ(recorder.Take(), (Strings{"FailedToLoad", "ErrorDataObtained"}));
    EXPECT_EQ(banner->ErrorData()->OpType, AdOpError::Load);
    EXPECT_EQ(banner->ErrorData()->Reason, "204");
    EXPECT_TRUE(Logged("Log: OnBannerAdLoaded: banner-unit"));
    EXPECT_TRUE(Logged("Error: OnBannerAdLoadFailed: banner-unit"));
    banner->Load();
    EXPECT_EQ(sdk->Calls("CreateBanner").size(), 2u) << "after a failed refresh a load creates the banner anew";
}

TEST_F(ApplovinBannerAdTest, TheIdIsReadAtEveryUseAsAuthoredAndLoadsAreRefusedWithoutIdOrInitialize) {
    const auto early = std::make_shared<BannerAd>();
    early->Load();
    EXPECT_TRUE(Logged("Error: [BANNERAD] Load refused before Initialize"));
    EXPECT_TRUE(sdk->Calls("CreateBanner").empty());

    // The spaces reach the SDK as they are. Hide below uses the same padded id, so create and hide
    // address the same SDK banner.
    config->_androidBannerAdUnitID = " padded ";
    const auto banner = Banner();
    banner->Load();
    EXPECT_TRUE(sdk->Banner(" padded ").has_value());
    banner->Hide();
    EXPECT_EQ(sdk->Calls("HideBanner").back().arguments, Strings{" padded "});

    config->_androidBannerAdUnitID = "";
    EXPECT_FALSE(banner->Enabled());
    // Puts the banner back to destroyed, so that the next load is turned down for its empty id and
    // not because a load is already under way.
    banner->Destroy();
    banner->Load();
    EXPECT_TRUE(Logged("Error: Banner ID is invalid"));
    EXPECT_EQ(sdk->Calls("CreateBanner").size(), 1u);
    EXPECT_TRUE(Logged("Log: [BANNERAD] Attempt to initialize banner"));
    EXPECT_TRUE(Logged("Log: [BANNERAD] Initializing banner"));
}

TEST_F(ApplovinBannerAdTest, DisposeHidesDestroysAndStopsHearingTheSdkAndTheWatchdogEndsASilentLoad) {
    const auto banner = Banner();
    sdk->ScriptLoad(Unit, LoadAnswer::Never());
    banner->Load();
    // The two steps bracket the watchdog: still loading at 59.5 s, ended by 60.5 s.
    Pass(59.5);
    EXPECT_TRUE(banner->IsLoading());
    Pass(1.0);
    EXPECT_FALSE(banner->IsLoading());
    EXPECT_EQ(recorder.Take(), (Strings{"LoadedStatusChanged", "FailedToLoad", "ErrorDataObtained"}));
    EXPECT_EQ(banner->ErrorData()->Reason, "watchdog");

    // The scripted silence was used up by the first load, so this one is answered with a loaded
    // ad. It also shows that a load ended by the watchdog does not block the next.
    banner->Load();
    Settle();
    EXPECT_TRUE(banner->IsLoaded());
    recorder.Take();
    banner->Dispose();
    EXPECT_EQ(recorder.Take(), (Strings{"Hidden", "Destroyed"}));
    EXPECT_TRUE(banner->IsDestroyed());
    EXPECT_FALSE(sdk->Banner(Unit).has_value());
    // A load after Dispose still goes out and reports its start, but the subscription to the SDK
    // is gone, so the banner never becomes loaded.
    banner->Load();
    Settle();
    EXPECT_EQ(recorder.Take(), Strings{"LoadedStatusChanged"}) << "the loaded answer is not heard";
}

} // namespace
} // namespace LongshotTests::Ads
