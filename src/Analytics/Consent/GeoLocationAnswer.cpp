/*
 * Parses the body, converts it to the record the method calls for and derives the area, turning a
 * standard exception into an error text.
 */
#include "Analytics/Consent/GeoLocationAnswer.h"

#include <nlohmann/json.hpp>

#include "Engine/Json/JsonReader.h"

namespace QuillmereGames::DataUsageConsentModule {

GeoLocationAnswer ReadGeoLocationAnswer(GeoLocationDetectionURL method, std::string_view body) {
    GeoLocationAnswer answer;
    try {
        const auto json = Engine::JsonReader::Parse(body);
        if (method == GeoLocationDetectionURL::Unity) {
            answer.unityInfo = json.get<UnityGDPRInfo>();
            answer.area = ToArea(*answer.unityInfo);
        } else {
            answer.eeaInfo = json.get<EEAInfo>();
            answer.area = ToArea(*answer.eeaInfo);
        }
    } catch (const std::exception& error) {
        // Discards whatever was set before the throw, so a failed answer carries its message
        // without an area or record.
        answer = GeoLocationAnswer{};
        answer.error = error.what();
    }
    return answer;
}

} // namespace QuillmereGames::DataUsageConsentModule
