#include "Game/Animals/AnimalDataSO.h"

#include "Engine/Json/RecordFields.h"

namespace Kestrine {

void from_json(const nlohmann::json& json, AnimalDataSO& record) {
    Engine::ReadRecord(json, record);
}

void to_json(nlohmann::json& json, const AnimalDataSO& record) {
    json = Engine::WriteRecord(record);
}

} // namespace Kestrine
