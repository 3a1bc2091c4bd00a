/*
 * Fills the game configuration from its JSON asset, lists the fields that remote settings may
 * overwrite, and decides whether this installation sends its start-up analytics. from_json reads
 * the asset field by field, while RemoteSettings pairs remote keys with members of GameConfig;
 * both rely on the same readers, such as AsInt32 and AsBool. SendGameInitializationAnalytics
 * compares a stored random draw with a ratio that either source can set.
 */
#include "Foundation/Startup/GameConfig.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Core/Random.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/ConfigValues.h"
#include "Foundation/Startup/BuildScenes.h"

namespace QuillmereGames {

namespace {

using Json = nlohmann::json;
using ConfigValues::AsBool;
using ConfigValues::AsDouble;
using ConfigValues::AsInt32;
using ConfigValues::AsStrings;

// Adds the class name to the error. As the function is marked noreturn, the call inside must throw
// or otherwise not come back.
[[noreturn]] void WrongType(const Json& value, const char* what) {
    ConfigValues::WrongType(value, GameConfig::ClassName, what);
}

// The number or the name of the enumerator.
std::optional<DataType> AsDataType(const Json& value) {
    if (value.is_string()) {
        return Utilities::ParseEnum<DataType>(value.get<std::string>());
    }
    if (const auto number = AsInt32(value)) {
        // A number is accepted only if the name table has it: 1 gives PersistentData, while 2
        // matches no entry and yields nothing, so no value outside the enumeration gets into the
        // configuration.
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
    ConfigValues::ReadField(json, key, field, reader, GameConfig::ClassName, what);
}

std::shared_ptr<Logging::ILog> Logger() {
    return Logging::LogManager::GetLogger(GameConfig::ClassName);
}

// Takes a pointer to member, not a reference, so the entry is tied to no particular object; the
// configuration to change is passed in when the entry is written.
template <class T, class Reader>
RemoteField<GameConfig> Field(std::string_view fieldName, std::string key, Parser parser, T GameConfig::*member,
                              Reader reader) {
    return MakeRemoteField(fieldName, std::move(key), parser, member, reader);
}

} // namespace

bool GameConfig::SendGameInitializationAnalytics() {
    // A negative member means that no draw has been fetched yet. Once a draw of 0 or more is
    // cached, later calls leave the preference store alone.
    if (_gameInitializationRandom < 0.0f) {
        float draw = 0.0f;
        if (Engine::Preferences::HasKey(SendRatioRandomKey)) {
            // Reusing the stored draw gives an installation the same answer in every run as long
            // as the ratio stays the same.
            draw = Engine::Preferences::GetFloat(SendRatioRandomKey);
        } else {
            draw = Engine::Random::Value();
            // One draw per installation: committed at once, so a run that ends before any save
            // cannot lead to a second draw.
            Engine::Preferences::SetFloat(SendRatioRandomKey, draw);
            Engine::Preferences::Save();
        }
        _gameInitializationRandom = draw;
    }
    // With a ratio of 0.25 a draw of 0.1 sends and one of 0.6 does not; a draw equal to the ratio
    // sends. Since the draw is fixed, raising the ratio adds installations and keeps those already
    // sending.
    return GameInitializationAnalyticsSendRatio >= static_cast<double>(_gameInitializationRandom);
}

const RemoteFields<GameConfig>& GameConfig::RemoteSettings() {
    // Built on the first call and shared afterwards, so the returned reference stays valid for
    // callers to keep.
    static const RemoteFields<GameConfig> fields = [] {
        RemoteFields<GameConfig> list;
        // The remote key differs from the field name here: the asset says sceneId, remote settings
        // say gameSceneId.
        auto sceneIdField = Field("sceneId", "gameSceneId", Parser::None, &GameConfig::sceneId, AsInt32);
        // Replaces the entry's writer, because the index must name a usable scene as well as be an
        // integer. Returning false means that config was left untouched.
        sceneIdField.write = [](GameConfig& config, const Json& value) {
            const auto sceneId = AsInt32(value);
            if (!sceneId) {
                return false;
            }
            // Refuses index 0, the start-up scene, and any index not registered.
            // BuildScenes::Register must therefore have run before a remote value is written, or
            // even a correct index is turned down.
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
        // The one entry that uses Parser::JSON: its value is a list of strings, where the others
        // are single booleans or numbers.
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
    // Checked first, since the reads below look up keys and need an object; WrongType does not
    // return.
    if (!json.is_object()) {
        WrongType(json, "the asset must be an object");
    }
    // DataType, AutoSave, DisableAutoLoadNextSceneOnDebug and CustomProcesses have no entry in
    // RemoteSettings, so that table cannot change what the asset gives them.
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
