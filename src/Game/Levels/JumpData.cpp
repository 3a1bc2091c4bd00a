/*
 * Converts jump records to and from JSON through the shared record helpers, leaving the member
 * list to JumpData::Fields.
 */
#include "Game/Levels/JumpData.h"

#include "Engine/Json/RecordFields.h"

namespace Kestrine {

void from_json(const nlohmann::json& json, JumpData& record) {
    Engine::ReadRecord(json, record);
}

void to_json(nlohmann::json& json, const JumpData& record) {
    json = Engine::WriteRecord(record);
}

} // namespace Kestrine
