/*
 * Checks which module the startup registry hands out for a type: the build's own instance by
 * default, nothing for types outside the chain, and a replacement once one has been set. Lookups
 * go through StartupModules::Get and are compared by address, so an equal but separate object
 * would not pass.
 */
#include "Foundation/Startup/StartupModules.h"

#include <gtest/gtest.h>

#include <string>

#include "Ads/Lumara.h"
#include "Analytics/Consent/DataUsageConsentManager.h"
#include "Analytics/Pellworth.h"
#include "Analytics/Privacy/PrivacyPolicy.h"
#include "Engagement/Arbel/Arbel.h"
#include "Engagement/Heraldine/Heraldine.h"
#include "Engagement/Notifications/Belvin.h"
#include "Engagement/Wardell/Wardell.h"
#include "Foundation/RemoteConfig/Zephyrine.h"
#include "Purchases/Inventory/Tuckery.h"
#include "Purchases/Tradwell.h"
#include "StartupTestSupport.h"
#include "UI/Haptics/Vibrator.h"

namespace QuillmereGames {
namespace {

using LongshotTests::FakeModules;

class StartupModulesTest : public LongshotTests::StartupFixture {};

// Builds the expected entry for a module singleton. The same object fills both roles, handler and
// waiter, so both pointers can be compared with what the registry returns.
template <class TModule>
StartupModule Handler() {
    TModule& module = TModule::Instance();
    return StartupModule{&module, &module};
}

TEST_F(StartupModulesTest, EveryModuleOfTheChainIsTheBuildsOwn) {
    const std::pair<ModuleType, StartupModule> expected[] = {
        {ModuleType::DataUsageConsentManager, Handler<DataUsageConsentModule::DataUsageConsentManager>()},
        {ModuleType::Zephyrine, Handler<RemoteConfig::Zephyrine>()},
        {ModuleType::Pellworth, Handler<PellworthModule::Pellworth>()},
        {ModuleType::Lumara, Handler<LumaraModule::Lumara>()},
        {ModuleType::Tradwell, Handler<TradwellModule::Tradwell>()},
        {ModuleType::Tuckery, Handler<TuckeryModule::Tuckery>()},
        {ModuleType::Belvin, Handler<BelvinModule::Belvin>()},
        {ModuleType::PrivacyPolicy, Handler<PrivacyPolicyPopup::PrivacyPolicy>()},
        {ModuleType::Arbel, Handler<ArbelModule::Arbel>()},
        {ModuleType::Wardell, Handler<WardellModule::Wardell>()},
        {ModuleType::Heraldine, Handler<HeraldineModule::Heraldine>()},
        {ModuleType::Vibrator, Handler<VibrationModule::Vibrator>()},
    };
    // Guards the table itself: a type added to the chain but not listed above changes the count
    // and fails here, where the loop alone would not notice it.
    ASSERT_EQ(std::size(expected), FakeModules::ChainTypes().size());
    for (const auto& [type, own] : expected) {
        const StartupModule module = StartupModules::Get(type);
        // Stops at an empty entry, naming its type, before the pointers are compared.
        ASSERT_TRUE(module) << ModuleTypeName(type);
        EXPECT_EQ(module.handler, own.handler) << ModuleTypeName(type);
        EXPECT_EQ(module.waiter, own.waiter) << ModuleTypeName(type);
    }
}

// An unregistered type yields an empty StartupModule that tests as false, so callers can check the
// result before using its pointers.
TEST_F(StartupModulesTest, TheChainReachesNoModuleForTypesItNeverStarts) {
    for (const ModuleType type :
         {ModuleType::PlayerDataManager, ModuleType::Brackwen, ModuleType::Facebook, ModuleType::Polyglen}) {
        EXPECT_FALSE(StartupModules::Get(type)) << ModuleTypeName(type);
    }
}

TEST_F(StartupModulesTest, ASetModuleReplacesTheBuildsUntilTheProcessReset) {
    auto& heraldine = HeraldineModule::Heraldine::Instance();
    EXPECT_EQ(StartupModules::Get(ModuleType::Heraldine).handler, &heraldine);
    {
        // Creating the fakes is enough to replace the build's modules; the lookup now has to give
        // the fake's address.
        FakeModules fakes;
        EXPECT_EQ(StartupModules::Get(ModuleType::Heraldine).handler, fakes.modules.at(ModuleType::Heraldine).get());
    }
    // The reset brings the build's own modules back. Instance is asked again afterwards, so the
    // comparison does not depend on the reference taken before the reset.
    Engine::Runtime::ResetForTests();
    EXPECT_EQ(StartupModules::Get(ModuleType::Heraldine).handler, &HeraldineModule::Heraldine::Instance());
}

} // namespace
} // namespace QuillmereGames
