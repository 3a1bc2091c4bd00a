/*
 * Drives the whole start-up chain frame by frame against fake modules and checks its order, step
 * counts, progress, failure codes, analytics and the final change to the game scene. The fixture
 * boots the start-up scene, subscribes to the manager's events before the delayed chain begins,
 * and records what they report. Fakes either answer at once, so the chain runs through in one go,
 * or are deferred and finished by hand to expose each dependency. Configuration, stored
 * preferences and analytics links have to be in place before the chain starts. A derived fixture
 * adds a simulated advertising id provider whose answers arrive from a worker thread.
 */
#include "Foundation/Startup/GameInitializeManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/Startup/BuildScenes.h"
#include "Foundation/Startup/PlayerData.h"
#include "Foundation/Startup/PlayerDataManager.h"
#include "Foundation/Startup/StartupLinks.h"
#include "Platform/AdvertisingId/SimulatedAdvertisingIdProvider.h"
#include "StartupTestSupport.h"

namespace QuillmereGames {
namespace {

using LongshotTests::FakeModules;
using LongshotTests::FormattedLine;
using LongshotTests::Line;
using nlohmann::json;
using Result = InitializationResult;
using Type = ModuleType;

/// One event as the Firebase analytics service would have received it.
struct SentEvent {
    std::string name;
    AnalyticsParameters parameters;
};

// Holds the fakes, the log capture and everything the manager reports during one test. Some tests
// reset the runtime and boot again inside a loop; they then have to renew the fakes, scenes and
// configuration themselves, because SetUp runs once per test.
class GameInitializeManagerTest : public LongshotTests::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        fakes.emplace();
        log = std::make_unique<Engine::LogCapture>();
        BuildScenes::Register();
        PutGameConfig();
    }
    void TearDown() override {
        // RecordAnalytics installs callbacks that capture this fixture, so they are cleared before
        // the fixture is destroyed. The rest is released in the reverse order of SetUp, with the
        // base class last.
        StartupLinks::SetFirebaseAnalytics({}, {});
        StartupLinks::SetRemoteConfigRegistration({});
        log.reset();
        fakes.reset();
        StartupFixture::TearDown();
    }

    /// Opens the start-up scene; the chain starts a quarter of a second later.
    GameInitializeManager& OpenStartupScene() {
        // EXPECT is used because the function returns a reference; the ASSERT macros work only in
        // functions that return void.
        EXPECT_TRUE(Engine::Runtime::Boot(BuildScenes::StartupSceneIndex));
        manager = GameInitializeManager::Instance();
        EXPECT_NE(manager, nullptr);
        // Subscribing during the start delay is what makes the very first progress report visible
        // to the tests.
        manager->InitializationProgressChanged().Subscribe([this](const float& value) {
            progress.push_back(value);
            progressFrames.push_back(Engine::Time::FrameCount());
        });
        manager->InitializationFinished().Subscribe([this] { finishedFrames.push_back(Engine::Time::FrameCount()); });
        manager->StartedWaitingForCustomProcesses().Subscribe([this] { ++waitingForCustomProcesses; });
        return *manager;
    }

    /// Opens the start-up scene and steps until the chain has begun (or refused to).
    GameInitializeManager& StartChain() {
        OpenStartupScene();
        // A chain that runs has a step total above zero. One that refuses keeps the total at 0 but
        // becomes ready with a failed state, so both conditions are needed to avoid stepping
        // through all 120 frames.
        Engine::Runtime::RunUntil([this] { return manager->TotalSteps() > 0 || GameInitializeManager::IsReady(); },
                                  120);
        return *manager;
    }

    /// Steps until the game scene is the active scene and the loading routine has ended.
    bool RunToGameScene(int maxFrames = 600) {
        return Engine::Runtime::RunUntil(
            [this] {
                // The operation is null until a scene load has begun, hence the check before
                // IsDone(). The result is false when the frame limit is reached first, which some
                // tests expect.
                const auto& operation = manager->LoadingSceneOperation();
                return operation && operation->IsDone() && !manager->IsLoading();
            },
            maxFrames);
    }

    /// Step lines written so far ("Tuckery initialized in 0 seconds: Initialized").
    std::vector<std::string> StepLines() const {
        std::vector<std::string> lines;
        for (const auto& entry : log->Entries()) {
            if (entry.tag == GameInitializeManager::ClassName && entry.type == Engine::LogType::Log) {
                // Keeps the first line of the message; without a line break, find returns npos and
                // substr keeps the whole text.
                lines.push_back(entry.message.substr(0, entry.message.find('\n')));
            }
        }
        return lines;
    }

    // Call this before StartChain, since events are sent as the steps complete. The first callback
    // reports the bridge as ready at once; the second supplies a sender that appends to sent, so
    // the order of the vector is the order of sending.
    void RecordAnalytics() {
        StartupLinks::SetFirebaseAnalytics([](std::function<void()> ready) { ready(); },
                                           [this]() -> StartupLinks::CustomEventSender {
                                               return [this](const std::string& name,
                                                             const AnalyticsParameters& parameters) {
                                                   sent.push_back({name, parameters});
                                               };
                                           });
    }

    // Optional, so that a test can destroy the fakes and build a fresh set with emplace() before
    // it boots again.
    std::optional<FakeModules> fakes;
    std::unique_ptr<Engine::LogCapture> log;
    // Not owned. OpenStartupScene takes it afresh, so after a runtime reset it must not be used
    // until the next boot.
    GameInitializeManager* manager = nullptr;
    std::vector<float> progress;
    // Runs parallel to progress: entry i is the frame in which progress[i] was reported.
    std::vector<std::int64_t> progressFrames;
    std::vector<std::int64_t> finishedFrames;
    int waitingForCustomProcesses = 0;
    std::vector<SentEvent> sent;
};

TEST_F(GameInitializeManagerTest, WithoutCustomProcessesThereAreThirteenStepsAndOneForTheScene) {
    fakes->DeferAll();
    auto& chain = StartChain();
    // Thirteen module steps, the player data among them, plus one for loading the game scene.
    EXPECT_EQ(chain.TotalSteps(), 14);
    auto expected = GameInitializeManager::ModuleStepNames();
    // The first name is the player data step, which has already completed and left the list of
    // waiting modules.
    expected.erase(expected.begin());
    EXPECT_EQ(chain.Modules(), expected) << "player data already reported";
    EXPECT_EQ(GameInitializeManager::InitializationProgress(), 1);

    for (const Type type : FakeModules::ChainTypes()) {
        if ((*fakes)[type].Started()) {
            (*fakes)[type].Finish(Result::Initialized);
        }
    }
    // Finishing a module starts the next ones: keep finishing until none is left waiting.
    for (int round = 0; round < 12; ++round) {
        for (const Type type : FakeModules::ChainTypes()) {
            auto& module = (*fakes)[type];
            // The state check keeps a module from being finished twice. Twelve rounds are enough
            // for the twelve fake modules, because a round with any module waiting finishes at
            // least one.
            if (module.Started() && module.State().Value() == Result::Initializing) {
                module.Finish(Result::Initialized);
            }
        }
    }
    ASSERT_TRUE(RunToGameScene());
    EXPECT_EQ(waitingForCustomProcesses, 0);
    EXPECT_FALSE(log->ContainsPart("Custom Process Status:"));
    EXPECT_EQ(chain.GameInitializationEventData().Result, "Initialized");
}

TEST_F(GameInitializeManagerTest, StartsModulesInTheOrderOfTheirDependencies) {
    fakes->DeferAll();
    auto& f = *fakes;
    StartChain();
    // Only these two have no predecessor. The steps below finish one module at a time and look at
    // what that releases.
    EXPECT_EQ(f.starts, (std::vector<std::string>{"Tuckery", "PrivacyPolicy"}));

    std::vector<std::string> registered;
    // The link is set while the chain is already waiting, which is early enough because
    // registration happens only after the consent step. Comparing the pointers shows that the
    // manager's own configuration object is registered, not a copy.
    StartupLinks::SetRemoteConfigRegistration([&registered, this](const std::shared_ptr<GameConfig>& config) {
        registered.push_back(config == manager->Config() ? "GameConfig" : "other");
    });
    f[Type::PrivacyPolicy].Finish(Result::FailedToInitialize);
    EXPECT_EQ(f.starts.back(), "DataUsageConsentManager") << "an outcome of either kind releases the next step";
    EXPECT_TRUE(registered.empty());

    f[Type::DataUsageConsentManager].Finish(Result::Initialized);
    EXPECT_EQ(registered, std::vector<std::string>{"GameConfig"}) << "registered before remote configuration starts";
    EXPECT_EQ(f.starts.back(), "Zephyrine");

    f[Type::Zephyrine].Finish(Result::Initialized);
    EXPECT_EQ(f.starts, (std::vector<std::string>{"Tuckery", "PrivacyPolicy", "DataUsageConsentManager", "Zephyrine",
                                                  "Vibrator", "Wardell"}));

    // Wardell releases four modules here. Tradwell is not among them because Tuckery is still
    // pending; it starts as soon as Tuckery finishes below.
    f[Type::Wardell].Finish(Result::Initialized);
    EXPECT_EQ(f.starts, (std::vector<std::string>{"Tuckery", "PrivacyPolicy", "DataUsageConsentManager", "Zephyrine",
                                                  "Vibrator", "Wardell", "Arbel", "Belvin", "Heraldine", "Pellworth"}))
        << "purchases wait for the inventory";

    f[Type::Tuckery].Finish(Result::Initialized);
    EXPECT_EQ(f.starts.back(), "Tradwell");
    f[Type::Pellworth].Finish(Result::Initialized);
    EXPECT_EQ(f.starts.back(), "Lumara");
    // Several modules have more than one path leading to them, so this guards against a second
    // start.
    for (const Type type : FakeModules::ChainTypes()) {
        EXPECT_EQ(f[type].initializeCalls, 1) << ModuleTypeName(type);
    }
}

TEST_F(GameInitializeManagerTest, ModulesThatAnswerAtOnceReportInTheOrderTheyStart) {
    StartChain();
    // Since no fake waits, the order of the lines is the order of the starts. Tradwell comes
    // directly after Wardell because Tuckery has already answered by then.
    EXPECT_EQ(StepLines(), (std::vector<std::string>{
                               "PlayerDataManager initialized in 0 seconds: Initialized",
                               "Tuckery initialized in 0 seconds: Initialized",
                               "PrivacyPolicy initialized in 0 seconds: Initialized",
                               "DataUsageConsentManager initialized in 0 seconds: Initialized",
                               "Zephyrine initialized in 0 seconds: Initialized",
                               "Vibrator initialized in 0 seconds: Initialized",
                               "Wardell initialized in 0 seconds: Initialized",
                               "Tradwell initialized in 0 seconds: Initialized",
                               "Arbel initialized in 0 seconds: Initialized",
                               "Belvin initialized in 0 seconds: Initialized",
                               "Heraldine initialized in 0 seconds: Initialized",
                               "Pellworth initialized in 0 seconds: Initialized",
                               "Lumara initialized in 0 seconds: Initialized",
                           }));
    EXPECT_TRUE(manager->Modules().empty());
    // Thirteen of the fourteen steps: the game scene is not counted in this number.
    EXPECT_EQ(GameInitializeManager::InitializationProgress(), 13);
}

TEST_F(GameInitializeManagerTest, AStepLineCarriesTheModulesOwnDuration) {
    (*fakes)[Type::Tuckery].duration = 2.5;
    StartChain();
    // The time in the line is the one the module reports, not the time measured by the chain: no
    // two and a half seconds pass here. It is printed without trailing zeros.
    EXPECT_TRUE(log->Contains(FormattedLine("Tuckery initialized in 2.5 seconds: Initialized")));
}

TEST_F(GameInitializeManagerTest, ANonEssentialLumaraLeavesTheListWithRemoteConfigurationAndCountsOnce) {
    PutGameConfig(json{{"IsLumaraInitializationEssential", false}});
    fakes->DeferAll();
    auto& f = *fakes;
    StartChain();
    f[Type::Tuckery].Finish(Result::Initialized);
    f[Type::PrivacyPolicy].Finish(Result::Initialized);
    f[Type::DataUsageConsentManager].Finish(Result::Initialized);
    // The count is 4 at this point: player data, Tuckery, PrivacyPolicy and
    // DataUsageConsentManager. Zephyrine raises it to 6 by bringing Lumara's step along, and the
    // seven modules finished below bring it to 13.
    const std::int32_t before = GameInitializeManager::InitializationProgress();
    const std::size_t reports = progress.size();

    f[Type::Zephyrine].Finish(Result::Initialized);
    EXPECT_EQ(GameInitializeManager::InitializationProgress(), before + 2) << "Zephyrine and Lumara";
    EXPECT_EQ(std::count(manager->Modules().begin(), manager->Modules().end(), "Lumara"), 0);
    // Two separate progress reports, one for each step, although both come from a single Finish
    // call.
    EXPECT_EQ(progress.size(), reports + 2);

    for (const Type type :
         {Type::Vibrator, Type::Wardell, Type::Arbel, Type::Belvin, Type::Heraldine, Type::Pellworth, Type::Tradwell}) {
        f[type].Finish(Result::Initialized);
    }
    EXPECT_EQ(GameInitializeManager::InitializationProgress(), 13);
    ASSERT_TRUE(RunToGameScene()) << "the game scene does not wait for Lumara";
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().BuildIndex(), BuildScenes::GameSceneIndex);

    // The late answer still writes its step line and adds its failure code; only the step count
    // ignores it, since the step was counted when Zephyrine finished.
    f[Type::Lumara].Finish(Result::FailedToInitialize, 4.0);
    EXPECT_EQ(GameInitializeManager::InitializationProgress(), 13) << "not counted again";
    EXPECT_TRUE(log->Contains(FormattedLine("Lumara initialized in 4 seconds: FailedToInitialize")));
    EXPECT_EQ(manager->FailureString(), "4|");
}

TEST_F(GameInitializeManagerTest, BelvinIsSkippedOfflineWhenItNeedsTheInternet) {
    PutGameConfig(json{{"IsInternetRequiredForBelvin", true}});
    Engine::Device::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    StartChain();
    // The module is never asked to initialize, yet its step completes as a failure. Without that
    // the count would stop at 12 and the game scene would never be released.
    EXPECT_FALSE((*fakes)[Type::Belvin].Started());
    EXPECT_TRUE(log->Contains(FormattedLine("Belvin initialized in 0 seconds: FailedToInitialize")));
    EXPECT_EQ(manager->FailureString(), "7|");
    EXPECT_EQ(GameInitializeManager::InitializationProgress(), 13) << "counted as an essential step";
}

TEST_F(GameInitializeManagerTest, BelvinStartsOfflineWhenItDoesNotNeedTheInternet) {
    Engine::Device::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    StartChain();
    // Being offline alone does not skip the module; the setting, which is off by default, has to
    // ask for it.
    EXPECT_TRUE((*fakes)[Type::Belvin].Started());
    EXPECT_EQ(manager->FailureString(), "");
}

TEST_F(GameInitializeManagerTest, FailuresAccumulateInTheOrderTheyCompleteIntoTheAggregateResult) {
    PutGameConfig(json{{"CustomProcesses", {"LevelLoad"}}});
    auto& f = *fakes;
    // Clearing answerAtOnce leaves just these two pending, so the test can choose the order in
    // which they fail.
    f[Type::Lumara].answerAtOnce.reset();
    f[Type::Belvin].answerAtOnce.reset();
    RecordAnalytics();
    StartChain();
    // Thirteen module steps, one custom process and the scene.
    EXPECT_EQ(manager->TotalSteps(), 15);
    EXPECT_EQ(manager->Modules(), (std::vector<std::string>{"LevelLoad", "Belvin", "Lumara"}));

    f[Type::Lumara].Finish(Result::FailedToInitialize);
    f[Type::Belvin].Finish(Result::FailedToInitialize);
    manager->OnCustomProcessInitializationCompleted("LevelLoad", Result::FailedToInitialize, 0.5);
    // Each failure appends its code and a bar in order of completion, so Lumara's 4 comes before
    // Belvin's 7 although Belvin started first. A custom process is written as C and its index in
    // the configured list, here C0 for LevelLoad.
    EXPECT_EQ(manager->FailureString(), "4|7|C0|");
    ASSERT_TRUE(RunToGameScene());
    EXPECT_EQ(manager->GameInitializationEventData().Result, "4|7|C0|");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().name, "GameInitialization_Initialization");
    // A missing parameter makes at() throw and a value that is not a string makes std::get throw,
    // so either ends the test as a failure.
    EXPECT_EQ(std::get<std::string>(sent.back().parameters.at("InitializationResult")), "4|7|C0|");
    EXPECT_TRUE(log->Contains(FormattedLine("LevelLoad initialized in 0.5 seconds: FailedToInitialize")));
}

TEST_F(GameInitializeManagerTest, ACustomProcessUnderAnUnknownNameCountsNoStep) {
    PutGameConfig(json{{"CustomProcesses", {"LevelLoad"}}});
    StartChain();
    const std::int32_t before = GameInitializeManager::InitializationProgress();
    manager->OnCustomProcessInitializationCompleted("Unlisted", Result::FailedToInitialize, 1.0);
    EXPECT_EQ(GameInitializeManager::InitializationProgress(), before);
    // The index of a name that is not in the list is -1, which gives C-1. The failure is kept
    // although no step is counted for it.
    EXPECT_EQ(manager->FailureString(), "C-1|");
    manager->OnCustomProcessInitializationCompleted("Unlisted", Result::Initialized, 1.0);
    EXPECT_EQ(manager->FailureString(), "C-1|") << "a success records nothing";
}

TEST_F(GameInitializeManagerTest, ACustomProcessHoldsTheGameSceneAndIsListedWhenAnalyticsReports) {
    PutGameConfig(json{{"CustomProcesses", {"LevelLoad", "Terrain"}}});
    StartChain();
    // Analytics answered at once, before either process reported.
    EXPECT_EQ(waitingForCustomProcesses, 1);
    EXPECT_TRUE(log->Contains("Custom Process Status:\nLevelLoad-Waiting\nTerrain-Waiting"));
    // Thirteen module steps, two custom processes and the scene.
    EXPECT_EQ(manager->TotalSteps(), 16);

    // The processes may report in an order other than the configured one; the scene is held until
    // both have done so.
    manager->OnCustomProcessInitializationCompleted("Terrain", Result::Initialized, 0.0);
    EXPECT_FALSE(RunToGameScene(120)) << "LevelLoad still holds the game scene";
    EXPECT_TRUE(finishedFrames.empty());
    manager->OnCustomProcessInitializationCompleted("LevelLoad", Result::Initialized, 0.0);
    ASSERT_TRUE(RunToGameScene());
    EXPECT_EQ(manager->GameInitializationEventData().Result, "Initialized");
}

