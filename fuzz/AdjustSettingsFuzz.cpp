// Arbitrary bytes as the untracked Adjust settings file and as remote values of every field of
// the Adjust configuration. Beyond "no crash, no leak, no undefined behaviour": a text with a
// problem gives no value at all, and a refused remote value leaves its field as it was.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Analytics/Services/Adjust/AdjustAnalyticsServiceConfig.h"
#include "Analytics/Services/Adjust/AdjustSettings.h"
#include "Engine/Json/JsonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace QuillmereGames::PellworthModule::Services::Adjust;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const AdjustSettings settings = AdjustSettings::FromText(text);
    if (!settings.problems.empty() &&
        (settings.appToken || settings.secretId || settings.info4 || !settings.eventTokens.empty())) {
        __builtin_trap();
    }

    const auto read = Engine::JsonReader::TryParse(text);
    if (!read) {
        return 0;
    }
    const nlohmann::json& value = *read;
    for (const auto& field : AdjustAnalyticsServiceConfig::RemoteSettings()) {
        AdjustAnalyticsServiceConfig config;
        config.preinstallFilePathPrefix = "/system/etc";
        const nlohmann::json before = field.read(config);
        if (!field.write(config, value) && field.read(config) != before) {
            __builtin_trap();
        }
    }
    try {
        (void)value.get<AdjustAnalyticsServiceConfig>();
    } catch (const nlohmann::json::exception&) {
        // A value of the wrong type makes the asset read as missing.
    }
    return 0;
}
