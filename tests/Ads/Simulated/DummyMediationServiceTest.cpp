/*
 * Checks the simulated service itself: how it starts, which ad formats it offers and where its
 * configuration comes from. Starting happens entirely inside Initialize, so these tests read the
 * result straight after the call. The configuration is looked up as an asset, and the last tests
 * replace or remove that asset before asking the service for it. Where it is missing, the service
 * works with a new configuration's values.
 */
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/Lumara.h"
#include "Ads/Simulated/DummyAdsTestSupport.h"
#include "Foundation/Modules/InitializationResult.h"

namespace LongshotTests::Ads {
namespace {

using QuillmereGames::FailureReason;
using QuillmereGames::InitializationResult;
using QuillmereGames::LumaraModule::IAppOpenAdHandler;
using QuillmereGames::LumaraModule::IMrecAdHandler;
using QuillmereGames::LumaraModule::Lumara;

class DummyMediationServiceTest : public DummyAdsFixture {};

TEST_F(DummyMediationServiceTest, IsReadyWhenItsStartReturnsAndAnswersALateWaiterAtOnce) {
    auto& service = Service();
    service.Initialize();
    EXPECT_TRUE(service.Ready());
    EXPECT_EQ(service.State().Value(), InitializationResult::Initialized);
    std::vector<InitializationResult> answers;
    // The waiter registers after the start has ended, and its callback runs before WhenReady
    // returns, so the answer can be checked on the next line.
    service.WhenReady([&answers](InitializationResult result) { answers.push_back(result); });
    EXPECT_EQ(answers, std::vector<InitializationResult>{InitializationResult::Initialized});
    EXPECT_EQ(LinesOf("Lumara-Dummy"),
              (std::vector<std::string>{"Log: " + Line("Initializing..."),
                                        "Log: " + FormattedLine("Initialization completed in 0 seconds.")}));

    // A repeated start only logs a line.
    service.Initialize();
    EXPECT_TRUE(log.Contains(Line("Initialization already started or done!")));
}

TEST_F(DummyMediationServiceTest, WithInitializeSuccessfullyOffItFailsForAnUnknownReasonAndStaysNotReady) {
    // Has to be set before Initialize, which settles the result before it returns.
    Config().InitializeSuccessfully = false;
    Service().Initialize();
    EXPECT_FALSE(Service().Ready());
    EXPECT_EQ(Service().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(Service().FailureReason(), FailureReason::Unknown);
}

TEST_F(DummyMediationServiceTest, OffersAllFiveFormatsTheMrecEnabledAndKeepsItsObjects) {
    auto& service = Service();
    // Fetched before the start and compared after it, so a caller may keep the pointer across
    // Initialize.
    const auto banner = service.Banner();
    service.Initialize();
    EXPECT_EQ(service.Banner(), banner) << "the objects are never replaced";
    // The module holds the service through this base type and finds the optional formats by
    // casting to their handler interfaces. The casts go through the base pointer to follow the
    // same path; a service without such an interface would give null.
    QuillmereGames::LumaraModule::Lumara::MediationService* asModuleSeesIt = &service;
    const auto* mrecs = dynamic_cast<IMrecAdHandler*>(asModuleSeesIt);
    const auto* appOpens = dynamic_cast<IAppOpenAdHandler*>(asModuleSeesIt);
    ASSERT_NE(mrecs, nullptr);
    ASSERT_NE(appOpens, nullptr);
    ASSERT_NE(mrecs->Mrec(), nullptr);
    EXPECT_TRUE(mrecs->Mrec()->Enabled());
    EXPECT_NE(appOpens->AppOpen(), nullptr);
    for (const auto& ad : std::vector<std::shared_ptr<QuillmereGames::LumaraModule::IAd>>{
             service.Banner(), service.Interstitial(), service.RewardedVideo(), service.AppOpen(), service.Mrec()}) {
        ASSERT_NE(ad, nullptr);
        EXPECT_TRUE(ad->Enabled());
    }
}

TEST_F(DummyMediationServiceTest, ItsVersionIsFixedAndItsDebugMenuDoesNothing) {
    // Initialize is not called in this test, and it is set to fail besides: the version depends on
    // neither.
    Config().InitializeSuccessfully = false;
    EXPECT_EQ(Service().SDKVersion(), "1.0.0");
    log.Clear();
    Service().OpenDebugMenu();
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(Service().ServiceConfig(), Service().TypedServiceConfig());
}

TEST_F(DummyMediationServiceTest, WithoutItsAssetItUsesANewAssetsValuesAfterOneWarning) {
    // Removes what the fixture's SetUp put there, before the service is first asked for its
    // configuration.
    Engine::Assets::Remove("Config/DummyMediationServiceConfig");
    auto& service = Service();
    EXPECT_EQ(service.TypedServiceConfig(), nullptr);
    service.Initialize();
    EXPECT_TRUE(service.Ready()) << "a new asset starts successfully";

    AdRecorder recorder;
    recorder.Listen(*service.Interstitial());
    service.Interstitial()->Load();
    EXPECT_TRUE(recorder.Take().empty());
    // The fallback delay is 3 seconds: 2.875 stops just short of it, and another 0.25 reaches
    // 3.125, just past it.
    Advance(2.875);
    EXPECT_TRUE(recorder.Take().empty()) << "a new asset waits 3 seconds";
    Advance(0.25);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"Loaded", "LoadedStatusChanged"}));
    // One more operation without the asset. Together with the start and the load it shows that the
    // warning is given once, not once per use.
    service.Interstitial()->Show({});
    // Other modules' warnings (an SDK bridge that waits for consent) are not the service's.
    std::vector<std::string> warnings;
    for (const auto& line : LinesOf(DummyMediationService::LoggerName)) {
        if (line.starts_with("Warning: ")) {
            warnings.push_back(line);
        }
    }
    EXPECT_EQ(warnings,
              std::vector<std::string>{"Warning: " + Line(std::string(DummyMediationService::MissingConfigLine))});
}

