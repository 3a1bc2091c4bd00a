#pragma once
// Which geo service the consent module asks where the player is. The hosts are settings of the
// configuration (DataUsageConsentConfig); the paths belong to the services.

#include <array>
#include <string_view>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::DataUsageConsentModule {

enum class GeoLocationDetectionURL : int {
    /// An ad service's publisher-vendor configuration; answers with an EEAInfo.
    Google = 0,
    /// The engine vendor's privacy service; answers with a UnityGDPRInfo.
    Unity = 1,
};

constexpr auto EnumNameTable(GeoLocationDetectionURL) {
    return std::to_array<Utilities::EnumEntry<GeoLocationDetectionURL>>(
        {{GeoLocationDetectionURL::Google, "Google"}, {GeoLocationDetectionURL::Unity, "Unity"}});
}

/// The path of the method's endpoint; every value but Unity is asked as Google is.
constexpr std::string_view GeoLocationDetectionPath(GeoLocationDetectionURL method) {
    return method == GeoLocationDetectionURL::Unity ? "api/v1/user-lookup" : "getconfig/pubvendors";
}

} // namespace QuillmereGames::DataUsageConsentModule
