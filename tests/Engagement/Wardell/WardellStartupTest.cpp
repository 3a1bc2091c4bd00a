/*
 * Runs the real start-up chain against three forced-update configurations and checks how far it
 * gets. RunChain writes the configuration, boots the start-up scene and steps frames; the tests
 * then read the manager's list of waiting steps, the doubles' started flags and the count of
 * finish events. A mandatory update holds everything behind it, an optional one holds it until the
 * player skips, and a recent enough version doesn't hold it at all.
 */
#include "Engagement/Wardell/Wardell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Engagement/Arbel/Arbel.h"
#include "Engagement/EngagementTestSupport.h"
#include "Engine/Core/SceneManager.h"
#include "Foundation/Startup/BuildScenes.h"
#include "Foundation/Startup/GameInitializeManager.h"
#include "Foundation/Startup/StartupModules.h"

namespace QuillmereGames::WardellModule {
namespace {

using LongshotTests::FakeModules;
using nlohmann::json;
using Type = ModuleType;

/// The start-up chain with test doubles for every module but the forced update and the rating
/// prompts, which are the build's own.
class WardellStartupTest : public EngagementTesting::EngagementFixture {
protected:
    // The doubles are created first and the two real modules are registered after them, so that
    // these take the place of their doubles. The configuration and scenes have to be ready before
    // RunChain boots.
    void SetUp() override {
        EngagementFixture::SetUp();
        fakes.emplace();
        StartupModules::Set(Type::Wardell, StartupModules::Of<Wardell>());
        StartupModules::Set(Type::Arbel, StartupModules::Of<ArbelModule::Arbel>());
        BuildScenes::Register();
        PutGameConfig();
    }
    void TearDown() override {
        fakes.reset();
        EngagementFixture::TearDown();
    }

    /// Opens the start-up scene with the forced-update asset changed by `changes` and runs the
    /// chain for a while.
    GameInitializeManager& RunChain(const json& changes) {
        // Written before the boot, so that the chain sees the changed values when it reaches the
        // forced update.
        PutConfig("Config/WardellConfig", changes);
        EXPECT_TRUE(Engine::Runtime::Boot(BuildScenes::StartupSceneIndex));
        GameInitializeManager* manager = GameInitializeManager::Instance();
        EXPECT_NE(manager, nullptr);
        // The manager exists only after the boot; subscribing before any further frames are run
        // lets the count include a chain that finishes early.
        manager->InitializationFinished().Subscribe([this] { ++finished; });
        Engine::Runtime::RunFrames(120);
        return *manager;
    }

    // Whether a step is still on the manager's list. A step leaves the list once it has passed, so
    // false means done here, not failed.
    static bool Waits(const GameInitializeManager& manager, const std::string& step) {
        const auto& names = manager.Modules();
        return std::find(names.begin(), names.end(), step) != names.end();
    }

    /// The modules the chain starts only once the forced update has reported.
    static constexpr Type Later[] = {Type::Tradwell, Type::Belvin, Type::Heraldine, Type::Pellworth, Type::Lumara};

    std::optional<FakeModules> fakes;
    // A count rather than a flag, so that a second finish event would be noticed.
    int finished = 0;
};

TEST_F(WardellStartupTest, AForcedUpdateHoldsTheStartUpAtItsStep) {
    auto& manager = RunChain({{"minimumVersion", "9.0"}, {"forceUpdate", true}});
    // With the 120 frames of RunChain this makes 720, long enough to show that the chain is held
    // and not merely slow.
    Engine::Runtime::RunFrames(600);

    ASSERT_NE(Wardell::ActivePopup().Get(), nullptr);
    EXPECT_TRUE(Wardell::ActivePopup()->ForceUpdate());
    EXPECT_EQ(Wardell::Instance().State().Value(), InitializationResult::Initializing);
    EXPECT_TRUE(Waits(manager, "Wardell"));
    EXPECT_TRUE(Waits(manager, "Arbel"));
    // The rating prompts are still listed as waiting but haven't been started, because their turn
    // comes after the forced update.
    EXPECT_EQ(ArbelModule::Arbel::Instance().State().Value(), InitializationResult::NotInitialized);
    for (const Type type : Later) {
        EXPECT_FALSE((*fakes)[type].Started()) << ModuleTypeName(type);
    }
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(GameInitializeManager::IsReady());
    EXPECT_NE(Engine::SceneManager::GetActiveScene().BuildIndex(), 1) << "the game scene never activates";
}

TEST_F(WardellStartupTest, ASkippedSoftUpdateLetsTheStartUpComplete) {
    auto& manager = RunChain({{"minimumVersion", "9.0"}, {"forceUpdate", false}});
    ASSERT_NE(Wardell::ActivePopup().Get(), nullptr);
    EXPECT_TRUE(Waits(manager, "Wardell")) << "the soft popup waits for the player";
    EXPECT_FALSE((*fakes)[Type::Pellworth].Started());

    ASSERT_TRUE(Wardell::ActivePopup()->skipVersionButton->Click());
    // No frame runs between the click and these checks, so the skip must release the step and
    // start the next modules within the click itself.
    EXPECT_FALSE(Waits(manager, "Wardell"));
    EXPECT_TRUE((*fakes)[Type::Pellworth].Started());
    const bool loaded = Engine::Runtime::RunUntil(
        [&manager] {
            // The operation can still be null while the scene load hasn't begun, so it is tested
            // before use. The wait ends after 600 frames at the latest.
            const auto& operation = manager.LoadingSceneOperation();
            return operation && operation->IsDone() && !manager.IsLoading();
        },
        600);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ArbelModule::Arbel::Instance().State().Value(), InitializationResult::Initialized);
    EXPECT_EQ(manager.GameInitializationEventData().Result, "Initialized");
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().BuildIndex(), 1);
}

TEST_F(WardellStartupTest, AnUpToDateVersionPassesItsStepAtOnce) {
    // The force flag is on here as well, which shows that it has no effect when the build already
    // meets the minimum version.
    auto& manager = RunChain({{"minimumVersion", "1.0.0"}, {"forceUpdate", true}});
    EXPECT_EQ(Wardell::ActivePopup().Get(), nullptr);
    EXPECT_FALSE(Waits(manager, "Wardell"));
    EXPECT_FALSE(Waits(manager, "Arbel"));
    for (const Type type : Later) {
        EXPECT_TRUE((*fakes)[type].Started()) << ModuleTypeName(type);
    }
}

} // namespace
} // namespace QuillmereGames::WardellModule
