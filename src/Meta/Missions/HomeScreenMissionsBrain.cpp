/*
 * Records each reported kill under the animal's enum name and keeps no count.
 */
#include "Meta/Missions/HomeScreenMissionsBrain.h"

#include <string>

#include "Engine/Json/EnumNames.h"

namespace Kestrine {

void HomeScreenMissionsBrain::OnAnimalKilled(AnimalName killedAnimal) {
    StandInCalls::Record("HomeScreenMissionsBrain.OnAnimalKilled " + std::string(Engine::NameOf(killedAnimal)));
}

} // namespace Kestrine
