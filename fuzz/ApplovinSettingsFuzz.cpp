// Arbitrary bytes as the untracked AppLovin settings file, as remote values of every field of the
// AppLovin configuration, as its asset and as the simulated SDK's default script. Beyond "no crash,
// no leak, no undefined behaviour": a text with a problem gives no key, a refused remote value
// leaves its field as it was, and an accepted script keeps within its limits.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Ads/Applovin/ApplovinMediationServiceConfig.h"
#include "Ads/Applovin/ApplovinSettings.h"
#include "Engine/Json/JsonReader.h"
#include "Platform/AppLovin/SimulatedMaxSdkScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace QuillmereGames::LumaraModule::Services::Applovin;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const ApplovinSettings settings = ApplovinSettings::FromText(text);
    if (!settings.problems.empty() && settings.sdkKey) {
        __builtin_trap();
    }

    const auto read = Engine::JsonReader::TryParse(text);
    if (!read) {
        return 0;
    }
    const nlohmann::json& value = *read;
    for (const auto& field : ApplovinMediationServiceConfig::RemoteSettings()) {
        ApplovinMediationServiceConfig config;
        const nlohmann::json before = field.read(config);
        if (!field.write(config, value) && field.read(config) != before) {
            __builtin_trap();
        }
    }
    try {
        (void)value.get<ApplovinMediationServiceConfig>();
    } catch (const nlohmann::json::exception&) {
        // A value of the wrong type makes the asset read as missing.
    }
    try {
        const auto script = value.get<Platform::AppLovin::SimulatedMaxSdkScript>();
        if (script.units.size() > Platform::AppLovin::SimulatedMaxSdkScript::MaxUnits ||
            !(script.bannerRefreshSeconds >= 0.0 &&
              script.bannerRefreshSeconds <= Platform::AppLovin::SimulatedMaxSdkScript::MaxSeconds)) {
            __builtin_trap();
        }
        for (const auto& unit : script.units) {
            if (unit.adUnitId.empty() || !(unit.loadDelaySeconds >= 0.0) || !(unit.revenue >= 0.0)) {
                __builtin_trap();
            }
        }
    } catch (const nlohmann::json::exception&) {
        // A script out of its limits is refused whole.
    }
    return 0;
}
