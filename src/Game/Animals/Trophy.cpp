/*
 * Gives nlohmann::json its conversions for Trophy, leaving the work to the engine's shared record
 * helpers.
 */
#include "Game/Animals/Trophy.h"

#include "Engine/Json/RecordFields.h"

namespace Kestrine {

void from_json(const nlohmann::json& json, Trophy& record) {
    Engine::ReadRecord(json, record);
}

void to_json(nlohmann::json& json, const Trophy& record) {
    json = Engine::WriteRecord(record);
}

} // namespace Kestrine
