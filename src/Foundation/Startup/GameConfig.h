#pragma once
// The game's start-up configuration asset, authored at "Config/GameConfig" (content/Config/
// GameConfig.json). The start-up chain and the player data load the shared instance and hold on to
// it; remote configuration may override the fields listed by RemoteSettings() once it has started.
// A key absent from the asset keeps the default below; a key of the wrong type makes the whole
// asset read as missing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Foundation/RemoteConfig/RemoteSetting.h"
#include "Foundation/Startup/DataType.h"

namespace QuillmereGames {

class GameConfig {
public:
    static constexpr std::string_view ClassName = "GameConfig";
    /// The preference that keeps this installation's sampling draw.
    static constexpr std::string_view SendRatioRandomKey = "GameInitializationAnalyticsSendRatioRandom";

    /// Back-end of the player-data store.
    QuillmereGames::DataType DataType = QuillmereGames::DataType::PlayerPrefs;
    /// Whether the player-data store saves on every write.
    bool AutoSave = false;
    /// Carried by the asset; nothing reads it.
    bool DisableAutoLoadNextSceneOnDebug = false;
    /// Build index of the game scene.
    std::int32_t sceneId = 1;
    /// Whether the advertising-id test check runs.
    bool OpenDebugMenuOnTestDevices = false;
    /// Advertising ids of test devices.
    std::vector<std::string> TestDeviceIds;
    /// Whether the ad module's start-up holds the game scene back.
    bool IsLumaraInitializationEssential = true;
    /// Whether the notification module is skipped when offline.
    bool IsInternetRequiredForBelvin = false;
    /// Share of installations that send start-up analytics.
    double GameInitializationAnalyticsSendRatio = 1.0;
    /// This installation's sampling draw once read (never authored); below 0 until then.
    float _gameInitializationRandom = -1.0f;
    /// Names of the game's own start-up processes the chain waits for.
    std::vector<std::string> CustomProcesses;

    /// Whether this installation sends start-up analytics: the ratio is at least the installation's
    /// draw, a uniform number from 0 to 1 made once and kept in the preference SendRatioRandomKey
    /// (committed when it is made). Main thread.
    bool SendGameInitializationAnalytics();

    /// The fields remote configuration may override, in declaration order. A remote "gameSceneId"
    /// is taken only when it names a registered scene other than the start-up scene; otherwise the
    /// field keeps its value and an error is logged.
    static const RemoteFields<GameConfig>& RemoteSettings();
};

void from_json(const nlohmann::json& json, GameConfig& config);

} // namespace QuillmereGames
