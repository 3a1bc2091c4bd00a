/*
 * Turns each mission step into one line of text for StandInCalls and keeps no progress. Animals
 * and organs are written by their enum names, and counts go in unchecked.
 */
#include "Meta/Missions/GameMissionsBrain.h"

#include "Engine/Json/EnumNames.h"

namespace Kestrine {

void GameMissionsBrain::StepUpMission(AnimalName animal, OrganType organ, std::int32_t stepCount) {
    StandInCalls::Record("GameMissionsBrain.StepUpMission " + std::string(Engine::NameOf(animal)) + " " +
                         std::string(Engine::NameOf(organ)) + " " + std::to_string(stepCount));
}

void GameMissionsBrain::StepUpCustomMission(const std::string& missionName, std::int32_t stepCount) {
    StandInCalls::Record("GameMissionsBrain.StepUpCustomMission " + missionName + " " + std::to_string(stepCount));
}

} // namespace Kestrine
