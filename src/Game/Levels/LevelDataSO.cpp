/*
 * Converts level records to and from JSON through the shared record helpers and builds the address
 * of the level object a record names.
 */
#include "Game/Levels/LevelDataSO.h"

#include "Engine/Json/RecordFields.h"

namespace Kestrine {

void from_json(const nlohmann::json& json, LevelDataSO& record) {
    Engine::ReadRecord(json, record);
}

void to_json(nlohmann::json& json, const LevelDataSO& record) {
    json = Engine::WriteRecord(record);
}

} // namespace Kestrine

namespace Kestrine {

std::string LevelDataSO::LevelAddress() const {
    // The number is not padded: a LevelId of 12 gives "Level/Level 12".
    return "Level/Level " + std::to_string(LevelId);
}

} // namespace Kestrine