TEST_F(GameInitializeManagerTest, TheCustomProcessStatusShowsProcessesCompletedBeforeAnalytics) {
    PutGameConfig(json{{"CustomProcesses", {"LevelLoad", "Terrain"}}});
    fakes->DeferAll();
    auto& f = *fakes;
    StartChain();
    manager->OnCustomProcessInitializationCompleted("LevelLoad", Result::Initialized, 0.0);
    // The order matters: from PrivacyPolicy on, each module is started only when the one before it
    // finishes. Vibrator, Arbel, Belvin, Heraldine and the others left out stay pending, which
    // shows that the status does not wait for them.
    for (const Type type : {Type::Tuckery, Type::PrivacyPolicy, Type::DataUsageConsentManager, Type::Zephyrine,
                            Type::Wardell, Type::Pellworth}) {
        f[type].Finish(Result::Initialized);
    }
    EXPECT_TRUE(log->Contains("Custom Process Status:\nLevelLoad-Completed\nTerrain-Waiting"));
    const auto warnings = log->Messages(Engine::LogType::Warning);
    // rfind with position 0 matches only at the start of the line, so this counts the status
    // messages and expects exactly one.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& line) { return line.rfind("Custom Process Status:", 0) == 0; }),
              1);
}

TEST_F(GameInitializeManagerTest, SamplingDecidesWhetherStartupAnalyticsAreSent) {
    struct Case {
        float storedDraw;
        double ratio;
        bool sends;
    };
    for (const Case c : {Case{0.5f, 0.5, true}, Case{0.5f, 0.4, false}}) {
        // Each case needs a new start-up, so the runtime, data folder, fakes, scenes and
        // configuration are all set up again. The folder object has to live until the end of the
        // iteration, because the stored draw is written while it is in place.
        Engine::Runtime::ResetForTests();
        auto folder = std::make_unique<Testing::TempDataFolder>();
        Encryptor::SetKeyPhrase(LongshotTests::StartupTestPhrase);
        fakes.emplace();
        BuildScenes::Register();
        PutGameConfig(json{{"GameInitializationAnalyticsSendRatio", c.ratio}});
        // The draw has to be stored before the chain starts, or the configuration would make its
        // own and the outcome would be random.
        ASSERT_TRUE(Engine::Preferences::SetFloat(GameConfig::SendRatioRandomKey, c.storedDraw));
        sent.clear();
        RecordAnalytics();
        StartChain();
        ASSERT_TRUE(RunToGameScene());
        if (!c.sends) {
            EXPECT_TRUE(sent.empty()) << c.ratio;
            continue;
        }
        ASSERT_EQ(sent.size(), 14u) << "thirteen steps and the whole start-up";
        EXPECT_EQ(sent.front().name, "PlayerDataManager_Initialization");
        EXPECT_EQ(sent.front().parameters,
                  (AnalyticsParameters{{"InitializationResult", std::string("Initialized")}, {"Duration", 0.0}}));
        // Index 4 follows from the start order: player data, Tuckery, PrivacyPolicy,
        // DataUsageConsentManager, Zephyrine.
        EXPECT_EQ(sent[4].name, "Zephyrine_Initialization");
        EXPECT_EQ(sent.back().name, "GameInitialization_Initialization");
    }
}

TEST_F(GameInitializeManagerTest, NothingIsSentWhileNoFirebaseAnalyticsServiceIsRegistered) {
    bool asked = false;
    StartupLinks::SetFirebaseAnalytics([](std::function<void()> ready) { ready(); },
                                       [&asked]() -> StartupLinks::CustomEventSender {
                                           asked = true;
                                           // An empty sender stands for a service that is not
                                           // registered: the chain asks for it, finds nothing to
                                           // call and carries on.
                                           return {};
                                       });
    StartChain();
    ASSERT_TRUE(RunToGameScene());
    EXPECT_TRUE(asked);

    // A bridge that never starts holds every event back.
    Engine::Runtime::ResetForTests();
    auto folder = std::make_unique<Testing::TempDataFolder>();
    fakes.emplace();
    BuildScenes::Register();
    std::vector<std::function<void()>> held;
    // The ready callbacks are stored and not called, so each event stays queued behind the bridge.
    StartupLinks::SetFirebaseAnalytics([&held](std::function<void()> ready) { held.push_back(std::move(ready)); },
                                       [this]() -> StartupLinks::CustomEventSender {
                                           return [this](const std::string& name, const AnalyticsParameters& p) {
                                               sent.push_back({name, p});
                                           };
                                       });
    StartChain();
    ASSERT_TRUE(RunToGameScene()) << "the chain does not wait for the bridge";
    EXPECT_TRUE(sent.empty());
    // One waiting callback for each event: the thirteen steps and the whole start-up.
    EXPECT_EQ(held.size(), 14u);
}

