/*
 * Fills the consent settings from JSON and picks the identifiers for the running platform.
 * from_json goes through Read, which writes a field only when its key is present, so a config that
 * already holds values keeps them for absent keys. SettingsID and RulesetID choose between the
 * stored iOS and Android strings at each call.
 */
#include "Analytics/Consent/UsercentricsDataUsageConsentServiceConfig.h"

#include <nlohmann/json.hpp>

#include "Engine/Device/Device.h"

namespace QuillmereGames::DataUsageConsentModule {

namespace {

template <class T>
void Read(const nlohmann::json& json, const char* key, T& target) {
    // On a JSON value that is not an object, find returns end, so nothing is read. A present value
    // that cannot convert to T throws from get, and fields read earlier keep their new values.
    if (const auto found = json.find(key); found != json.end()) {
        target = found->get<T>();
    }
}

std::optional<std::string> ByPlatform(const std::string& ios, const std::string& android) {
    switch (Engine::Device::Platform()) {
    case Engine::RuntimePlatform::IPhonePlayer:
        return ios;
    case Engine::RuntimePlatform::Android:
        return android;
    case Engine::RuntimePlatform::Other:
        break;
    }
    // Only a platform without identifiers gives nullopt; an unset identifier on iOS or Android
    // comes back as an empty string.
    return std::nullopt;
}

} // namespace

std::optional<std::string> UsercentricsDataUsageConsentServiceConfig::SettingsID() const {
    return ByPlatform(_settingsIdIos, _settingsIdAndroid);
}

std::optional<std::string> UsercentricsDataUsageConsentServiceConfig::RulesetID() const {
    return ByPlatform(_rulesetIdIos, _rulesetIdAndroid);
}

void from_json(const nlohmann::json& json, UsercentricsDataUsageConsentServiceConfig& config) {
    Read(json, "_settingsIdIos", config._settingsIdIos);
    Read(json, "_settingsIdAndroid", config._settingsIdAndroid);
    Read(json, "_rulesetIdIos", config._rulesetIdIos);
    Read(json, "_rulesetIdAndroid", config._rulesetIdAndroid);
    const auto options = json.find("Options");
    if (options == json.end()) {
        return;
    }
    auto& target = config.Options;
    Read(*options, "defaultLanguage", target.defaultLanguage);
    Read(*options, "version", target.version);
    Read(*options, "debugMode", target.debugMode);
    Read(*options, "timeoutMillis", target.timeoutMillis);
    Read(*options, "consentMediation", target.consentMediation);
    Read(*options, "androidStatusBarColor", target.androidStatusBarColor);
    Read(*options, "androidDisableSystemBackButton", target.androidDisableSystemBackButton);
    if (const auto mode = options->find("networkMode"); mode != options->end()) {
        // The name must match exactly: "EU" is accepted, "eu" throws. The error is a nlohmann
        // exception, as for a wrong type.
        const auto name = mode->get<std::string>();
        if (name == "World") {
            target.networkMode = Platform::Usercentrics::NetworkMode::World;
        } else if (name == "EU") {
            target.networkMode = Platform::Usercentrics::NetworkMode::EU;
        } else {
            throw nlohmann::json::other_error::create(501, "unknown networkMode " + name, nullptr);
        }
    }
}

} // namespace QuillmereGames::DataUsageConsentModule
