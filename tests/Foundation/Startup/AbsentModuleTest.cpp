#include "Foundation/Startup/AbsentModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engagement/Arbel/Arbel.h"
#include "Engagement/Wardell/Wardell.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/Startup/StartupModules.h"
#include "Purchases/Inventory/Tuckery.h"
#include "StartupTestSupport.h"

namespace QuillmereGames {
namespace {

using LongshotTests::FakeModules;
using LongshotTests::FormattedLine;
using LongshotTests::Line;

class AbsentModuleTest : public LongshotTests::StartupFixture {};

TEST_F(AbsentModuleTest, FailsAtOnceWithNoServiceThroughTheModuleBase) {
    // This type needs internet, so the NoService expected below also shows that the connection was
    // checked and found.
    auto& lumara = AbsentModule<ModuleType::Lumara>::Instance();
    bool initialized = false;
    // This callback is for success alone, while WhenReady below is told the outcome either way.
    // Both are registered before Initialize so that they can see it happen.
    lumara.WhenInitialized([&initialized] { initialized = true; });
    std::vector<InitializationResult> outcomes;
    lumara.WhenReady([&outcomes](InitializationResult result) { outcomes.push_back(result); });

    Engine::LogCapture log;
    lumara.Initialize();

    EXPECT_EQ(lumara.State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(lumara.FailureReason(), FailureReason::NoService);
    EXPECT_EQ(outcomes, std::vector<InitializationResult>{InitializationResult::FailedToInitialize});
    EXPECT_FALSE(initialized);
    // Ready stays false after a failure, even though the WhenReady callback has been called.
    EXPECT_FALSE(lumara.Ready());
    const auto entries = log.Entries();
    // The count guards the indexing below and also rules out a second failure line.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, Line("Initializing..."));
    EXPECT_EQ(entries[1].type, Engine::LogType::Error);
    EXPECT_EQ(entries[1].message, FormattedLine("Initialization failed with reason: NoService. It took 0 seconds."));
    EXPECT_EQ(entries[1].tag, "Lumara");
}

TEST_F(AbsentModuleTest, EveryChainModuleNotBuiltYetHasAStandInThatKeepsItsModulesInternetRequirement) {
    Engine::Device::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    // The modules of this build that replaced their stand-in.
    const std::vector<ModuleType> built{ModuleType::Tuckery, ModuleType::Vibrator};
    // Built modules that first ask the player (the consent prompt and the notification permission
    // prompt are up, nobody answers them here).
    const std::vector<ModuleType> asking{ModuleType::DataUsageConsentManager, ModuleType::Belvin};
    for (const ModuleType type : FakeModules::ChainTypes()) {
        const StartupModule module = StartupModules::Get(type);
        ASSERT_TRUE(module) << ModuleTypeName(type);
        module.handler->Initialize();
        if (std::find(asking.begin(), asking.end(), type) != asking.end()) {
            // With the prompt unanswered the final state is open, so the check asks no more than
            // that the module has started.
            EXPECT_NE(module.handler->State().Value(), InitializationResult::NotInitialized) << ModuleTypeName(type);
            continue;
        }
        if (std::find(built.begin(), built.end(), type) != built.end()) {
            EXPECT_EQ(module.handler->State().Value(), InitializationResult::Initialized) << ModuleTypeName(type);
            continue;
        }
        const FailureReason expected = ModuleNeedsInternet(type) ? FailureReason::NoInternet : FailureReason::NoService;
        EXPECT_EQ(module.handler->FailureReason(), expected) << ModuleTypeName(type);
        EXPECT_EQ(module.handler->State().Value(), InitializationResult::FailedToInitialize) << ModuleTypeName(type);
    }
    // Written out by hand, because the loop above takes ModuleNeedsInternet at its word and would
    // not notice a wrong answer from it.
    const std::vector<ModuleType> needsInternet{ModuleType::Zephyrine, ModuleType::Pellworth,    ModuleType::Lumara,
                                                ModuleType::Tradwell,  ModuleType::Arbel,        ModuleType::Wardell,
                                                ModuleType::Heraldine, ModuleType::PrivacyPolicy};
    for (const ModuleType type : FakeModules::ChainTypes()) {
        const bool listed = std::find(needsInternet.begin(), needsInternet.end(), type) != needsInternet.end();
        // Compares both ways: a listed type must need internet, and an unlisted one must not.
        EXPECT_EQ(ModuleNeedsInternet(type), listed) << ModuleTypeName(type);
    }
}

TEST_F(AbsentModuleTest, AnOfflineStandInStartsAgainWhenTheConnectionReturnsAndFailsWithNoService) {
    Engine::Device::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    auto& heraldine = AbsentModule<ModuleType::Heraldine>::Instance();
    heraldine.Initialize();
    ASSERT_EQ(heraldine.FailureReason(), FailureReason::NoInternet);
    ASSERT_TRUE(heraldine.WaitsForInternet());

    Engine::LogCapture log;
    // Starts the polling while the device is still offline, so that the value set next counts as a
    // change.
    InternetConnectionManager::Instance();
    Engine::Device::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    // LateInitialized turns true although the second attempt fails as well. The limit of 600 keeps
    // a module that never restarts from hanging the test; its reason would then still be
    // NoInternet.
    Engine::Runtime::RunUntil([&heraldine] { return heraldine.LateInitialized(); }, 600);
    EXPECT_EQ(heraldine.FailureReason(), FailureReason::NoService);
    EXPECT_TRUE(log.Contains(FormattedLine("Late Initialization failed with reason: NoService. It took 0 seconds.")));
}

TEST_F(AbsentModuleTest, TheChainReachesNoModuleForTypesItNeverStarts) {
    for (const ModuleType type :
         {ModuleType::PlayerDataManager, ModuleType::Brackwen, ModuleType::Facebook, ModuleType::Polyglen}) {
        // For these types the result holds no module and converts to false, so callers have to
        // test it before using the handler.
        EXPECT_FALSE(StartupModules::Get(type)) << ModuleTypeName(type);
    }
}

TEST_F(AbsentModuleTest, ASetModuleReplacesTheStandInUntilTheProcessReset) {
    auto& standIn = AbsentModule<ModuleType::Heraldine>::Instance();
    EXPECT_EQ(StartupModules::Get(ModuleType::Heraldine).handler, &standIn);
    {
        FakeModules fakes;
        EXPECT_EQ(StartupModules::Get(ModuleType::Heraldine).handler, fakes.modules.at(ModuleType::Heraldine).get());
    }
    Engine::Runtime::ResetForTests();
    EXPECT_EQ(StartupModules::Get(ModuleType::Heraldine).handler, &AbsentModule<ModuleType::Heraldine>::Instance());
}

TEST_F(AbsentModuleTest, TheForcedUpdateAndTheRatingPromptsAreTheBuildsOwnModules) {
    auto& wardell = WardellModule::Wardell::Instance();
    auto& arbel = ArbelModule::Arbel::Instance();
    EXPECT_EQ(StartupModules::Get(ModuleType::Wardell).handler, &wardell);
    // One object fills both roles, so the chain waits on the same module that it starts.
    EXPECT_EQ(StartupModules::Get(ModuleType::Wardell).waiter, &wardell);
    EXPECT_EQ(StartupModules::Get(ModuleType::Arbel).handler, &arbel);
    EXPECT_EQ(StartupModules::Get(ModuleType::Arbel).waiter, &arbel);
}

TEST_F(AbsentModuleTest, TheInventoryIsTheBuildsOwnModule) {
    auto& tuckery = TuckeryModule::Tuckery::Instance();
    EXPECT_EQ(StartupModules::Get(ModuleType::Tuckery).handler, &tuckery);
    EXPECT_EQ(StartupModules::Get(ModuleType::Tuckery).waiter, &tuckery);
}

} // namespace
} // namespace QuillmereGames
