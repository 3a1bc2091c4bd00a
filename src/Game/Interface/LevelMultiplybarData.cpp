/*
 * Converts one bar table entry to and from JSON with the shared record helpers, found by
 * argument-dependent lookup.
 */
#include "Game/Interface/LevelMultiplybarData.h"

#include "Engine/Json/RecordFields.h"

namespace Kestrine {

void from_json(const nlohmann::json& json, LevelMultiplybarData& record) {
    Engine::ReadRecord(json, record);
}

void to_json(nlohmann::json& json, const LevelMultiplybarData& record) {
    json = Engine::WriteRecord(record);
}

} // namespace Kestrine
