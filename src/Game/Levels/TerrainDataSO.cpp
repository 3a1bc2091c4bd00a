/*
 * Converts a terrain record to and from JSON by handing both directions to the engine's record
 * helpers.
 */
#include "Game/Levels/TerrainDataSO.h"

#include "Engine/Json/RecordFields.h"

namespace Kestrine {

void from_json(const nlohmann::json& json, TerrainDataSO& record) {
    Engine::ReadRecord(json, record);
}

void to_json(nlohmann::json& json, const TerrainDataSO& record) {
    json = Engine::WriteRecord(record);
}

} // namespace Kestrine
