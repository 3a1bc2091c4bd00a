#pragma once
// The rating module's configuration asset ("Config/ArbelConfig", content/Config/ArbelConfig.json):
// whether the module runs, whether a request first shows the game's own prompt (the biased
// request; only the Android flag is read in this build), the prompt's template and the fewest
// stars that count as a wish to rate. The module hands it to remote configuration at launch; the
// fields listed by RemoteSettings() then take delivered values. A key absent from the asset keeps
// the default below; a value of the wrong type makes the whole asset read as missing.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Foundation/Modules/ModuleConfig.h"
#include "Foundation/RemoteConfig/RemoteSetting.h"

namespace QuillmereGames::ArbelModule {

class ArbelConfig final : public ModuleConfig {
public:
    static constexpr std::string_view ClassName = "ArbelConfig";

    bool Enabled() const override { return enabled; }
    void Enabled(bool value) override { enabled = value; }
    /// The store's review flow needs the network.
    bool InternetRequired() const override { return true; }

    /// The biased request on this platform (the Android flag).
    bool UseBiasedRequest() const { return UseBiasedRequestAndroid; }
    /// The prompt template's prototype path.
    const std::string& PromptPrefab() const { return promptPrefab; }

    bool enabled = true;
    std::string promptPrefab;
    bool UseBiasedRequestIos = false;
    bool UseBiasedRequestAndroid = false;
    std::int32_t MinimumStarsRequired = 4;

    /// The fields remote configuration may override, in declaration order; every key is a plain
    /// value and none is the preferred default.
    static const RemoteFields<ArbelConfig>& RemoteSettings();
};

/// Reads "AutoInitialize", "Enabled", "promptPrefab", "UseBiasedRequestIos",
/// "UseBiasedRequestAndroid" and "MinimumStarsRequired".
void from_json(const nlohmann::json& json, ArbelConfig& config);

} // namespace QuillmereGames::ArbelModule
