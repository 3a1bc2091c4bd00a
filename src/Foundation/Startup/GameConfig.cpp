#include "Foundation/Startup/GameConfig.h"

#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Core/Random.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Startup/BuildScenes.h"

namespace QuillmereGames {

namespace {

using Json = nlohmann::json;

[[noreturn]] void WrongType(const Json& value, const char* what) {
    throw Json::type_error::create(302, std::string("GameConfig: ") + what, &value);
}

std::optional<bool> AsBool(const Json& value) {
    return value.is_boolean() ? std::optional<bool>(value.get<bool>()) : std::nullopt;
}

// Strict: a fractional or out-of-range number is not a 32-bit integer.
std::optional<std::int32_t> AsInt32(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return static_cast<std::int32_t>(number);
        }
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(number);
        }
    }
    return std::nullopt;
}

std::optional<double> AsDouble(const Json& value) {
    return value.is_number() ? std::optional<double>(value.get<double>()) : std::nullopt;
}

// A list of strings; null reads as an empty list.
std::optional<std::vector<std::string>> AsStrings(const Json& value) {
    std::vector<std::string> list;
    if (value.is_null()) {
        return list;
    }
    if (!value.is_array()) {
        return std::nullopt;
    }
    list.reserve(value.size());
    for (const auto& item : value) {
        if (!item.is_string()) {
            return std::nullopt;
        }
        list.push_back(item.get<std::string>());
    }
    return list;
}

// The number or the name of the enumerator.
std::optional<DataType> AsDataType(const Json& value) {
    if (value.is_string()) {
        return Utilities::ParseEnum<DataType>(value.get<std::string>());
    }
    if (const auto number = AsInt32(value)) {
        for (const auto& entry : EnumNameTable(DataType{})) {
            if (static_cast<std::int32_t>(entry.value) == *number) {
                return entry.value;
            }
        }
    }
    return std::nullopt;
}

template <class T, class Reader>
void ReadField(const Json& json, const char* key, T& field, Reader reader, const char* what) {
    const auto found = json.find(key);
    if (found == json.end()) {
        return;
    }
    auto value = reader(*found);
    if (!value) {
        WrongType(*found, what);
    }
    field = std::move(*value);
}

std::shared_ptr<Logging::ILog> Logger() {
    return Logging::LogManager::GetLogger(GameConfig::ClassName);
}

template <class T, class Reader>
RemoteField<GameConfig> Field(std::string_view fieldName, std::string key, Parser parser, T GameConfig::*member,
                              Reader reader) {
    return RemoteField<GameConfig>{
        fieldName,
        RemoteSetting{std::move(key), false, parser},
        [member](const GameConfig& config) { return Json(config.*member); },
        [member, reader](GameConfig& config, const Json& value) {
            auto read = reader(value);
            if (!read) {
                return false;
            }
            config.*member = std::move(*read);
            return true;
        },
    };
}

} // namespace

bool GameConfig::SendGameInitializationAnalytics() {
    if (_gameInitializationRandom < 0.0f) {
        float draw = 0.0f;
        if (Engine::Preferences::HasKey(SendRatioRandomKey)) {
            draw = Engine::Preferences::GetFloat(SendRatioRandomKey);
        } else {
            draw = Engine::Random::Value();
            Engine::Preferences::SetFloat(SendRatioRandomKey, draw);
        }
        _gameInitializationRandom = draw;
    }
    return GameInitializationAnalyticsSendRatio >= static_cast<double>(_gameInitializationRandom);
}

const RemoteFields<GameConfig>& GameConfig::RemoteSettings() {
    static const RemoteFields<GameConfig> fields = [] {
        RemoteFields<GameConfig> list;
        auto sceneIdField = Field("sceneId", "gameSceneId", Parser::None, &GameConfig::sceneId, AsInt32);
        sceneIdField.write = [](GameConfig& config, const Json& value) {
            const auto sceneId = AsInt32(value);
            if (!sceneId) {
                return false;
            }
            if (!BuildScenes::IsGameScene(*sceneId)) {
                Logger()->ErrorFormat("Remote gameSceneId {0} does not name a game scene; keeping scene {1}.", *sceneId,
                                      config.sceneId);
                return false;
            }
            config.sceneId = *sceneId;
            return true;
        };
        list.push_back(std::move(sceneIdField));
        list.push_back(Field("OpenDebugMenuOnTestDevices", "openDebugMenuOnTestDevices", Parser::None,
                             &GameConfig::OpenDebugMenuOnTestDevices, AsBool));
        list.push_back(
            Field("TestDeviceIds", "gameTestDeviceIds", Parser::JSON, &GameConfig::TestDeviceIds, AsStrings));
        list.push_back(Field("IsLumaraInitializationEssential", "IsLumaraInitializationEssential", Parser::None,
                             &GameConfig::IsLumaraInitializationEssential, AsBool));
        list.push_back(Field("IsInternetRequiredForBelvin", "IsInternetRequiredForBelvin", Parser::None,
                             &GameConfig::IsInternetRequiredForBelvin, AsBool));
        list.push_back(Field("GameInitializationAnalyticsSendRatio", "GameInitializationAnalyticsSendRatio",
                             Parser::None, &GameConfig::GameInitializationAnalyticsSendRatio, AsDouble));
        return list;
    }();
    return fields;
}

void from_json(const nlohmann::json& json, GameConfig& config) {
    if (!json.is_object()) {
        WrongType(json, "the asset must be an object");
    }
    ReadField(json, "DataType", config.DataType, AsDataType, "DataType must be PlayerPrefs or PersistentData");
    ReadField(json, "AutoSave", config.AutoSave, AsBool, "AutoSave must be a boolean");
    ReadField(json, "DisableAutoLoadNextSceneOnDebug", config.DisableAutoLoadNextSceneOnDebug, AsBool,
              "DisableAutoLoadNextSceneOnDebug must be a boolean");
    ReadField(json, "sceneId", config.sceneId, AsInt32, "sceneId must be a 32-bit integer");
    ReadField(json, "OpenDebugMenuOnTestDevices", config.OpenDebugMenuOnTestDevices, AsBool,
              "OpenDebugMenuOnTestDevices must be a boolean");
    ReadField(json, "TestDeviceIds", config.TestDeviceIds, AsStrings, "TestDeviceIds must be a list of strings");
    ReadField(json, "IsLumaraInitializationEssential", config.IsLumaraInitializationEssential, AsBool,
              "IsLumaraInitializationEssential must be a boolean");
    ReadField(json, "IsInternetRequiredForBelvin", config.IsInternetRequiredForBelvin, AsBool,
              "IsInternetRequiredForBelvin must be a boolean");
    ReadField(json, "GameInitializationAnalyticsSendRatio", config.GameInitializationAnalyticsSendRatio, AsDouble,
              "GameInitializationAnalyticsSendRatio must be a number");
    ReadField(json, "CustomProcesses", config.CustomProcesses, AsStrings, "CustomProcesses must be a list of strings");
}

} // namespace QuillmereGames
