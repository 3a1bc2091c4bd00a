/*
 * Drives an MREC ad object over a simulated AppLovin SDK and checks both sides: the calls the SDK
 * receives and the events the object raises. The fixture initialises one object and records its
 * events by name in `events`, in the order heard. A test scripts the SDK's answer for a unit id,
 * calls the object, then lets time run with Settle, Step or Pass, because answers reach the object
 * through the main-thread dispatcher. A check placed before such a call sees the request, and one
 * placed after it sees the result.
 */
#include "Ads/Applovin/MrecAd.h"

#include <memory>
#include <string>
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
using Platform::AppLovin::SdkCall;
using QuillmereGames::LumaraModule::AdDTO;
using QuillmereGames::LumaraModule::AdErrorDTO;
using QuillmereGames::LumaraModule::AdOpError;
using QuillmereGames::LumaraModule::AdRevenueDTO;
using QuillmereGames::LumaraModule::Services::Applovin::MrecAd;
using Calls = std::vector<SdkCall>;

class ApplovinMrecAdTest : public ApplovinAdFixture, protected PartialScreenEvents {
protected:
    void SetUp() override {
        ApplovinAdFixture::SetUp();
        config->_androidMrecAdUnitID = "mrec-a";
        // The device values are fixed because the custom data sent with the creation is compared
        // as a whole string.
        Engine::Device::SetModel("Pixel 8");
        Engine::Device::SetOperatingSystem("Android 15");
        mrec = std::make_shared<MrecAd>();
        mrec->Initialize();
        Listen(*mrec);
    }

    std::shared_ptr<MrecAd> mrec;
};

TEST_F(ApplovinMrecAdTest, LoadCreatesTheMrecAtTheCentreWithTheCustomDataAndRefreshesRaiseTheLoadedEventsAgain) {
    mrec->Load();
    const auto created = sdk->Mrec("mrec-a");
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->position, BannerPosition::Centered);
    EXPECT_EQ(created->customData, "{\"app_version\":\"" + Engine::Device::Version() +
                                       "\",\"device_model\":\"Pixel 8\",\"os_version\":\"Android 15\"}");
    EXPECT_TRUE(mrec->IsLoading());
    Settle();
    EXPECT_TRUE(mrec->IsLoaded());
    EXPECT_EQ(mrec->Data()->Format, "MREC");
    EXPECT_EQ(mrec->Data()->Source, "AppLovin");

    // The script set here answers the refresh, not a new load, so the source changes without a
    // second CreateMrec.
    sdk->ScriptLoad("mrec-a", LoadAnswer::Loaded(Ad("Unity Ads", 0.02)));
    sdk->RefreshMrec("mrec-a");
    Settle();
    mrec->Load();
    Settle();
    // The first LoadedStatusChanged comes from the start of the load. The answer and the refresh
    // then add Loaded, LoadedStatusChanged and AdData each, and the Load at the end adds nothing:
    // 1 + 3 + 3 = 7.
    EXPECT_EQ(events, (std::vector<std::string>{"LoadedStatusChanged", "Loaded", "LoadedStatusChanged", "AdData",
                                                "Loaded", "LoadedStatusChanged", "AdData"}));
    EXPECT_EQ(mrec->Data()->Source, "Unity Ads");
    EXPECT_EQ(sdk->Calls("CreateMrec").size(), 1u) << "a load while loaded does nothing";

    mrec->Destroy();
    EXPECT_TRUE(mrec->IsDestroyed());
    EXPECT_FALSE(mrec->IsLoaded());
    mrec->Load();
    EXPECT_EQ(sdk->Calls("CreateMrec").size(), 2u) << "after Destroy the MREC is created anew";
}

TEST_F(ApplovinMrecAdTest, ALoadWhileLoadingDoesNothing) {
    sdk->ScriptLoad("mrec-a", LoadAnswer::Never());
    mrec->Load();
    mrec->Load();
    Settle();
    EXPECT_EQ(sdk->Calls("CreateMrec").size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"LoadedStatusChanged"}));
}

TEST_F(ApplovinMrecAdTest, AChangedConfiguredIdIsAddressedByShowHideAndDestroy) {
    mrec->Load();
    Settle();
    // The unit id is read from the config at each call, so the later calls name "mrec-b" although
    // "mrec-a" was the one created.
    config->_androidMrecAdUnitID = "mrec-b";
    sdk->ClearCalls();
    mrec->Show("home");
    mrec->Hide();
    mrec->Destroy();
    // The placement must reach the SDK before the show it belongs to.
    EXPECT_EQ(sdk->Calls(), (Calls{{"SetMrecPlacement", {"mrec-b", "home"}},
                                   {"ShowMrec", {"mrec-b"}},
                                   {"HideMrec", {"mrec-b"}},
                                   {"DestroyMrec", {"mrec-b"}}}));
    EXPECT_EQ(events, (std::vector<std::string>{"LoadedStatusChanged", "Loaded", "LoadedStatusChanged", "AdData",
                                                "Shown", "Hidden", "Destroyed"}));
}

