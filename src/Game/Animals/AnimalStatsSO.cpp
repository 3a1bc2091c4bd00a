/*
 * Converts the species tuning to and from JSON through the engine's shared record reader and
 * writer.
 */
#include "Game/Animals/AnimalStatsSO.h"

#include "Engine/Json/RecordFields.h"

namespace Kestrine {

void from_json(const nlohmann::json& json, AnimalStatsSO& record) {
    Engine::ReadRecord(json, record);
}

void to_json(nlohmann::json& json, const AnimalStatsSO& record) {
    json = Engine::WriteRecord(record);
}

} // namespace Kestrine
