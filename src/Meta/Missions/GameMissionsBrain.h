#pragma once
// Stand-in for the daily, weekly and special mission service until the meta game is built: ready
// at once when initialized, every call recorded (see StandInCalls). Its issue replaces it in place.

#include <cstdint>
#include <string>
#include <string_view>

#include "Game/Animals/AnimalName.h"
#include "Game/Animals/OrganType.h"
#include "Meta/Missions/ReadyAtOnceStandIn.h"

namespace Kestrine {

class GameMissionsBrain : public ReadyAtOnceStandIn<GameMissionsBrain> {
public:
    static constexpr std::string_view ClassName = "GameMissionsBrain";

    static void StepUpMission(AnimalName animal, OrganType organ, std::int32_t stepCount);
    static void StepUpCustomMission(const std::string& missionName, std::int32_t stepCount);
};

} // namespace Kestrine