TEST_F(DummyMediationServiceTest, TheShippedAssetHasTheNewAssetValues) {
    // The fixture authors an asset of its own: the shipped one is read from the content folder.
    std::ifstream file(Engine::Assets::ContentRoot() / "Config" / "DummyMediationServiceConfig.json");
    // The path is built from the content root, and the stream tests false when the file cannot be
    // opened, which stops the test before parsing.
    ASSERT_TRUE(file) << "content/Config/DummyMediationServiceConfig.json is missing";
    // Replaces the fixture's empty asset, so the service reads the shipped values through its
    // usual lookup.
    Engine::Assets::Put("Config/DummyMediationServiceConfig", nlohmann::json::parse(file));
    const auto shipped = Service().TypedServiceConfig();
    ASSERT_NE(shipped, nullptr) << "content/Config/DummyMediationServiceConfig.json is unreadable";
    const DummyMediationServiceConfig fresh;
    // Both objects are compared with true and not just with each other, so a default changed in
    // both places is still caught. The fields are listed by hand: a new switch is covered only
    // once it is added here.
    for (const auto field :
         {&DummyMediationServiceConfig::InitializeSuccessfully, &DummyMediationServiceConfig::LoadBannerSuccessfully,
          &DummyMediationServiceConfig::LoadInterstitialSuccessfully,
          &DummyMediationServiceConfig::LoadRewardedVideoSuccessfully,
          &DummyMediationServiceConfig::LoadAppOpenSuccessfully, &DummyMediationServiceConfig::LoadMrecSuccessfully,
          &DummyMediationServiceConfig::ShowBannerSuccessfully,
          &DummyMediationServiceConfig::ShowInterstitialSuccessfully,
          &DummyMediationServiceConfig::ShowRewardedVideoSuccessfully,
          &DummyMediationServiceConfig::ShowAppOpenSuccessfully, &DummyMediationServiceConfig::ShowMrecSuccessfully,
          &DummyMediationServiceConfig::GiveRewardAfterRewardedVideo}) {
        EXPECT_TRUE(fresh.*field);
        EXPECT_TRUE(*shipped.*field);
    }
    // The delays need a loop of their own, since a braced list can hold only one member pointer
    // type.
    for (const auto field :
         {&DummyMediationServiceConfig::LoadBannerDelay, &DummyMediationServiceConfig::LoadInterstitialDelay,
          &DummyMediationServiceConfig::LoadRewardedVideoDelay, &DummyMediationServiceConfig::LoadAppOpenDelay,
          &DummyMediationServiceConfig::LoadMrecDelay}) {
        EXPECT_EQ(fresh.*field, 3);
        EXPECT_EQ(*shipped.*field, 3);
    }
    EXPECT_EQ(shipped->ApplicationID(), "");
    EXPECT_EQ(shipped->BannerID(), "");
    EXPECT_EQ(shipped->MrecID(), "");
    EXPECT_FALSE(shipped->IsChildApp());
}

TEST_F(DummyMediationServiceTest, AnAssetWithAValueOfTheWrongTypeReadsAsMissing) {
    // One unreadable value makes the whole asset count as missing; the other fields are not kept
    // with the bad one skipped.
    Engine::Assets::Put("Config/DummyMediationServiceConfig", nlohmann::json{{"LoadBannerDelay", "soon"}});
    EXPECT_EQ(Service().TypedServiceConfig(), nullptr);
    Engine::Assets::Put("Config/DummyMediationServiceConfig",
                        nlohmann::json{{"LoadBannerDelay", 7}, {"ShowMrecSuccessfully", false}});
    // The asset replaced a moment ago is picked up by this call, so the earlier null result was
    // not remembered.
    const auto config = Service().TypedServiceConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->LoadBannerDelay, 7);
    EXPECT_FALSE(config->ShowMrecSuccessfully);
    EXPECT_EQ(config->LoadMrecDelay, 3) << "an absent key keeps a new asset's value";
}

} // namespace
} // namespace LongshotTests::Ads
