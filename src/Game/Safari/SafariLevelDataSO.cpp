#include "Game/Safari/SafariLevelDataSO.h"

#include "Engine/Json/RecordFields.h"

namespace Kestrine {

void from_json(const nlohmann::json& json, SafariLevelDataSO& record) {
    Engine::ReadRecord(json, record);
}

void to_json(nlohmann::json& json, const SafariLevelDataSO& record) {
    json = Engine::WriteRecord(record);
}

} // namespace Kestrine
