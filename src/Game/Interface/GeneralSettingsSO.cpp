#include "Game/Interface/GeneralSettingsSO.h"

#include "Engine/Json/RecordFields.h"

namespace Kestrine {

void from_json(const nlohmann::json& json, GeneralSettingsSO& record) {
    Engine::ReadRecord(json, record);
}

void to_json(nlohmann::json& json, const GeneralSettingsSO& record) {
    json = Engine::WriteRecord(record);
}

} // namespace Kestrine
