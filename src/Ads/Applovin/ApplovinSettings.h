#pragma once
// The real AppLovin MAX SDK key of a release, kept out of the shipped content. It comes unchanged
// from the environment variable LONGSHOT_MAX_SDK_KEY when that is set and not empty, else from the
// untracked settings file "applovin-settings.json" in the data folder:
//
//     {"sdkKey": "..."}
//
// A key not given leaves the asset's. A file that exists but does not read as such an object is
// reported (without quoting it) and its key is not used. The key is never written to a log.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuillmereGames::LumaraModule::Services::Applovin {

class ApplovinMediationServiceConfig;

struct ApplovinSettings {
    static constexpr std::string_view FileName = "applovin-settings.json";
    static constexpr std::string_view SdkKeyVariable = "LONGSHOT_MAX_SDK_KEY";
    static constexpr std::size_t MaxFileSize = 64 * 1024;

    /// The value of an environment variable; none when it is not set.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    std::optional<std::string> sdkKey;
    /// What could not be read, one line each (no value is quoted).
    std::vector<std::string> problems;

    /// The settings for the data folder, from the process environment.
    static ApplovinSettings Load(const std::filesystem::path& dataFolder);
    static ApplovinSettings Load(const std::filesystem::path& dataFolder, const Environment& environment);
    /// The key of a settings file's text; on any problem, no key and the problem.
    static ApplovinSettings FromText(std::string_view text);

    /// Puts the given key into the configuration.
    void ApplyTo(ApplovinMediationServiceConfig& config) const;
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin
