#pragma once
// The forced-update module's configuration asset ("Config/WardellConfig",
// content/Config/WardellConfig.json): whether the module runs, the lowest version allowed to play
// (minimumVersion, two to four dotted numbers) and whether an older one is forced to update or
// only asked, the popup's template, the store pages of this app and whether the back key may skip
// the soft popup. The module hands it to remote configuration at launch; the fields listed by
// RemoteSettings() then take delivered values, and their asset values are offered as the keys'
// defaults. A key absent from the asset keeps the default below; a value of the wrong type makes
// the whole asset read as missing.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Foundation/Modules/ModuleConfig.h"
#include "Foundation/RemoteConfig/RemoteSetting.h"

namespace QuillmereGames::WardellModule {

class WardellConfig final : public ModuleConfig {
public:
    static constexpr std::string_view ClassName = "WardellConfig";
    /// Written on the module's logger when a remote minimumVersion is not a version: {0} is the
    /// remote value as JSON, {1} the minimum that stays.
    static constexpr std::string_view MinimumVersionRefusedLine =
        "Remote minimumVersion {0} is refused: it is not a version of two to four dotted numbers. Keeping \"{1}\".";

    bool Enabled() const override { return enabled; }
    void Enabled(bool value) override { enabled = value; }
    /// The minimum version comes from remote configuration.
    bool InternetRequired() const override { return true; }

    /// The popup template's prototype path.
    const std::string& PopupPrefab() const { return popupPrefab; }

    bool enabled = true;
    bool forceUpdate = false;
    std::string minimumVersion;
    std::string popupPrefab;
    std::string appStoreLink;
    std::string playStoreLink;
    bool _androidSystemBackButtonEnabled = true;

    /// The fields remote configuration may override, in declaration order; every key is a plain
    /// value and each is the preferred default of its key. A remote minimumVersion that does not
    /// parse as a version is refused with a warning and the configured one stays.
    static const RemoteFields<WardellConfig>& RemoteSettings();
};

/// Reads "AutoInitialize", "Enabled", "forceUpdate", "minimumVersion", "popupPrefab",
/// "appStoreLink", "playStoreLink" and "_androidSystemBackButtonEnabled".
void from_json(const nlohmann::json& json, WardellConfig& config);

} // namespace QuillmereGames::WardellModule
