/*
 * Finds the SDK key in the settings file and the environment and writes it into a configuration.
 * Load reads the file through FromText, lets the environment's key replace the file's, then logs
 * the problems gathered. The configuration is unchanged until ApplyTo is called on the result.
 */
#include "Ads/Applovin/ApplovinSettings.h"

#include <cstdlib>
#include <utility>

#include <nlohmann/json.hpp>

#include "Ads/Applovin/ApplovinMediationServiceConfig.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Json/JsonReader.h"
#include "Engine/Storage/Files.h"
#include "Foundation/Modules/ConfigValues.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

namespace {

std::string Prefix() {
    return "The AppLovin settings file " + std::string(ApplovinSettings::FileName);
}

} // namespace

// Parse errors are not passed on: their text may quote the file, which holds the key.
ApplovinSettings ApplovinSettings::FromText(std::string_view text) {
    ApplovinSettings settings;
    if (text.size() > MaxFileSize) {
        settings.problems.push_back(Prefix() + " is too large.");
        return settings;
    }
    // A failed parse becomes a null value, so broken text and valid JSON such as [1] both end in
    // the problem below.
    const nlohmann::json json = Engine::JsonReader::TryParse(text, nullptr, MaxFileSize).value_or(nlohmann::json());
    if (!json.is_object()) {
        settings.problems.push_back(Prefix() + " is not a JSON object.");
        return settings;
    }
    if (const auto found = json.find("sdkKey"); found != json.end()) {
        auto key = ConfigValues::AsString(*found);
        if (!key) {
            settings.problems.push_back(Prefix() + ": sdkKey must be a string.");
            return settings;
        }
        settings.sdkKey = std::move(key);
    }
    return settings;
}

ApplovinSettings ApplovinSettings::Load(const std::filesystem::path& dataFolder) {
    return Load(dataFolder, [](std::string_view name) -> std::optional<std::string> {
        // std::getenv needs a terminated string, which a string_view does not promise, hence the
        // copy.
        const char* value = std::getenv(std::string(name).c_str());
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    });
}

ApplovinSettings ApplovinSettings::Load(const std::filesystem::path& dataFolder, const Environment& environment) {
    ApplovinSettings settings;
    const auto path = dataFolder / std::string(FileName);
    // With an empty folder the path would be the bare file name, looked up in the working
    // directory.
    if (!dataFolder.empty() && Engine::Files::Exists(path)) {
        std::string error;
        // A directory of that name exists but is no file, so it is reported as unreadable.
        const auto text = Engine::Files::IsFile(path) ? Engine::Files::ReadAll(path, &error) : std::nullopt;
        if (text) {
            settings = FromText(*text);
        } else {
            settings.problems.push_back(Prefix() + " cannot be read.");
        }
    }
    // Runs after the file, so this key wins even when the file had a problem, which is still
    // logged. An empty function is skipped because calling it would throw.
    if (environment) {
        if (auto key = environment(SdkKeyVariable); key && !key->empty()) {
            settings.sdkKey = std::move(key);
        }
    }
    for (const auto& problem : settings.problems) {
        Engine::DeviceLog::Error(problem);
    }
    return settings;
}

void ApplovinSettings::ApplyTo(ApplovinMediationServiceConfig& config) const {
    if (sdkKey) {
        config._maxSdkKey = *sdkKey;
    }
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin
