#pragma once
// The cross-promotion module's configuration asset ("Config/HeraldineConfig",
// content/Config/HeraldineConfig.json): whether the module runs, whether a card plays the packaged
// video while the promotion's own is still downloading, and the catalogue of promotions. The module
// hands it to remote configuration at launch; "crossPromoEnabled",
// "crossPromoUseLocalVideoWhileDownloading" (plain values) and "crossPromoData" (the whole
// catalogue as JSON) then override the fields. A remote catalogue that does not fit the records'
// types is refused and the one in use stays. A key absent from the asset keeps the default below;
// a value of the wrong type makes the whole asset read as missing.

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Engagement/Heraldine/CrossPromo.h"
#include "Foundation/Modules/ModuleConfig.h"
#include "Foundation/RemoteConfig/RemoteSetting.h"

namespace QuillmereGames::HeraldineModule {

class HeraldineConfig final : public ModuleConfig {
public:
    static constexpr std::string_view ClassName = "HeraldineConfig";

    bool Enabled() const override { return enabled; }
    void Enabled(bool value) override { enabled = value; }
    /// The images are downloaded at start-up.
    bool InternetRequired() const override { return true; }

    bool enabled = true;
    bool UseLocalVideoWhileDownloading = true;
    HeraldineModule::CrossPromoData CrossPromoData;

    /// The fields remote configuration may override, in declaration order; none is the preferred
    /// default of its key.
    static const RemoteFields<HeraldineConfig>& RemoteSettings();
};

/// Reads "AutoInitialize", "Enabled", "UseLocalVideoWhileDownloading" and "CrossPromoData".
void from_json(const nlohmann::json& json, HeraldineConfig& config);

} // namespace QuillmereGames::HeraldineModule
