/*
 * Tests the AppLovin app-open ad object against a simulated MAX SDK, from load through show,
 * close, revenue and errors. Calls go to the SDK at once, but its callbacks wait for the main
 * thread, so a test scripts an answer, calls Load or Show, and uses Settle or Pass before it reads
 * the results. The fixture notes every raised event by name in one list, which lets the tests
 * check order as well as content.
 */
#include "Ads/Applovin/AppOpenAd.h"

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

using Platform::AppLovin::FullscreenAdNotReadyCode;
using Platform::AppLovin::LoadAnswer;
using QuillmereGames::LumaraModule::AdDTO;
using QuillmereGames::LumaraModule::AdErrorDTO;
using QuillmereGames::LumaraModule::AdOpError;
using QuillmereGames::LumaraModule::AdRevenueDTO;
using QuillmereGames::LumaraModule::Services::Applovin::AppOpenAd;

class ApplovinAppOpenAdTest : public ApplovinAdFixture {
protected:
    void SetUp() override {
        ApplovinAdFixture::SetUp();
        // The unit id has to match the one given to ScriptLoad, or the scripted answer would
        // belong to another unit.
        config->_androidAppOpenAdUnitID = "open-a";
        sdk->SetCountryCode("TR");
        sdk->InitializeSdk();
        Settle();
        // Model and system are fixed here because the custom data sent with a show contains them.
        Engine::Device::SetModel("SM-S918B");
        Engine::Device::SetOperatingSystem("Android OS 14 / API-34");
        appOpen = std::make_shared<AppOpenAd>();
        appOpen->Initialize();
        // Marks an event raised while IsLoading is still true. The plain names expected in the
        // tests therefore also prove that the flag was already false when subscribers were called.
        const auto note = [this](const char* name) {
            return [this, name] { events.push_back(std::string(name) + (appOpen->IsLoading() ? "(loading)" : "")); };
        };
        appOpen->Loaded().Subscribe(note("Loaded"));
        appOpen->LoadedStatusChanged().Subscribe(note("LoadedStatusChanged"));
        appOpen->FailedToLoad().Subscribe(note("FailedToLoad"));
        appOpen->FailedToShow().Subscribe(note("FailedToShow"));
        appOpen->Clicked().Subscribe(note("Clicked"));
        appOpen->AdDataObtained().Subscribe([this](const std::shared_ptr<AdDTO>&) { events.push_back("AdData"); });
        appOpen->Shown().Subscribe([this](const std::shared_ptr<AdDTO>&) { events.push_back("Shown"); });
        appOpen->Closed().Subscribe(
            [this](const bool& earned) { events.push_back(earned ? "Closed(true)" : "Closed"); });
        appOpen->RevenueDataObtained().Subscribe(
            [this](const std::shared_ptr<AdDTO>&, const std::shared_ptr<AdRevenueDTO>& revenue) {
                events.push_back("Revenue");
                revenues.push_back(revenue);
            });
        appOpen->ErrorDataObtained().Subscribe(
            [this](const std::shared_ptr<AdDTO>&, const std::shared_ptr<AdErrorDTO>& record) {
                events.push_back("Error");
                // Keeps only the latest error record; it stays null until an error is raised.
                error = record;
            });
    }

    std::shared_ptr<AppOpenAd> appOpen;
    std::vector<std::string> events;
    std::vector<std::shared_ptr<AdRevenueDTO>> revenues;
    std::shared_ptr<AdErrorDTO> error;
};

TEST_F(ApplovinAppOpenAdTest, ALoadMakesOneRequestAndItsSubscribersReadIsLoadingFalse) {
    Platform::AppLovin::AdInfo ad = Ad("Pangle", 0.03);
    ad.networkPlacement = "pangle-slot";
    ad.creativeIdentifier = "creative-7";
    sdk->ScriptLoad("open-a", LoadAnswer::Loaded(ad));
    appOpen->Load();
    // The second call comes while the first load is unanswered and must not reach the SDK, which
    // is why one request is counted below.
    appOpen->Load();
    EXPECT_TRUE(appOpen->IsLoading());
    Settle();
    EXPECT_EQ(sdk->Calls("LoadAppOpenAd").size(), 1u);
    EXPECT_TRUE(appOpen->IsLoaded());
    EXPECT_FALSE(appOpen->IsLoading());
    // The first LoadedStatusChanged appears ahead of a failure too, as the failing loads below
    // show; the one after Loaded belongs to the ready ad.
    EXPECT_EQ(events, (std::vector<std::string>{"LoadedStatusChanged", "Loaded", "LoadedStatusChanged", "AdData"}));

    const auto record = appOpen->Data();
    EXPECT_EQ(record->Id, "open-a");
    EXPECT_EQ(record->Format, "APPOPEN");
    EXPECT_EQ(record->MediationSource, "AppLovin");
    EXPECT_EQ(record->Source, "Pangle");
    EXPECT_EQ(record->CreativeId, "creative-7");
    EXPECT_EQ(record->Country, "TR");
    // The scripted revenue of 0.03 times 100000.
    EXPECT_DOUBLE_EQ(record->Ecpm(), 3000.0);
    EXPECT_EQ(record->NetworkPlacement, "") << "the app-open record keeps no network placement";

    events.clear();
    appOpen->Load();
    Settle();
    EXPECT_TRUE(events.empty()) << "a load while an ad is ready does nothing";
    EXPECT_EQ(sdk->Calls("LoadAppOpenAd").size(), 1u);
}

