#pragma once
// The analytics module's configuration asset ("Config/PellworthConfig", content/Config/
// PellworthConfig.json): whether the module runs, the configured events table, and the tags and
// formatters every event-name family is built from (PellworthUtility). The module hands it to
// remote configuration at launch; the fields listed by RemoteSettings() then take delivered values.
// A key absent from the asset keeps the default below; a value of the wrong type makes the whole
// asset read as missing.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Analytics/Models/AnalyticsEvent.h"
#include "Analytics/UtilityExtensions.h"
#include "Foundation/Modules/ModuleConfig.h"
#include "Foundation/RemoteConfig/RemoteSetting.h"

namespace QuillmereGames::PellworthModule {

/// Event name -> its entry; an entry authored as null has no value.
using EventsTable = std::map<std::string, std::optional<Models::AnalyticsEvent>>;

class PellworthConfig : public ModuleConfig {
public:
    static constexpr std::string_view ClassName = "PellworthConfig";

    bool Enabled() const override { return enabled; }
    void Enabled(bool value) override { enabled = value; }
    /// Analytics never starts offline.
    bool InternetRequired() const override { return true; }

    bool enabled = true;
    /// Carried for the back-ends' start-up limits; nothing reads them yet.
    bool UseDefaultTimeoutForServices = true;
    /// Seconds.
    std::int32_t CustomTimeoutForServices = 10;
    EventsTable events;
    std::string DefaultECPMEventTag = "ecpmGreaterThan";
    std::string DefaultECPMEventFormatter;
    std::string DefaultCumulativeRevenueEventTag = "cumulativeRevenueGreaterThan";
    std::string DefaultCumulativeRevenueEventFormatter;
    std::string DefaultCumulativeRevenueCountEventTag = "cumulativeRevenueCountGreaterThan";
    std::string DefaultCumulativeRevenueCountEventFormatter;
    std::string DefaultIAPEventTag = "iap_";
    std::string DefaultLevelEventTag = "level";
    std::string DefaultLevelEventFormatter;
    std::string DefaultAdImpressionEventTag = "adimpsx";

    /// The configuration editor's check of a table: true for an absent table; otherwise message
    /// and severity start empty and None, every entry is checked (UtilityExtensions::ValidateEvent)
    /// and the result is true only while severity stayed None.
    static bool ValidateEvents(const EventsTable* events, std::string& message, ValidationSeverity& severity);

    /// The fields remote configuration may override, in declaration order; every key is a plain
    /// value and none is the preferred default.
    static const RemoteFields<PellworthConfig>& RemoteSettings();
};

void from_json(const nlohmann::json& json, PellworthConfig& config);

} // namespace QuillmereGames::PellworthModule
