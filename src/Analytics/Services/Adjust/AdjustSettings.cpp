#include "Analytics/Services/Adjust/AdjustSettings.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "Analytics/PellworthConfig.h"
#include "Analytics/Services/Adjust/AdjustAnalyticsServiceConfig.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Json/JsonReader.h"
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

std::optional<FileValues> ReadFile(const std::filesystem::path& path, std::vector<std::string>& problems) {
    if (!Engine::Files::Exists(path)) {
        return FileValues{};
    }
    std::string error;
    const auto text = Engine::Files::IsFile(path) ? Engine::Files::ReadAll(path, &error) : std::nullopt;
    if (!text) {
        problems.push_back("The Adjust settings file " + std::string(AdjustSettings::FileName) + " cannot be read.");
        return std::nullopt;
    }
    auto read = AdjustSettings::FromText(*text);
    if (!read.problems.empty()) {
        problems.insert(problems.end(), read.problems.begin(), read.problems.end());
        return std::nullopt;
    }
    FileValues values;
    values.appToken = std::move(read.appToken);
    values.secret[0] = read.secretId;
    values.secret[1] = read.info1;
    values.secret[2] = read.info2;
    values.secret[3] = read.info3;
    values.secret[4] = read.info4;
    values.eventTokens = std::move(read.eventTokens);
    return values;
}

} // namespace

// Parse errors are not passed on: their text may quote the file, which holds secrets.
AdjustSettings AdjustSettings::FromText(std::string_view text) {
    AdjustSettings settings;
    const std::string prefix = "The Adjust settings file " + std::string(FileName);
    if (text.size() > MaxFileSize) {
        settings.problems.push_back(prefix + " is too large.");
        return settings;
    }
    const Json json = Engine::JsonReader::TryParse(text, nullptr, MaxFileSize).value_or(Json());
    if (!json.is_object()) {
        settings.problems.push_back(prefix + " is not a JSON object.");
        return settings;
    }
    AdjustSettings read;
    if (const auto found = json.find("appToken"); found != json.end()) {
        read.appToken = ConfigValues::AsString(*found);
        if (!read.appToken) {
            settings.problems.push_back(prefix + ": appToken must be a string.");
            return settings;
        }
    }
    std::optional<std::int64_t>* targets[5] = {&read.secretId, &read.info1, &read.info2, &read.info3, &read.info4};
    for (std::size_t i = 0; i < 5; ++i) {
        if (const auto found = json.find(SecretKeys[i]); found != json.end()) {
            *targets[i] = ConfigValues::AsInt64(*found);
            if (!*targets[i]) {
                settings.problems.push_back(prefix + ": " + SecretKeys[i] + " must be a 64-bit integer.");
                return settings;
            }
        }
    }
    if (const auto found = json.find("eventTokens"); found != json.end()) {
        auto tokens = AsTokens(*found);
        if (!tokens) {
            settings.problems.push_back(prefix + ": eventTokens must be an object of event names to texts.");
            return settings;
        }
        read.eventTokens = std::move(*tokens);
    }
    return read;
}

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
        const auto json = Engine::JsonReader::TryParse(*text);
        if (auto tokens = json ? AsTokens(*json) : std::nullopt) {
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
