/*
 * A static initialiser queues Register for launch; it binds layer numbers 8 to 11 to fixed names,
 * and calling it again repeats the same four pairs.
 */
#include "Game/Startup/GameLayers.h"

#include <string>

#include "Engine/Core/Launch.h"
#include "Engine/Core/Layers.h"

namespace Kestrine {

namespace {

[[maybe_unused]] const bool launchEntry = Engine::Launch::Register(
    Engine::LaunchPhase::BeforeSceneLoad, std::string(GameLayers::LaunchEntryName), [] { GameLayers::Register(); });

} // namespace

void GameLayers::Register() {
    Engine::Layers::Register(Animal, "Animal");
    Engine::Layers::Register(Trap, "Trap");
    Engine::Layers::Register(Terrain, "Terrain");
    Engine::Layers::Register(Organ, "Organ");
}

} // namespace Kestrine