TEST_F(ApplovinMrecAdTest, ShowBeforeAnyLoadRaisesShownWithoutARecordAndAnEmptyTagSetsNoPlacement) {
    mrec->Show("");
    EXPECT_EQ(events, (std::vector<std::string>{"Shown"}));
    EXPECT_EQ(shown, nullptr);
    EXPECT_TRUE(mrec->IsShowing());
    EXPECT_TRUE(sdk->Calls("SetMrecPlacement").empty());
}

TEST_F(ApplovinMrecAdTest, EveryMrecCallbackIsTakenOnTheMainThreadWhateverItsIdAndOnlyOnce) {
    // SetUp has already initialised the object. A second subscription would raise each event below
    // twice.
    mrec->Initialize();
    sdk->CreateMrec("someone-else", BannerPosition::TopLeft);
    sdk->RaiseMrecEvent("someone-else", BannerEvent::Clicked);
    sdk->RaiseMrecEvent("someone-else", BannerEvent::RevenuePaid);
    // This waits for the SDK to deliver its callbacks but does not run the dispatcher, which Step
    // does.
    ASSERT_TRUE(sdk->WaitForCallbacks());
    EXPECT_TRUE(events.empty()) << "nothing before the dispatcher runs";
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Loaded", "LoadedStatusChanged", "Clicked", "Revenue"}));
    EXPECT_EQ(sdk->Calls("SubscribeMrecCallbacks").size(), 1u);
}

TEST_F(ApplovinMrecAdTest, RevenueFillsTheCurrentLoadsRecord) {
    sdk->ScriptLoad("mrec-a", LoadAnswer::Loaded(Ad("AppLovin", 0.005)));
    mrec->Load();
    Settle();
    sdk->RaiseMrecEvent("mrec-a", BannerEvent::RevenuePaid);
    Settle();
    ASSERT_EQ(revenues.size(), 1u);
    // Both pointers must name the same record, not two with equal values.
    EXPECT_EQ(revenues[0], mrec->RevenueData());
    EXPECT_DOUBLE_EQ(revenues[0]->Revenue(), 0.005);
}

TEST_F(ApplovinMrecAdTest, LoadsAreRefusedWithAnEmptyIdBeforeInitializeAndWhileBlocked) {
    config->_androidMrecAdUnitID = "";
    EXPECT_FALSE(mrec->Enabled());
    mrec->Load();
    EXPECT_TRUE(Logged("Error: Mrec ID is invalid"));

    config->_androidMrecAdUnitID = "mrec-a";
    const auto early = std::make_shared<MrecAd>();
    early->Load();
    EXPECT_TRUE(Logged("Error: Mrec load refused before Initialize"));
    EXPECT_FALSE(early->IsLoading());

    // Two loads while blocked are remembered as one, and the request goes out inside UnblockLoad,
    // with no time passing.
    mrec->BlockLoad();
    mrec->Load();
    mrec->Load();
    EXPECT_TRUE(sdk->Calls("CreateMrec").empty());
    mrec->UnblockLoad();
    EXPECT_EQ(sdk->Calls("CreateMrec").size(), 1u);
}

TEST_F(ApplovinMrecAdTest, AFailureRecordsTheCodeAndAnUnansweredLoadFailsAfterSixtySeconds) {
    sdk->ScriptLoad("mrec-a", LoadAnswer::Failed(-5001));
    mrec->Load();
    Settle();
    EXPECT_FALSE(mrec->IsLoading());
    EXPECT_EQ(error->Reason, "-5001");
    EXPECT_EQ(error->OpType, AdOpError::Load);

    events.clear();
    // The answer is due at 65 s, after the 60 s limit. The checks fall at 59.5 s (still loading),
    // 60.5 s (failed by the watchdog) and 65.5 s (the real answer has come and raises nothing).
    sdk->ScriptLoad("mrec-a", LoadAnswer::Failed(204).After(65.0));
    mrec->Load();
    Pass(59.5);
    EXPECT_TRUE(mrec->IsLoading());
    Pass(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"LoadedStatusChanged", "FailedToLoad", "Error"}));
    EXPECT_EQ(error->Reason, "watchdog");
    Pass(5.0);
    EXPECT_EQ(events.size(), 3u) << "the late failure is dropped";
}

} // namespace
} // namespace LongshotTests::Ads
