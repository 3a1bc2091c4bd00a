/*
 * Turns one difficulty category into JSON and back through the engine's record helpers, adding no
 * format rules here.
 */
#include "Game/Shot/PlayerSuccessRateClass.h"

#include "Engine/Json/RecordFields.h"

namespace Kestrine {

void from_json(const nlohmann::json& json, PlayerSuccessRateClass& record) {
    Engine::ReadRecord(json, record);
}

void to_json(nlohmann::json& json, const PlayerSuccessRateClass& record) {
    json = Engine::WriteRecord(record);
}

} // namespace Kestrine
