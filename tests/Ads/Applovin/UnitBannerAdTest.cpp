/*
 * Drives the banner ad of a single unit against the simulated SDK, from the shared object handed
 * out per id through load, show, refresh, hide and dispose. A test scripts the SDK's answers,
 * calls the banner, lets time or pending callbacks run, then compares the events heard with what
 * the SDK holds for that unit. Answers take effect when the dispatcher runs, so a check placed
 * before Settle, Step or Pass sees the state from before the answer. Scripted answers are used up
 * in order, by loads and refreshes alike.
 */
#include "Ads/Applovin/UnitBannerAd.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/AdDTO.h"
#include "Ads/AdErrorDTO.h"
#include "Ads/AdRevenueDTO.h"
#include "Ads/Applovin/ApplovinAdTestSupport.h"

namespace LongshotTests::Ads {
namespace {

using Platform::AppLovin::BannerEvent;
using Platform::AppLovin::BannerPosition;
using Platform::AppLovin::LoadAnswer;
using QuillmereGames::LumaraModule::AdDTO;
using QuillmereGames::LumaraModule::AdErrorDTO;
using QuillmereGames::LumaraModule::AdOpError;
using QuillmereGames::LumaraModule::AdRevenueDTO;
using QuillmereGames::LumaraModule::Services::Applovin::UnitBannerAd;

// Some tests also spell this id out, in expected log lines and in the near-miss ids, so a change
// here must be made there too.
constexpr const char* Unit = "banner-unit";

class UnitBannerAdTest : public ApplovinAdFixture {
protected:
    // A zero offset leaves anchoring to the SDK; tests about coordinates set their own offset
    // before loading.
    void SetUp() override {
        ApplovinAdFixture::SetUp();
        config->androidBannerVerticalOffset = 0;
        config->androidBannerPlacement = BannerPosition::BottomCenter;
    }

    /// The shared banner of `Unit`, initialised and heard.
    std::shared_ptr<UnitBannerAd> Banner() {
        auto banner = UnitBannerAd::New(Unit);
        banner->Initialize();
        // Subscribed after Initialize, so the events start with the first Load or Show.
        heard.Listen(*banner);
        return banner;
    }

    PartialScreenEvents heard;
};

// New trims spaces and tabs before looking the id up, and the object keeps the trimmed form.
TEST_F(UnitBannerAdTest, PaddedAndBareIdsShareOneObjectUntilTheProcessReset) {
    const auto bare = UnitBannerAd::New(Unit);
    EXPECT_EQ(UnitBannerAd::New(std::string(" \t") + Unit + "  "), bare);
    EXPECT_EQ(bare->BannerUnitId, Unit);
    EXPECT_NE(UnitBannerAd::New("other-unit"), bare);

    Engine::Runtime::ResetForTests();
    // The old object is still held by this test, so its address cannot be reused and the
    // comparison really proves that a new one was made.
    EXPECT_NE(UnitBannerAd::New(Unit), bare) << "the process reset empties the shared map";
}

struct PlacementCase {
    BannerPosition position;
    int offset;
    // In density-independent units, measured from the top of the screen.
    float expectedY;
};

// A non-zero offset replaces the SDK's anchor with coordinates. Pixels are divided by the density
// of 2, giving a screen of 540 by 800 units and an offset of 50: a top banner sits at y 50, a
// bottom one at 800 - 50 - 60 = 690, and centred placements ignore the offset and stay at 0.
TEST_F(UnitBannerAdTest, AnOffsetPlacesTheBannerInDensityIndependentUnits) {
    Screen(1080.0f, 1600.0f, 2.0f);
    sdk->SetAdaptiveBannerHeight(60.0f);
    const std::vector<PlacementCase> cases{
        {BannerPosition::BottomCenter, 100, 750.0f - 60.0f},
        {BannerPosition::BottomLeft, 100, 750.0f - 60.0f},
        {BannerPosition::TopRight, 100, 50.0f},
        {BannerPosition::Centered, 100, 0.0f},
        {BannerPosition::CenterLeft, 40, 0.0f},
    };
    const auto banner = Banner();
    for (const auto& c : cases) {
        config->androidBannerPlacement = c.position;
        config->androidBannerVerticalOffset = c.offset;
        banner->Load();
        const auto created = sdk->Banner(Unit);
        ASSERT_TRUE(created.has_value());
        // Position and coordinates exclude each other: with an offset the banner is created by x
        // and y and carries no anchor.
        EXPECT_FALSE(created->position.has_value());
        EXPECT_FLOAT_EQ(created->x, 0.0f);
        EXPECT_FLOAT_EQ(created->y, c.expectedY) << ToString(c.position);
        ASSERT_TRUE(created->width.has_value());
        EXPECT_FLOAT_EQ(*created->width, 540.0f);
        // Without this the next Load would find the banner already there and the new placement
        // would not be applied.
        banner->Destroy();
    }
}

// With the offset at zero the placement goes to the SDK as it is and no width is set at creation.
TEST_F(UnitBannerAdTest, WithoutAnOffsetTheSdkAnchorsTheBannerAndNoWidthIsSet) {
    Screen(1080.0f, 1600.0f, 2.0f);
    config->androidBannerPlacement = BannerPosition::TopCenter;
    config->AdaptiveBanner = false;
    config->BannerBackgroundColor = Engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
    Engine::Device::SetModel("Pixel \"7\"");
    Engine::Device::SetOperatingSystem("Android 14");
    const auto banner = Banner();
    banner->Load();

    const auto created = sdk->Banner(Unit);
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->position, BannerPosition::TopCenter);
    EXPECT_FALSE(created->width.has_value());
    // SDK extra parameters are text, so the flag arrives as the word and not as a bool.
    EXPECT_EQ(created->extraParameters.at("adaptive_banner"), "false");
    EXPECT_EQ(created->backgroundColor, config->BannerBackgroundColor);
    // The custom data is JSON built from device values, so the quotes inside the model name must
    // come out escaped or the text would not parse.
    EXPECT_EQ(created->customData, "{\"app_version\":\"" + Engine::Device::Version() +
                                       "\",\"device_model\":\"Pixel \\\"7\\\"\",\"os_version\":\"Android 14\"}");
}

struct WidthCase {
    std::string network;
    float safeAreaUnits;
    float expectedWidth;
};

// The width is chosen at Show, once the loaded ad has named its network. For Google AdMob, 411
// units give 95 percent, 390.45; 800 give 780, not 760; and 300 give 320, wider than the safe
// area, where 95 percent would be 285. The whole name must match apart from case, so "Google AdMob
// Bidding" gets the full safe width like other networks.
TEST_F(UnitBannerAdTest, GoogleAdMobInAnyCaseGetsItsOwnWidthOnShow) {
    const std::vector<WidthCase> cases{
        {"google admob", 800.0f, 780.0f}, {"Google AdMob", 411.0f, 0.95f * 411.0f}, {"GOOGLE ADMOB", 300.0f, 320.0f},
        {"AppLovin", 800.0f, 800.0f},     {"Google AdMob Bidding", 300.0f, 300.0f},
    };
    const auto banner = Banner();
    for (const auto& c : cases) {
        // Screen takes pixels, so the wanted units are multiplied by the density of 2.
        Screen(c.safeAreaUnits * 2.0f, 1600.0f, 2.0f);
        sdk->ScriptLoad(Unit, LoadAnswer::Loaded(Ad(c.network)));
        banner->Load();
        Settle();
        banner->Show("");
        const auto shown = sdk->Banner(Unit);
        ASSERT_TRUE(shown.has_value() && shown->width.has_value());
        EXPECT_FLOAT_EQ(*shown->width, c.expectedWidth) << c.network << " at " << c.safeAreaUnits;
        EXPECT_TRUE(shown->visible);
        banner->Destroy();
    }
}

// A refresh can bring an ad from another network into a visible banner, so the width is worked out
// again without a second Show.
TEST_F(UnitBannerAdTest, ARefreshWhileShowingAppliesTheNewNetworksWidth) {
    Screen(800.0f, 1600.0f, 1.0f);
    const auto banner = Banner();
    banner->Load();
    Settle();
    banner->Show("menu");
    EXPECT_FLOAT_EQ(*sdk->Banner(Unit)->width, 800.0f);

    sdk->ScriptLoad(Unit, LoadAnswer::Loaded(Ad("Google AdMob")));
    sdk->RefreshBanner(Unit);
    Settle();
    EXPECT_FLOAT_EQ(*sdk->Banner(Unit)->width, 780.0f);
}

// Show does not require a load. With no ad to size for, the width sent is 0, and Shown is raised
// with a null record, which listeners must be ready for.
TEST_F(UnitBannerAdTest, ShowBeforeAnyLoadHandsTheSdkWidthZeroAndRaisesShownWithoutARecord) {
    const auto banner = Banner();
    banner->Show("menu");
    EXPECT_EQ(heard.events, (std::vector<std::string>{"Shown"}));
    EXPECT_EQ(heard.shown, nullptr);
    EXPECT_TRUE(banner->IsShowing());
    EXPECT_EQ(sdk->Calls("SetBannerWidth"),
              (std::vector<Platform::AppLovin::SdkCall>{{"SetBannerWidth", {Unit, "0"}}}));
}

TEST_F(UnitBannerAdTest, EveryLoadedAnswerRaisesTheLoadedEventsAgainAndASecondLoadDoesNothing) {
    const auto banner = Banner();
    std::vector<bool> loadingSeen;
    // Records the flag from inside the event, which shows that IsLoading is already updated when
    // listeners hear about it.
    banner->LoadedStatusChanged().Subscribe([&] { loadingSeen.push_back(banner->IsLoading()); });
    banner->Load();
    EXPECT_TRUE(banner->IsLoading());
    EXPECT_FALSE(banner->IsDestroyed());
    Settle();
    EXPECT_TRUE(banner->IsLoaded());
    EXPECT_FALSE(banner->IsLoading());

    sdk->ScriptLoad(Unit, LoadAnswer::Loaded(Ad("Mintegral", 0.004)));
    sdk->RefreshBanner(Unit);
    Settle();
    // The banner is loaded by now, so this call raises no event and creates nothing; the checks
    // below would show an eighth event or a second CreateBanner.
    banner->Load();
    Settle();

    // One event for the start of the load, then three for each of the two loaded answers, the
    // second of which came from the refresh.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"LoadedStatusChanged", "Loaded", "LoadedStatusChanged", "AdData",
                                                      "Loaded", "LoadedStatusChanged", "AdData"}));
    EXPECT_EQ(loadingSeen, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(sdk->Calls("CreateBanner").size(), 1u);
    // The revenue belongs to the latest answer, not to the one that first loaded the banner.
    EXPECT_DOUBLE_EQ(banner->Revenue(), 0.004);
    EXPECT_EQ(banner->Data()->Source, "Mintegral");
    EXPECT_EQ(banner->Data()->Format, "BANNER");
    EXPECT_EQ(banner->Data()->MediationSource, "AppLovin");

    banner->Destroy();
    banner->Load();
    EXPECT_EQ(sdk->Calls("CreateBanner").size(), 2u) << "after Destroy a load creates the banner anew";
}