TEST_F(ApplovinAppOpenAdTest, AShowCarriesTheTagAndTheCustomDataInOrderAndClosesWithTrue) {
    appOpen->Load();
    Settle();
    events.clear();
    appOpen->Show("launch");
    EXPECT_FALSE(appOpen->IsShowing()) << "the flags follow the callbacks";
    Settle();

    // The custom data is compared as text, so the order of its keys matters: app_version,
    // device_model, os_version.
    EXPECT_EQ(sdk->Calls("ShowAppOpenAd"),
              (std::vector<Platform::AppLovin::SdkCall>{
                  {"ShowAppOpenAd",
                   {"open-a", "launch",
                    "{\"app_version\":\"" + Engine::Device::Version() +
                        "\",\"device_model\":\"SM-S918B\",\"os_version\":\"Android OS 14 / API-34\"}"}}}));
    // One Settle delivers the whole course of the ad, from Shown to Closed, so the flags read next
    // are those after the close.
    EXPECT_EQ(events, (std::vector<std::string>{"Shown", "Revenue", "Closed(true)"}));
    EXPECT_FALSE(appOpen->IsShowing());
    ASSERT_EQ(revenues.size(), 1u);
    // Compares pointers: the event must carry the very record that RevenueData returns, not an
    // equal copy.
    EXPECT_EQ(revenues[0], appOpen->RevenueData());
    EXPECT_DOUBLE_EQ(revenues[0]->Revenue(), 0.01);
    EXPECT_FALSE(appOpen->IsLoaded()) << "the shown ad is no longer ready";
}

TEST_F(ApplovinAppOpenAdTest, AShowWithoutAReadyAdFailsToShowThenReportsADisplayError) {
    // Nothing has been loaded, so the SDK refuses the show, and its error code arrives as text in
    // Reason.
    appOpen->Show("launch");
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{"FailedToShow", "Error"}));
    EXPECT_EQ(error->OpType, AdOpError::Display);
    EXPECT_EQ(error->Reason, std::to_string(FullscreenAdNotReadyCode));
}

TEST_F(ApplovinAppOpenAdTest, AFailureThenALoadMakesANewRecord) {
    sdk->ScriptLoad("open-a", LoadAnswer::Failed(204));
    const auto start = Engine::Device::UtcNow();
    appOpen->Load();
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{"LoadedStatusChanged", "FailedToLoad", "Error"}));
    EXPECT_EQ(error->OpType, AdOpError::Load);
    EXPECT_EQ(error->Reason, "204");
    // Holding the failed record keeps it alive, so the new one cannot be given the same address
    // and the pointer comparison below is reliable.
    const auto failed = appOpen->Data();

    // Moves the clock on, so the second start time is later by a clear margin.
    Engine::Device::SetUtcNow(start + std::chrono::minutes(5));
    appOpen->Load();
    EXPECT_EQ(sdk->Calls("LoadAppOpenAd").size(), 2u);
    // Read without a Settle: the new record exists as soon as Load is called, before the SDK
    // answers.
    EXPECT_NE(appOpen->Data(), failed);
    EXPECT_NE(appOpen->Data()->UID, failed->UID);
    EXPECT_GT(appOpen->Data()->StartLoadingTime, failed->StartLoadingTime);
}

TEST_F(ApplovinAppOpenAdTest, EveryAppOpenCallbackIsTakenOnTheMainThreadOnlyOnce) {
    // A second call after the one in SetUp; a second subscription would make each event below
    // appear twice.
    appOpen->Initialize();
    // Goes to the SDK directly and for a unit that is not configured. The object still raises its
    // load events, but no AdData, as it started no load of its own.
    sdk->LoadAppOpenAd("another-unit");
    ASSERT_TRUE(sdk->WaitForCallbacks());
    // The SDK has raised its callbacks by now, yet they stay queued until Step runs a frame.
    EXPECT_TRUE(events.empty()) << "nothing before the dispatcher runs";
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Loaded", "LoadedStatusChanged"}));
    EXPECT_EQ(sdk->Calls("SubscribeAppOpenCallbacks").size(), 1u);
}

TEST_F(ApplovinAppOpenAdTest, LoadsAreRefusedWithAnEmptyIdAndBeforeInitialize) {
    // The id is read at each use, so a change after Initialize takes effect at once.
    config->_androidAppOpenAdUnitID = "";
    EXPECT_FALSE(appOpen->Enabled());
    EXPECT_FALSE(appOpen->IsLoaded());
    appOpen->Load();
    EXPECT_TRUE(Logged("Error: App Open ID is invalid"));

    // With a valid id again, the missing Initialize is the only reason left for a refusal.
    config->_androidAppOpenAdUnitID = "open-a";
    const auto early = std::make_shared<AppOpenAd>();
    early->Load();
    EXPECT_TRUE(Logged("Error: App Open load refused before Initialize"));
    EXPECT_FALSE(early->IsLoading());
    EXPECT_TRUE(sdk->Calls("LoadAppOpenAd").empty());
}

TEST_F(ApplovinAppOpenAdTest, ALoadUnansweredForSixtySecondsFailsAndALaterAdStillCounts) {
    // The answer comes 2 seconds after the 60-second limit, so both the timeout and the late ad
    // can be observed.
    sdk->ScriptLoad("open-a", LoadAnswer::Loaded().After(62.0));
    appOpen->Load();
    Pass(59.5);
    EXPECT_TRUE(appOpen->IsLoading());
    // At about 60.5 seconds the load has failed with the reason "watchdog", though the SDK has not
    // answered.
    Pass(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"LoadedStatusChanged", "FailedToLoad", "Error"}));
    EXPECT_EQ(error->Reason, "watchdog");
    // Passes 62 seconds, when the late ad arrives; it still makes the object loaded and raises
    // AdData.
    Pass(2.0);
    EXPECT_TRUE(appOpen->IsLoaded());
    EXPECT_EQ(events.back(), "AdData");
}

} // namespace
} // namespace LongshotTests::Ads
