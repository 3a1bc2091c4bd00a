/*
 * Both JSON conversions only forward to the engine's record helpers; no field is named or checked
 * here.
 */
#include "Game/Shot/BreathingSettings.h"

#include "Engine/Json/RecordFields.h"

namespace Kestrine {

void from_json(const nlohmann::json& json, BreathingSettings& record) {
    Engine::ReadRecord(json, record);
}

void to_json(nlohmann::json& json, const BreathingSettings& record) {
    json = Engine::WriteRecord(record);
}

} // namespace Kestrine
