#pragma once
// Stand-in for the home-screen missions until the meta game is built: ready at once when
// initialized, every call recorded (see StandInCalls). Its issue replaces it in place.

#include <string_view>

#include "Game/Animals/AnimalName.h"
#include "Meta/Missions/ReadyAtOnceStandIn.h"

namespace Kestrine {

class HomeScreenMissionsBrain : public ReadyAtOnceStandIn<HomeScreenMissionsBrain> {
public:
    static constexpr std::string_view ClassName = "HomeScreenMissionsBrain";

    static void OnAnimalKilled(AnimalName killedAnimal);
};

} // namespace Kestrine