TEST_F(GameInitializeManagerTest, TheFirstProgressReportComesBeforeAnyStepWithTheSceneProgressAlone) {
    fakes->DeferAll();
    OpenStartupScene();
    ASSERT_TRUE(progress.empty());
    Engine::Runtime::RunUntil([this] { return !progress.empty(); }, 120);
    ASSERT_FALSE(progress.empty());
    // With s as the scene progress, the first report is s / 14 and the next, once the player data
    // is counted, is (s + 1) / 14. Both arrive before RunUntil looks again, so s is the same in
    // each.
    EXPECT_EQ(progress.front(), GameInitializeManager::SceneLoadingProgress() / 14.0f);
    EXPECT_EQ(manager->TotalSteps(), 14);
    EXPECT_EQ(GameInitializeManager::InitializationProgress(), 1) << "the player data reported right after";
    EXPECT_EQ(progress.size(), 2u) << "the first report, then the player data's step";
    EXPECT_FLOAT_EQ(progress[1], (GameInitializeManager::SceneLoadingProgress() + 1.0f) / 14.0f);
}

TEST_F(GameInitializeManagerTest, InitializationFinishedComesInTheFirstRoundAfterTheLastEssentialStep) {
    fakes->DeferAll();
    auto& f = *fakes;
    StartChain();
    // All modules but Lumara, in an order that respects the dependencies, so that a single
    // essential step is left.
    for (const Type type :
         {Type::Tuckery, Type::PrivacyPolicy, Type::DataUsageConsentManager, Type::Zephyrine, Type::Vibrator,
          Type::Wardell, Type::Arbel, Type::Belvin, Type::Heraldine, Type::Pellworth, Type::Tradwell}) {
        f[type].Finish(Result::Initialized);
    }
    // The scene data is read (0.9) long before the last step.
    Engine::Runtime::RunFrames(60);
    ASSERT_EQ(GameInitializeManager::SceneLoadingProgress(), Engine::SceneManager::ActivationProgress);
    EXPECT_TRUE(finishedFrames.empty());
    EXPECT_FALSE(GameInitializeManager::IsReady());
    // Twelve steps and a scene at 0.9 give 12.9 / 14, about 0.92, so the bar cannot look full
    // while Lumara is pending.
    EXPECT_LT(progress.back(), 1.0f);

    f[Type::Lumara].Finish(Result::Initialized);
    EXPECT_TRUE(finishedFrames.empty()) << "the loading routine decides, in its next round";
    // Counted after Finish, so a report made by the step itself is left out and the wait below
    // ends with the next one from the loading routine.
    const std::size_t reports = progress.size();
    Engine::Runtime::RunUntil([&] { return progress.size() > reports; }, 60);
    ASSERT_EQ(finishedFrames.size(), 1u);
    EXPECT_EQ(finishedFrames.front(), progressFrames.back()) << "in the first round after the step";
    EXPECT_TRUE(GameInitializeManager::IsReady());
    EXPECT_EQ(manager->State().Value(), Result::Initialized);
    // The scene was held at its activation threshold until now; this flag lets it take over.
    EXPECT_TRUE(manager->LoadingSceneOperation()->allowSceneActivation);

    ASSERT_TRUE(RunToGameScene());
    EXPECT_EQ(finishedFrames.size(), 1u);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().BuildIndex(), BuildScenes::GameSceneIndex);
    EXPECT_EQ(manager->GetObject()->GetScene().Handle(), Engine::Detail::DontDestroyOnLoadScene())
        << "the chain's object survives the scene change";
    for (std::size_t i = 1; i < progress.size(); ++i) {
        EXPECT_GE(progress[i], 0.0f);
        EXPECT_LE(progress[i], 1.0f);
    }
}

TEST_F(GameInitializeManagerTest, TheGameSceneIsReadOnceWhenItsLoadStarts) {
    Engine::SceneManager::Register(5, "Safari", [] {});
    PutGameConfig(json{{"sceneId", 5}});
    StartChain();
    // The change is made to the manager's own configuration after the load has begun, and it has
    // no effect: scene 5 is still the one that opens.
    manager->Config()->sceneId = 1;
    ASSERT_TRUE(RunToGameScene());
    EXPECT_EQ(manager->GameSceneIndex(), 5);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().BuildIndex(), 5);
}

