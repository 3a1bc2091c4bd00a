/*
 * Converts the label record to and from JSON by handing it to the engine's field-driven record
 * helpers.
 */
#include "Game/Interface/FatalShootPanelData.h"

#include "Engine/Json/RecordFields.h"

namespace Kestrine {

void from_json(const nlohmann::json& json, FatalShootPanelData& record) {
    Engine::ReadRecord(json, record);
}

void to_json(nlohmann::json& json, const FatalShootPanelData& record) {
    json = Engine::WriteRecord(record);
}

} // namespace Kestrine
