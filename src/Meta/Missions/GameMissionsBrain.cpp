#include "Meta/Missions/GameMissionsBrain.h"

namespace Kestrine {

void GameMissionsBrain::StepUpCustomMission(const std::string& missionName, std::int32_t stepCount) {
    StandInCalls::Record("GameMissionsBrain.StepUpCustomMission " + missionName + " " + std::to_string(stepCount));
}

} // namespace Kestrine
