/*
 * nlohmann json finds these two overloads by argument lookup; both pass the work to Engine's
 * record functions.
 */
#include "Game/Audio/AudioData.h"

#include "Engine/Json/RecordFields.h"

namespace Kestrine {

void from_json(const nlohmann::json& json, AudioData& record) {
    Engine::ReadRecord(json, record);
}

void to_json(nlohmann::json& json, const AudioData& record) {
    json = Engine::WriteRecord(record);
}

} // namespace Kestrine
