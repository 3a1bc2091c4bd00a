#pragma once
// The notification module's configuration asset ("Config/BelvinConfig"): whether the module runs and
// the daily delivery window, as hours of the day (7 means 07:00, 22.5 means 22:30). Remote
// configuration may override all three (RemoteSettings). The module never needs the internet. A key
// absent from the asset keeps the default below; a value of the wrong type makes the whole asset
// read as missing.

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Foundation/Modules/ModuleConfig.h"
#include "Foundation/RemoteConfig/RemoteSetting.h"

namespace QuillmereGames::BelvinModule {

class BelvinConfig final : public ModuleConfig {
public:
    static constexpr std::string_view ClassName = "BelvinConfig";

    bool Enabled() const override { return enabled; }
    void Enabled(bool value) override { enabled = value; }
    bool InternetRequired() const override { return false; }

    bool enabled = true;
    /// The first hour of the day a notification may be delivered at (inclusive).
    float timeRangeStart = 7.0f;
    /// The last hour of the day a notification may be delivered at (inclusive).
    float timeRangeEnd = 22.0f;

    /// "notificationsEnabled", "notificationTimeRangeStart", "notificationTimeRangeEnd": plain
    /// values, each the preferred default of its key. An hour must be a finite number.
    static const RemoteFields<BelvinConfig>& RemoteSettings();
};

void from_json(const nlohmann::json& json, BelvinConfig& config);

} // namespace QuillmereGames::BelvinModule
