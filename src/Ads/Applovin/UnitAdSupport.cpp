/*
 * Holds small helpers for the ad objects: one cleans ad unit ids, the other two gather device
 * facts and turn them into JSON text.
 */
#include "Ads/Applovin/UnitAdSupport.h"

#include <nlohmann/json.hpp>

#include "Engine/Device/Device.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

std::string Trimmed(std::string_view text) {
    constexpr std::string_view WhiteSpace = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(WhiteSpace);
    // Empty or all-blank text ends here, so the search from the back below is sure to find a
    // character.
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(WhiteSpace);
    // For " ab " first is 1 and last is 2, giving a length of 2.
    return std::string(text.substr(first, last - first + 1));
}

ExtraParameterList DeviceExtraParameters() {
    return {{"app_version", Engine::Device::Version()},
            {"device_model", Engine::Device::Model()},
            {"os_version", Engine::Device::OperatingSystem()}};
}

std::string CustomDataJson(const ExtraParameterList& parameters) {
    // The ordered type keeps insertion order; the plain json type would sort the keys.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        // A repeated key keeps its first position and takes the last value.
        object[key] = value;
    }
    // Invalid UTF-8 from a device text is replaced rather than thrown: the show must go on.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin
