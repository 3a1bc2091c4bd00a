#pragma once
// One entry of the configured events table: the token every back-end but Adjust sends for the
// event, the Adjust tokens (one for Android, optionally another for the other platforms) and the
// conversion marks. An asset entry reads "token", "_adjustToken" (or its former name
// "adjustToken"), "_overrideAdjustTokenForIOS", "_adjustTokenIOS", "isConversionEvent" and
// "conversionValue"; an absent key keeps the default, a value of the wrong type makes the whole
// asset read as missing.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace QuillmereGames::PellworthModule::Models {

class AnalyticsEvent {
public:
    AnalyticsEvent() = default;
    AnalyticsEvent(std::string token, std::string adjustToken, bool isConversionEvent, std::int32_t conversionValue,
                   bool overrideAdjustTokenForIos, std::string adjustTokenIOS);

    /// The Adjust token for the running platform: _adjustTokenIOS when the override is set and the
    /// platform is not Android, else _adjustToken.
    const std::string& adjustToken() const;

    std::string token;
    std::string _adjustToken;
    bool _overrideAdjustTokenForIOS = false;
    std::string _adjustTokenIOS;
    bool isConversionEvent = false;
    std::int32_t conversionValue = 0;

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

void from_json(const nlohmann::json& json, AnalyticsEvent& event);

} // namespace QuillmereGames::PellworthModule::Models
