#include "Analytics/Services/Adjust/AdjustSettings.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "Analytics/PellworthConfig.h"
#include "Analytics/Services/Adjust/AdjustAnalyticsServiceConfig.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/Files.h"
#include "Foundation/Modules/ConfigValues.h"

namespace QuillmereGames::PellworthModule::Services::Adjust {

namespace {

using Json = nlohmann::json;

std::optional<std::int64_t> ParseWhole(std::string_view text) {
    std::int64_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) {
        return std::nullopt;
    }
    return value;
}

// Event name -> token, from a JSON object of texts.
std::optional<std::map<std::string, std::string>> AsTokens(const Json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> tokens;
    for (const auto& [name, token] : value.items()) {
        if (name.empty() || !token.is_string()) {
            return std::nullopt;
        }
        tokens[name] = token.get<std::string>();
    }
    return tokens;
}

struct FileValues {
    std::optional<std::string> appToken;
    std::optional<std::int64_t> secret[5];
    std::map<std::string, std::string> eventTokens;
};

constexpr const char* SecretKeys[5] = {"secretId", "info1", "info2", "info3", "info4"};

// Parse errors are not passed on: their text may quote the file, which holds secrets.
std::optional<FileValues> ReadFile(const std::filesystem::path& path, std::vector<std::string>& problems) {
    if (!Engine::Files::Exists(path)) {
        return FileValues{};
    }
    const std::string name(AdjustSettings::FileName);
    std::string error;
    const auto text = Engine::Files::IsFile(path) ? Engine::Files::ReadAll(path, &error) : std::nullopt;
    if (!text) {
        problems.push_back("The Adjust settings file " + name + " cannot be read.");
        return std::nullopt;
    }
    if (text->size() > AdjustSettings::MaxFileSize) {
        problems.push_back("The Adjust settings file " + name + " is too large.");
        return std::nullopt;
    }
    const Json json = Json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        problems.push_back("The Adjust settings file " + name + " is not a JSON object.");
        return std::nullopt;
    }
    FileValues values;
    if (const auto found = json.find("appToken"); found != json.end()) {
        values.appToken = ConfigValues::AsString(*found);
        if (!values.appToken) {
            problems.push_back("The Adjust settings file " + name + ": appToken must be a string.");
            return std::nullopt;
        }
    }
    for (std::size_t i = 0; i < 5; ++i) {
        if (const auto found = json.find(SecretKeys[i]); found != json.end()) {
            values.secret[i] = ConfigValues::AsInt64(*found);
            if (!values.secret[i]) {
                problems.push_back("The Adjust settings file " + name + ": " + SecretKeys[i] +
                                   " must be a 64-bit integer.");
                return std::nullopt;
            }
        }
    }
    if (const auto found = json.find("eventTokens"); found != json.end()) {
        auto tokens = AsTokens(*found);
        if (!tokens) {
            problems.push_back("The Adjust settings file " + name +
                               ": eventTokens must be an object of event names to texts.");
            return std::nullopt;
        }
        values.eventTokens = std::move(*tokens);
    }
    return values;
}

} // namespace

std::filesystem::path AdjustSettings::SettingsPath(const std::filesystem::path& dataFolder) {
    return dataFolder / std::string(FileName);
}

AdjustSettings AdjustSettings::Load(const std::filesystem::path& dataFolder) {
    return Load(dataFolder, [](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    });
}

AdjustSettings AdjustSettings::Load(const std::filesystem::path& dataFolder, const Environment& environment) {
    AdjustSettings settings;
    FileValues file;
    if (!dataFolder.empty()) {
        if (auto read = ReadFile(SettingsPath(dataFolder), settings.problems)) {
            file = std::move(*read);
        }
    }
    const auto variable = [&environment](std::string_view name) -> std::optional<std::string> {
        if (!environment) {
            return std::nullopt;
        }
        auto value = environment(name);
        return value && !value->empty() ? value : std::nullopt;
    };

    settings.appToken = file.appToken;
    if (auto token = variable(AppTokenVariable)) {
        settings.appToken = std::move(token);
    }
    std::optional<std::int64_t>* targets[5] = {&settings.secretId, &settings.info1, &settings.info2, &settings.info3,
                                               &settings.info4};
    for (std::size_t i = 0; i < 5; ++i) {
        *targets[i] = file.secret[i];
        const std::string name =
            i == 0 ? std::string(SecretIdVariable) : std::string(InfoVariablePrefix) + std::to_string(i);
        if (const auto text = variable(name)) {
            if (const auto value = ParseWhole(*text)) {
                *targets[i] = value;
            } else {
                settings.problems.push_back("The environment variable " + name + " is not a 64-bit integer.");
            }
        }
    }
    settings.eventTokens = std::move(file.eventTokens);
    if (const auto text = variable(EventTokensVariable)) {
        const Json json = Json::parse(*text, nullptr, false);
        if (auto tokens = json.is_discarded() ? std::nullopt : AsTokens(json)) {
            for (auto& [name, token] : *tokens) {
                settings.eventTokens[name] = std::move(token);
            }
        } else {
            settings.problems.push_back("The environment variable " + std::string(EventTokensVariable) +
                                        " is not a JSON object of event names to texts.");
        }
    }
    for (const auto& problem : settings.problems) {
        Engine::DeviceLog::Error(problem);
    }
    return settings;
}

void AdjustSettings::ApplyTo(AdjustAnalyticsServiceConfig& config) const {
    if (appToken) {
        config.androidAppToken = *appToken;
    }
    const std::pair<const std::optional<std::int64_t>*, std::int64_t*> secrets[5] = {
        {&secretId, &config.secretId}, {&info1, &config.info1}, {&info2, &config.info2},
        {&info3, &config.info3},       {&info4, &config.info4},
    };
    for (const auto& [given, field] : secrets) {
        if (*given) {
            *field = **given;
        }
    }
}

void AdjustSettings::ApplyTo(PellworthConfig& config) const {
    for (const auto& [name, token] : eventTokens) {
        auto& entry = config.events[name];
        if (!entry) {
            entry = Models::AnalyticsEvent(name, token, false, 0, false, std::string());
            continue;
        }
        entry->_adjustToken = token;
    }
}

} // namespace QuillmereGames::PellworthModule::Services::Adjust
