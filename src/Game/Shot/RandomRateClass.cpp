/*
 * Reads and writes one weighted choice as JSON, leaving the field walk to the engine's record
 * helpers.
 */
#include "Game/Shot/RandomRateClass.h"

#include "Engine/Json/RecordFields.h"

namespace Kestrine {

void from_json(const nlohmann::json& json, RandomRateClass& record) {
    Engine::ReadRecord(json, record);
}

void to_json(nlohmann::json& json, const RandomRateClass& record) {
    json = Engine::WriteRecord(record);
}

} // namespace Kestrine