// The load takes the 0.01 answer and the refresh takes 0.03. Each payment gets its own record, so
// a listener that kept the first still reads 0.01 after the second arrives.
TEST_F(UnitBannerAdTest, EachRevenueCallbackMakesANewRecord) {
    const auto banner = Banner();
    sdk->ScriptLoad(Unit, LoadAnswer::Loaded(Ad("AppLovin", 0.01)));
    sdk->ScriptLoad(Unit, LoadAnswer::Loaded(Ad("AppLovin", 0.03)));
    banner->Load();
    Settle();
    sdk->RaiseBannerEvent(Unit, BannerEvent::RevenuePaid);
    Settle();
    sdk->RefreshBanner(Unit);
    Settle();
    sdk->RaiseBannerEvent(Unit, BannerEvent::RevenuePaid);
    Settle();

    ASSERT_EQ(heard.revenues.size(), 2u);
    EXPECT_NE(heard.revenues[0], heard.revenues[1]);
    EXPECT_DOUBLE_EQ(heard.revenues[0]->Revenue(), 0.01);
    EXPECT_DOUBLE_EQ(heard.revenues[1]->Revenue(), 0.03);
    EXPECT_EQ(banner->RevenueData(), heard.revenues[1]);
}

// The rows build on each other through one banner: the empty tag is right only because "menu" was
// shown just before it.
TEST_F(UnitBannerAdTest, AnEmptyTagKeepsThePlacementOfAnEarlierShow) {
    const auto banner = Banner();
    banner->Load();
    Settle();
    const std::vector<std::pair<std::string, std::string>> shows{{"menu", "menu"}, {"", "menu"}, {"shop", "shop"}};
    for (const auto& [tag, placement] : shows) {
        banner->Show(tag);
        EXPECT_EQ(sdk->Banner(Unit)->placement, placement) << "tag '" << tag << "'";
    }
}

TEST_F(UnitBannerAdTest, HideDestroyAndDisposeReportThemselvesAndDisposeStopsHearingTheSdk) {
    const auto banner = Banner();
    banner->Load();
    Settle();
    banner->Show("menu");
    banner->Hide();
    EXPECT_FALSE(banner->IsShowing());
    EXPECT_TRUE(banner->IsLoaded()) << "Hide leaves the load flags";
    EXPECT_FALSE(sdk->Banner(Unit)->visible);
    // Clears the list so that the comparison below starts at the second Show.
    heard.events.clear();

    banner->Show("menu");
    banner->Dispose();
    // Disposing of a visible banner hides it first and then destroys it, and both steps are
    // reported.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"Shown", "Hidden", "Destroyed"}));
    EXPECT_FALSE(sdk->Banner(Unit).has_value());
    EXPECT_TRUE(banner->IsDestroyed());
    EXPECT_FALSE(banner->IsLoaded());
    // Dispose leaves the object initialised and in the shared map, so New returns this same one
    // and the Initialize below does not subscribe again.
    EXPECT_TRUE(banner->Initialized());
    EXPECT_EQ(UnitBannerAd::New(Unit), banner);

    banner->Initialize();
    heard.events.clear();
    banner->Load();
    Settle();
    EXPECT_EQ(sdk->Calls("SubscribeBannerCallbacks").size(), 1u);
    // Load still works and announces its start, but the answer no longer reaches the object, which
    // therefore stays loading.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"LoadedStatusChanged"})) << "the loaded answer is not heard";
    EXPECT_TRUE(banner->IsLoading());
}

TEST_F(UnitBannerAdTest, CallbacksAreHandledOnTheMainThreadForTheExactIdOnly) {
    const auto banner = Banner();
    // Keeps the banner loading, so a callback wrongly taken from another id would show up as a
    // change of state.
    sdk->ScriptLoad(Unit, LoadAnswer::Never());
    banner->Load();
    // New trims ids but callbacks are compared exactly: a different case or one extra space makes
    // it another banner.
    for (const std::string other : {"BANNER-UNIT", " banner-unit", "banner-unit ", "another"}) {
        sdk->CreateBanner(other, BannerPosition::TopLeft);
        sdk->RaiseBannerEvent(other, BannerEvent::Clicked);
    }
    Settle();
    EXPECT_TRUE(banner->IsLoading());
    EXPECT_EQ(heard.events, (std::vector<std::string>{"LoadedStatusChanged"}));

    sdk->RefreshBanner(Unit);
    sdk->RaiseBannerEvent(Unit, BannerEvent::Clicked);
    // The SDK has delivered both callbacks at this point, yet they wait in the dispatcher until
    // Step runs it on the main thread.
    ASSERT_TRUE(sdk->WaitForCallbacks());
    EXPECT_FALSE(banner->IsLoaded()) << "nothing changes before the dispatcher runs";
    Step();
    EXPECT_TRUE(banner->IsLoaded());
    EXPECT_EQ(heard.Count("Clicked"), 1);
}

// A failure ends the loading state without a further LoadedStatusChanged, and the SDK's code is
// kept as text in the reason.
TEST_F(UnitBannerAdTest, ALoadFailureRecordsTheCodeAndALaterLoadCreatesTheBannerAgain) {
    const auto banner = Banner();
    sdk->ScriptLoad(Unit, LoadAnswer::Failed(204));
    banner->Load();
    Settle();
    EXPECT_FALSE(banner->IsLoading());
    EXPECT_FALSE(banner->IsLoaded());
    EXPECT_EQ(heard.events, (std::vector<std::string>{"LoadedStatusChanged", "FailedToLoad", "Error"}));
    ASSERT_NE(heard.error, nullptr);
    EXPECT_EQ(heard.error->OpType, AdOpError::Load);
    EXPECT_EQ(heard.error->Reason, "204");

    // No Destroy is needed after a failure; the next Load goes straight to creating the banner a
    // second time.
    banner->Load();
    EXPECT_EQ(sdk->Calls("CreateBanner").size(), 2u);
}