TEST_F(GameInitializeManagerTest, WithoutTheConfigurationTheChainDoesNotRunAndReportsFailure) {
    // SetUp has already stored a configuration, so it has to be taken away again.
    Engine::Assets::Remove("Config/GameConfig");
    StartChain();
    // Ready means that an outcome exists, not that it is a good one; callers have to look at the
    // state as well.
    EXPECT_TRUE(GameInitializeManager::IsReady());
    EXPECT_EQ(manager->State().Value(), Result::FailedToInitialize);
    EXPECT_TRUE(log->Contains(Line(std::string(GameInitializeManager::MissingConfigLine))));
    EXPECT_EQ(manager->TotalSteps(), 0);
    EXPECT_TRUE(fakes->starts.empty());
    EXPECT_FALSE(PlayerDataManager::IsReady());
    EXPECT_EQ(manager->LoadingSceneOperation(), nullptr);
}

TEST_F(GameInitializeManagerTest, ASceneIdThatNamesNoGameSceneStopsTheChain) {
    // The same two ids that a remote value is refused for, but here there is no earlier valid
    // scene to keep, so no module is started at all.
    for (const int sceneId : {0, 9}) {
        Engine::Runtime::ResetForTests();
        auto folder = std::make_unique<Testing::TempDataFolder>();
        fakes.emplace();
        log = std::make_unique<Engine::LogCapture>();
        BuildScenes::Register();
        PutGameConfig(json{{"sceneId", sceneId}});
        StartChain();
        EXPECT_EQ(manager->State().Value(), Result::FailedToInitialize) << sceneId;
        EXPECT_TRUE(log->Contains(FormattedLine("GameConfig.sceneId " + std::to_string(sceneId) +
                                                " does not name a game scene; the start-up chain cannot run.")));
        EXPECT_TRUE(fakes->starts.empty());
    }
}

TEST_F(GameInitializeManagerTest, StartsAQuarterSecondOfRealTimeAfterTheSceneAndSetsTheFramePacing) {
    // 120000 / 1001 is about 119.88, which has to become 120; cutting off the fraction would give
    // 119.
    Engine::Device::SetDisplayRefreshRate({120000, 1001});
    OpenStartupScene();
    // With a time scale of 0 the scaled clock stands still, so a delay measured by it would never
    // end. StartChain is not used here because the scale has to be set between the boot and the
    // start of the chain.
    Engine::Time::SetTimeScale(0.0);
    Engine::Runtime::RunUntil([this] { return manager->TotalSteps() > 0; }, 120);
    // The small tolerance absorbs rounding in the summed frame times; the upper limit leaves room
    // for the frame in which the delay runs out.
    EXPECT_GE(Engine::Time::UnscaledTime(), GameInitializeManager::StartDelaySeconds - 1e-9);
    EXPECT_LT(Engine::Time::UnscaledTime(), GameInitializeManager::StartDelaySeconds + 0.05);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 120) << "119.88 rounds to 120";
    EXPECT_EQ(Engine::Application::VSyncCount(), 0);
}

TEST_F(GameInitializeManagerTest, AFrameRateHalfwayBetweenTwoRoundsToTheEvenOne) {
    // 121 / 2 is 60.5 and goes to 60; 123 / 2 is 61.5 and goes to 62. The first case is the
    // telling one, since rounding halves upward would give 61.
    for (const auto& [numerator, expected] : {std::pair{121u, 60}, std::pair{123u, 62}}) {
        Engine::Runtime::ResetForTests();
        fakes.emplace();
        BuildScenes::Register();
        Engine::Device::SetDisplayRefreshRate({numerator, 2});
        StartChain();
        EXPECT_EQ(Engine::Application::TargetFrameRate(), expected) << numerator << "/2";
    }
}

TEST_F(GameInitializeManagerTest, WhenFirstSessionDecidedAnswersAtOnceOnceThePlayerDataIsReady) {
    StartChain();
    std::vector<std::string> calls;
    GameInitializeManager::WhenFirstSessionDecided(
        [&calls](bool first, bool updated, const std::string& previous, bool decided) {
            calls.push_back(std::string(Utilities::BoolText(first)) + "," + std::string(Utilities::BoolText(updated)) +
                            "," + previous + "," + std::string(Utilities::BoolText(decided)));
        });
    // The callback ran once, inside the call itself: a first session, no update, an empty previous
    // version, and the decision already made.
    EXPECT_EQ(calls, std::vector<std::string>{"True,False,,True"});
    // An empty callback has to be accepted without being called.
    GameInitializeManager::WhenFirstSessionDecided({});
}

TEST_F(GameInitializeManagerTest, QuittingEndsTheFirstSession) {
    StartChain();
    ASSERT_TRUE(PlayerData::FirstSession());
    Engine::Application::Quit();
    EXPECT_FALSE(PlayerData::FirstSession());
    EXPECT_TRUE(GameInitializeManager::IsShuttingDown());
}

