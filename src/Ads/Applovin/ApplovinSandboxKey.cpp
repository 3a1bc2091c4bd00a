/*
 * Gives the service's live configuration the sandbox key when its key is empty, and tells which
 * kind of key is found there; both functions look the configuration up afresh, so KeyText sees
 * what GiveWhenNoneIsSet wrote.
 */
#include "Ads/Applovin/ApplovinSandboxKey.h"

#include "Ads/Applovin/ApplovinMediationService.h"
#include "Platform/AppLovin/SimulatedMaxSdk.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

bool ApplovinSandboxKey::GiveWhenNoneIsSet() {
    // The service's asset already holds the key of the settings.
    const auto config = ApplovinMediationService::Instance().TypedServiceConfig();
    if (config == nullptr || !config->ApplicationID().empty()) {
        return false;
    }
    // Written in place, so a second call finds a key and returns false.
    config->_maxSdkKey = Platform::AppLovin::SandboxSdkKey;
    return true;
}

std::string_view ApplovinSandboxKey::KeyText() {
    const auto config = ApplovinMediationService::Instance().TypedServiceConfig();
    if (config == nullptr || config->ApplicationID().empty()) {
        return {};
    }
    return config->ApplicationID() == Platform::AppLovin::SandboxSdkKey ? SandboxKeyText : KeySetText;
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin
