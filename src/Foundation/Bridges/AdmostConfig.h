#pragma once
// The Admost bridge's configuration asset ("Config/AdmostConfig"): the application ids the Admost
// dashboard gives the game, and two start flags. An empty Android application id fails the
// bridge with InvalidConfig without calling the SDK.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace QuillmereGames {

struct AdmostConfig {
    static constexpr std::string_view ClassName = "AdmostConfig";

    std::string IosAppId;
    std::string AndroidAppId;
    bool IsHuaweiApp = false;
    bool IsApiHttps = true;
};

/// Reads "IosAppId", "AndroidAppId" (texts), "IsHuaweiApp" and "IsApiHttps" (booleans); a field
/// left out keeps its new-asset value. A field of the wrong kind throws, and the asset then reads
/// as missing.
void from_json(const nlohmann::json& json, AdmostConfig& config);

} // namespace QuillmereGames