TEST_F(GameInitializeManagerTest, ASecondInitializeDoesNotRunTheChainAgain) {
    StartChain();
    const auto starts = fakes->starts;
    manager->Initialize();
    // The second call leaves the list of starts and the step total as they were, and only writes a
    // line.
    EXPECT_EQ(fakes->starts, starts);
    EXPECT_EQ(manager->TotalSteps(), 14);
    EXPECT_TRUE(log->Contains(Line("The start-up chain has already started.")));
}

// Adds an advertising id provider that the test scripts and shares with the device layer. It is
// installed after the base SetUp and removed from the device before the fixture lets go of it.
class GameInitializeManagerAdIdTest : public GameInitializeManagerTest {
protected:
    void SetUp() override {
        GameInitializeManagerTest::SetUp();
        provider = std::make_shared<Platform::AdvertisingId::SimulatedAdvertisingIdProvider>();
        Engine::Device::SetAdvertisingIdProvider(provider);
    }
    void TearDown() override {
        Engine::Device::SetAdvertisingIdProvider(nullptr);
        provider.reset();
        GameInitializeManagerTest::TearDown();
    }

    // The provider answers on a worker: frames are stepped until the line arrives, for five seconds
    // of wall time at most.
    bool StepUntilLogged(const std::string& line) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!log->Contains(line)) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Engine::Runtime::Step(Engine::Runtime::DefaultFrameSeconds);
            // Gives the worker thread a chance to run between frames. At the deadline the function
            // returns false, so a lost answer fails the test and does not hang it.
            std::this_thread::yield();
        }
        return true;
    }

    std::shared_ptr<Platform::AdvertisingId::SimulatedAdvertisingIdProvider> provider;
};

TEST_F(GameInitializeManagerAdIdTest, TheTestDeviceCheckComparesTheAdvertisingIdWithTheTesters) {
    using Platform::AdvertisingId::ScriptedAnswer;
    struct Case {
        ScriptedAnswer answer;
        const char* line;
        bool testUser;
    };
    // One case for each outcome: an id on the list, an id that is not on it, and no id at all.
    // Only the first makes the user a tester.
    const Case cases[] = {
        {ScriptedAnswer::Success("tester-1"), "Ad Id is in the testers list. Opening mediation debug panel.", true},
        {ScriptedAnswer::Success("someone-else"), "Ad Id isn't in the testers list.", false},
        {ScriptedAnswer::Failure("no play services"), "Ad ID is invalid.", false},
    };
    for (const auto& c : cases) {
        Engine::Runtime::ResetForTests();
        auto folder = std::make_unique<Testing::TempDataFolder>();
        fakes.emplace();
        log = std::make_unique<Engine::LogCapture>();
        provider = std::make_shared<Platform::AdvertisingId::SimulatedAdvertisingIdProvider>();
        // The answer is set before the device receives the provider, so the first request already
        // gets it.
        provider->SetDefaultAnswer(c.answer);
        Engine::Device::SetAdvertisingIdProvider(provider);
        BuildScenes::Register();
        PutGameConfig(json{{"OpenDebugMenuOnTestDevices", true}, {"TestDeviceIds", {"tester-0", "tester-1"}}});
        StartChain();
        // The answer arrives some time after the chain has started, so the flag is read only once
        // the matching line shows that the check is over.
        ASSERT_TRUE(StepUntilLogged(Line(c.line))) << c.line;
        EXPECT_EQ(GameInitializeManager::IsAdTestUser(), c.testUser) << c.line;
    }
}

TEST_F(GameInitializeManagerAdIdTest, TheCheckDoesNotRunUnlessAskedForWithTesters) {
    // Each case switches off one of the two conditions and keeps the other, so neither is enough
    // by itself.
    for (const json& changes : {json{{"OpenDebugMenuOnTestDevices", false}, {"TestDeviceIds", {"tester-1"}}},
                                json{{"OpenDebugMenuOnTestDevices", true}, {"TestDeviceIds", json::array()}}}) {
        Engine::Runtime::ResetForTests();
        auto folder = std::make_unique<Testing::TempDataFolder>();
        fakes.emplace();
        provider = std::make_shared<Platform::AdvertisingId::SimulatedAdvertisingIdProvider>();
        Engine::Device::SetAdvertisingIdProvider(provider);
        BuildScenes::Register();
        PutGameConfig(changes);
        StartChain();
        // Running on to the game scene gives a wrongly started check time to reach the provider
        // and be counted.
        ASSERT_TRUE(RunToGameScene());
        EXPECT_EQ(provider->CallCount(), 0u) << changes.dump();
        EXPECT_FALSE(GameInitializeManager::IsAdTestUser());
    }
}

} // namespace
} // namespace QuillmereGames
