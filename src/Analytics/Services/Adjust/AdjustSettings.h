#pragma once
// The real Adjust values of a release, kept out of the shipped content: the app token, the app
// secret (its id and four values) and the event tokens. Each comes unchanged from the environment
// variable named below when that is set and not empty, else from the untracked settings file
// "adjust-settings.json" in the data folder:
//
//     {"appToken": "...", "secretId": 1, "info1": 2, "info2": 3, "info3": 4, "info4": 5,
//      "eventTokens": {"level1_start": "abc123", ...}}
//
// Every key is optional; a value not given leaves the shipped one (or what remote configuration
// gives). A value given wins over remote configuration: the service puts the settings into its
// configuration again when it starts, after remote configuration has written its cached values into
// the fields. A file that exists but does not
// read as such an object is reported (without quoting it) and none of its values is used. The
// values are never written to a log.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuillmereGames::PellworthModule {
class PellworthConfig;
}

namespace QuillmereGames::PellworthModule::Services::Adjust {

class AdjustAnalyticsServiceConfig;

struct AdjustSettings {
    static constexpr std::string_view FileName = "adjust-settings.json";
    static constexpr std::string_view AppTokenVariable = "LONGSHOT_ADJUST_APP_TOKEN";
    static constexpr std::string_view SecretIdVariable = "LONGSHOT_ADJUST_SECRET_ID";
    /// + "1" to "4".
    static constexpr std::string_view InfoVariablePrefix = "LONGSHOT_ADJUST_INFO";
    /// A JSON object of event name to Adjust token.
    static constexpr std::string_view EventTokensVariable = "LONGSHOT_ADJUST_EVENT_TOKENS";
    static constexpr std::size_t MaxFileSize = 256 * 1024;

    /// The value of an environment variable; none when it is not set.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    std::optional<std::string> appToken;
    std::optional<std::int64_t> secretId;
    std::optional<std::int64_t> info1;
    std::optional<std::int64_t> info2;
    std::optional<std::int64_t> info3;
    std::optional<std::int64_t> info4;
    /// Event name -> Adjust token.
    std::map<std::string, std::string> eventTokens;
    /// What could not be read, one line each (no value is quoted).
    std::vector<std::string> problems;

    /// The settings for the data folder, from the process environment.
    static AdjustSettings Load(const std::filesystem::path& dataFolder);
    static AdjustSettings Load(const std::filesystem::path& dataFolder, const Environment& environment);
    static std::filesystem::path SettingsPath(const std::filesystem::path& dataFolder);
    /// The values of a settings file's text; on any problem, none of them and the problem.
    static AdjustSettings FromText(std::string_view text);

    /// Puts the given token and secret values into the configuration.
    void ApplyTo(AdjustAnalyticsServiceConfig& config) const;
    /// Puts the given event tokens into the events table as the entries' Adjust tokens (an event the
    /// table lacks is added, sent under its own name to the other back-ends).
    void ApplyTo(PellworthConfig& config) const;
};

} // namespace QuillmereGames::PellworthModule::Services::Adjust
