// Every remote key a configuration of this build declares must have a provider in the shipped
// remote-configuration asset: a key without one is never fetched, and remote configuration only
// says so with an error line at run time.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Ads/Applovin/ApplovinMediationServiceConfig.h"
#include "Ads/LumaraConfig.h"
#include "Analytics/PellworthConfig.h"
#include "Analytics/Services/Adjust/AdjustAnalyticsServiceConfig.h"
#include "Engagement/Arbel/ArbelConfig.h"
#include "Engagement/Notifications/BelvinConfig.h"
#include "Engagement/Notifications/SampleNotifications.h"
#include "Engagement/Wardell/WardellConfig.h"
#include "Engine/Assets/Assets.h"
#include "Foundation/RemoteConfig/ZephyrineConfig.h"
#include "Foundation/Startup/GameConfig.h"
#include "Game/Interface/GeneralSettingsSO.h"
#include "Support/RuntimeFixture.h"

namespace QuillmereGames {
namespace {

class ShippedRemoteKeysTest : public RuntimeFixture {};

// Works for a type whose static RemoteSettings() yields fields with a marker.Name. Keys from
// several calls gather in one set, so a key that two configurations share is checked once.
template <class TConfig>
void CollectKeys(std::set<std::string>& keys) {
    for (const auto& field : TConfig::RemoteSettings()) {
        keys.insert(field.marker.Name);
    }
}

// The configurations are listed by hand, so one that gains remote settings is covered only after
// it gets its own CollectKeys line here.
TEST_F(ShippedRemoteKeysTest, EveryDeclaredKeyHasAKnownProvider) {
    std::set<std::string> keys;
    CollectKeys<GameConfig>(keys);
    CollectKeys<PellworthModule::PellworthConfig>(keys);
    CollectKeys<PellworthModule::Services::Adjust::AdjustAnalyticsServiceConfig>(keys);
    CollectKeys<BelvinModule::BelvinConfig>(keys);
    CollectKeys<BelvinModule::SampleNotifications>(keys);
    CollectKeys<ArbelModule::ArbelConfig>(keys);
    CollectKeys<WardellModule::WardellConfig>(keys);
    CollectKeys<LumaraModule::LumaraConfig>(keys);
    CollectKeys<LumaraModule::Services::Applovin::ApplovinMediationServiceConfig>(keys);
    CollectKeys<Kestrine::GeneralSettingsSO>(keys);

    const auto config = Engine::Assets::Load<RemoteConfig::ZephyrineConfig>("Config/ZephyrineConfig");
    // Stops the test on a missing asset, because the loop below dereferences config.
    ASSERT_NE(config, nullptr);
    // Compared as exact strings with the values of settingProviderMap, so a further provider has
    // to be added here before keys may name it.
    const std::set<std::string> providers{"FirebaseRemoteConfigService", "AdmostRemoteConfigService"};
    for (const std::string& key : keys) {
        const auto found = config->settingProviderMap.find(key);
        if (found == config->settingProviderMap.end()) {
            // Reports without stopping, so one run lists every key that lacks a provider. The
            // continue is needed because found is end() here and has no second to read.
            ADD_FAILURE() << key << " has no provider";
            continue;
        }
        EXPECT_TRUE(providers.contains(found->second)) << key << ": " << found->second;
    }
}

} // namespace
} // namespace QuillmereGames
