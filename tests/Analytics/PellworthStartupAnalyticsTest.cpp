#include "Analytics/PellworthStartupAnalytics.h"

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Analytics/AnalyticsTestSupport.h"
#include "Analytics/Consent/DataUsageConsentManager.h"
#include "Analytics/Pellworth.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Tasks.h"
#include "Foundation/Bridges/QZFirebaseBridge.h"
#include "Foundation/Startup/BuildScenes.h"
#include "Foundation/Startup/GameInitializeManager.h"
#include "Foundation/Startup/StartupLinks.h"
#include "Foundation/Startup/StartupTestSupport.h"
#include "Platform/Firebase/SimulatedFirebase.h"

namespace QuillmereGames::PellworthModule {
namespace {

using LongshotTests::RecordingAdjust;
using LongshotTests::RecordingFirebase;

/// The start-up chain of the build, run to the game scene.
class PellworthStartupAnalyticsTest : public LongshotTests::StartupFixture {
protected:
    // The base fixture is set up first, since the scenes, the game config and the stored consent
    // are put on top of it. The scenes have to be registered before a test boots one by its index.
    void SetUp() override {
        StartupFixture::SetUp();
        BuildScenes::Register();
        PutGameConfig();
        // The player answered the consent prompt on an earlier launch, so the chain is not held by it.
        DataUsageConsentModule::DataUsageConsentManager::SetUserConsent(DataUsageConsentModule::UserResponse::Yes);
    }
    // The analytics links are emptied before the base fixture goes down, so a link set during one
    // test does not carry over to the next.
    void TearDown() override {
        StartupLinks::SetFirebaseAnalytics({}, {});
        StartupFixture::TearDown();
    }

    /// Boots the start-up scene (running every launch entry) and steps until the game scene is active.
    static bool RunToGameScene() {
        if (!Engine::Runtime::Boot(BuildScenes::StartupSceneIndex)) {
            return false;
        }
        auto* manager = GameInitializeManager::Instance();
        if (manager == nullptr) {
            return false;
        }
        return Engine::Runtime::RunUntil(
            [manager] {
                // The loading operation can still be empty in the early steps, so it is tested
                // before IsDone is asked. A finished operation alone is not enough; the manager
                // must have stopped loading too.
                const auto& operation = manager->LoadingSceneOperation();
                return operation && operation->IsDone() && !manager->IsLoading();
            },
            1200);
    }

    /// The Firebase SDK answers the bridge on a worker; the records leave once it has started.
    static bool FirebaseBridgeStarted() {
        return Engine::Runtime::RunUntil(
            [] {
                // Waiting for the workers inside the condition lets their answer arrive before
                // each check. Without it the 60 steps could run out before the worker had
                // finished.
                Engine::Tasks::WaitIdle(std::chrono::seconds(5));
                return QZFirebaseBridge::Instance().Ready();
            },
            60);
    }
};

TEST_F(PellworthStartupAnalyticsTest, TheChainsRecordsReachTheRegisteredFirebaseBackEnd) {
    RecordingFirebase::RunLaunchEntry();
    ASSERT_TRUE(RunToGameScene());
    ASSERT_TRUE(FirebaseBridgeStarted());

    EXPECT_EQ(Pellworth::Instance().State().Value(), InitializationResult::Initialized);
    const auto& received = RecordingFirebase::Instance().received;
    // The fourteen are PlayerDataManager first, the twelve steps looped over below, and
    // GameInitialization, which comes last because it covers the whole chain.
    ASSERT_EQ(received.size(), 14u) << "thirteen steps and the whole start-up";
    EXPECT_EQ(received.front().name, "PlayerDataManager_Initialization");
    EXPECT_EQ(received.back().name, "GameInitialization_Initialization");
    std::set<std::string> names;
    for (const auto& event : received) {
        SCOPED_TRACE(event.name);
        names.insert(event.name);
        ASSERT_TRUE(event.parameters);
        // A record carries exactly these two parameters: the result as text and the duration as a
        // double.
        ASSERT_EQ(event.parameters->size(), 2u);
        const EventValue* result = event.parameters->Find("InitializationResult");
        const EventValue* duration = event.parameters->Find("Duration");
        ASSERT_NE(result, nullptr);
        ASSERT_NE(duration, nullptr);
        EXPECT_EQ(result->Type(), EventValueType::Text);
        EXPECT_EQ(duration->Type(), EventValueType::Double);
        EXPECT_GE(*duration->TryGet<double>(), 0.0);
    }
    for (const char* step : {"Tuckery", "PrivacyPolicy", "DataUsageConsentManager", "Zephyrine", "Vibrator", "Wardell",
                             "Arbel", "Belvin", "Heraldine", "Pellworth", "Tradwell", "Lumara"}) {
        EXPECT_EQ(names.count(std::string(step) + "_Initialization"), 1u) << step;
    }
    const auto pellworth = std::find_if(received.begin(), received.end(),
                                        [](const auto& event) { return event.name == "Pellworth_Initialization"; });
    ASSERT_NE(pellworth, received.end());
    EXPECT_EQ(*pellworth->parameters->Find("InitializationResult"), EventValue("Initialized"));
    const auto lumara = std::find_if(received.begin(), received.end(),
                                     [](const auto& event) { return event.name == "Lumara_Initialization"; });
    ASSERT_NE(lumara, received.end());
    // A step that fails still sends its record, with the failure as its result, and the chain goes
    // on to the game scene.
    EXPECT_EQ(*lumara->parameters->Find("InitializationResult"), EventValue("FailedToInitialize"));
}

TEST_F(PellworthStartupAnalyticsTest, TheRecordsWaitForTheFirebaseBridge) {
    auto firebaseSdk = std::make_shared<Platform::Firebase::SimulatedFirebase>();
    firebaseSdk->SetDefaultAnswer(Platform::Firebase::DependencyAnswer::Never());
    Platform::Firebase::FirebaseSdk::Set(firebaseSdk);
    RecordingFirebase::RunLaunchEntry();
    ASSERT_TRUE(RunToGameScene());
    // The game scene is reached without the bridge, so a stuck SDK does not hold the chain. Thirty
    // further frames give the records a chance to leave too early.
    Engine::Runtime::RunFrames(30);
    EXPECT_EQ(QZFirebaseBridge::Instance().State().Value(), InitializationResult::Initializing);
    EXPECT_TRUE(RecordingFirebase::Instance().received.empty());
}

// With Adjust as the sole back-end the module still initializes, but the lookup of a Firebase
// service gives null and the records are not handed to Adjust instead.
TEST_F(PellworthStartupAnalyticsTest, WithoutAFirebaseBackEndNothingIsSent) {
    RecordingAdjust::RunLaunchEntry();
    ASSERT_TRUE(RunToGameScene());
    EXPECT_EQ(Pellworth::Service<Services::Firebase::IFirebaseAnalyticsService>(), nullptr);
    EXPECT_EQ(Pellworth::Instance().State().Value(), InitializationResult::Initialized);
    EXPECT_TRUE(RecordingAdjust::Instance().received.empty()) << "only the Firebase back-end takes these";
}

TEST(PellworthStartupAnalyticsConversionTest, TextsStayTextsAndNumbersKeepTheirType) {
    const EventParameters converted = PellworthStartupAnalytics::ToEventParameters(
        {{"InitializationResult", std::string("Initialized")}, {"Duration", 0.25}, {"Attempts", std::int64_t{2}}});
    EXPECT_EQ(converted.size(), 3u);
    EXPECT_EQ(*converted.Find("InitializationResult"), EventValue(std::string("Initialized")));
    EXPECT_EQ(*converted.Find("Duration"), EventValue(0.25));
    // Values of different types are unequal, so this also shows that the integer stayed 64 bits
    // wide and did not become an int or a double.
    EXPECT_EQ(*converted.Find("Attempts"), EventValue(std::int64_t{2}));
}

} // namespace
} // namespace QuillmereGames::PellworthModule