// The failure is due at 70 seconds. At 59.5 the load is still open, at 60.5 the watchdog has
// failed it, and at 70.5 the SDK's own failure has arrived without being reported twice.
TEST_F(UnitBannerAdTest, ALoadUnansweredForSixtySecondsFailsAndItsLateFailureIsDropped) {
    const auto banner = Banner();
    sdk->ScriptLoad(Unit, LoadAnswer::Failed(204).After(70.0));
    banner->Load();
    Pass(59.5);
    EXPECT_TRUE(banner->IsLoading());
    Pass(1.0);
    EXPECT_FALSE(banner->IsLoading());
    EXPECT_EQ(heard.events, (std::vector<std::string>{"LoadedStatusChanged", "FailedToLoad", "Error"}));
    EXPECT_EQ(heard.error->OpType, AdOpError::Load);
    EXPECT_EQ(heard.error->Reason, "watchdog");

    Pass(10.0);
    EXPECT_EQ(heard.Count("FailedToLoad"), 1) << "the late failure is dropped";
    sdk->RefreshBanner(Unit);
    Settle();
    EXPECT_TRUE(banner->IsLoaded()) << "later answers count again";
}

// Unlike a late failure, a late success counts: the watchdog fails the load by 61 seconds, and the
// answer at 65 still loads the banner.
TEST_F(UnitBannerAdTest, ALoadedAnswerAfterTheWatchdogIsAppliedAsUsual) {
    const auto banner = Banner();
    sdk->ScriptLoad(Unit, LoadAnswer::Loaded().After(65.0));
    banner->Load();
    Pass(61.0);
    EXPECT_EQ(heard.Count("FailedToLoad"), 1);
    Pass(5.0);
    EXPECT_TRUE(banner->IsLoaded());
    EXPECT_EQ(heard.Count("AdData"), 1);
}

TEST_F(UnitBannerAdTest, LoadsAreRefusedBeforeInitializeWithAnEmptyIdAndWhileBlocked) {
    const auto early = UnitBannerAd::New(Unit);
    early->Load();
    EXPECT_TRUE(Logged("Error: [UNITBANNERAD] Load before Initialize refused: banner-unit"));
    EXPECT_FALSE(early->IsLoading());

    // The blanks are trimmed away, leaving an empty id. Such a banner can be initialised but is
    // not enabled, and its Load ends in a log line with nothing between the brackets.
    const auto empty = UnitBannerAd::New("  ");
    empty->Initialize();
    EXPECT_FALSE(empty->Enabled());
    empty->Load();
    EXPECT_TRUE(Logged("Log: [UNITBANNERAD] Banner ID is invalid ()"));

    early->Initialize();
    early->BlockLoad();
    early->Load();
    early->Load();
    early->Load();
    EXPECT_TRUE(sdk->Calls("CreateBanner").empty());
    // Three blocked loads become one CreateBanner at the first unblock; the second unblock adds
    // none.
    early->UnblockLoad();
    early->UnblockLoad();
    EXPECT_EQ(sdk->Calls("CreateBanner").size(), 1u);
}

TEST_F(UnitBannerAdTest, TheLayoutLineFollowsAShowAfterAHundredMilliseconds) {
    Screen(800.0f, 1600.0f, 2.0f);
    const auto banner = Banner();
    banner->Load();
    Settle();
    banner->Show("menu");
    // In units at density 2, the screen is 400 by 800, so a banner 50 high at the bottom starts at
    // y 750.
    const std::string line = "Log: [UNITBANNERAD] Banner layout:   x: 0  y: 750  width: 400  height: 50";
    // Nine frames make 90 milliseconds, too early for the line; two more make 110. Neither check
    // falls on 100 itself, where rounding of the summed frame times could decide the result.
    Frames(9, 0.01);
    EXPECT_FALSE(Logged(line));
    Frames(2, 0.01);
    EXPECT_TRUE(Logged(line));
}

} // namespace
} // namespace LongshotTests::Ads
