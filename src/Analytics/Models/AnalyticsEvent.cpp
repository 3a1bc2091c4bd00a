/*
 * Reads one events-table entry from JSON and chooses its Adjust token for the running platform.
 * from_json stores both Adjust tokens and the override flag as they come; the choice is made in
 * adjustToken at each call, so one loaded table serves every platform.
 */
#include "Analytics/Models/AnalyticsEvent.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "Engine/Device/Device.h"
#include "Foundation/Modules/ConfigValues.h"

namespace QuillmereGames::PellworthModule::Models {

namespace {

constexpr std::string_view Owner = "AnalyticsEvent";

} // namespace

AnalyticsEvent::AnalyticsEvent(std::string token, std::string adjustToken, bool isConversionEvent,
                               std::int32_t conversionValue, bool overrideAdjustTokenForIos, std::string adjustTokenIOS)
    : token(std::move(token)), _adjustToken(std::move(adjustToken)),
      _overrideAdjustTokenForIOS(overrideAdjustTokenForIos), _adjustTokenIOS(std::move(adjustTokenIOS)),
      isConversionEvent(isConversionEvent), conversionValue(conversionValue) {}

const std::string& AnalyticsEvent::adjustToken() const {
    // The test is for "not Android", so a platform that is neither Android nor iOS also takes the
    // iOS token. With the override set, an empty _adjustTokenIOS is returned as it is, without
    // falling back to _adjustToken. The result refers to a member and must not outlive the event.
    if (_overrideAdjustTokenForIOS && Engine::Device::Platform() != Engine::RuntimePlatform::Android) {
        return _adjustTokenIOS;
    }
    return _adjustToken;
}

void from_json(const nlohmann::json& json, AnalyticsEvent& event) {
    using namespace ConfigValues;
    // Checked first, since the steps below look up keys by name.
    if (!json.is_object()) {
        WrongType(json, Owner, "an event entry must be an object");
    }
    ReadField(json, "token", event.token, AsString, Owner, "token must be a string");
    // The Adjust token was stored as "adjustToken" before; the current name wins when both exist.
    if (json.contains("_adjustToken")) {
        // Presence of the key decides, not its content: once "_adjustToken" exists, the former key
        // is not looked at.
        ReadField(json, "_adjustToken", event._adjustToken, AsString, Owner, "_adjustToken must be a string");
    } else {
        ReadField(json, "adjustToken", event._adjustToken, AsString, Owner, "adjustToken must be a string");
    }
    ReadField(json, "_overrideAdjustTokenForIOS", event._overrideAdjustTokenForIOS, AsBool, Owner,
              "_overrideAdjustTokenForIOS must be a boolean");
    ReadField(json, "_adjustTokenIOS", event._adjustTokenIOS, AsString, Owner, "_adjustTokenIOS must be a string");
    ReadField(json, "isConversionEvent", event.isConversionEvent, AsBool, Owner, "isConversionEvent must be a boolean");
    ReadField(json, "conversionValue", event.conversionValue, AsInt32, Owner,
              "conversionValue must be a 32-bit integer");
}

} // namespace QuillmereGames::PellworthModule::Models
