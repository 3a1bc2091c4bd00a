#pragma once
// The physics layers the hunt names: animals' colliders, traps, the ground, and the organ triggers
// inside animals. They are named at launch, before the first scene's objects are set up, so object
// trees can place their objects on them by name.

#include <string_view>

namespace Kestrine {

class GameLayers {
public:
    static constexpr std::string_view LaunchEntryName = "GameLayers";

    static constexpr int Animal = 8;
    static constexpr int Trap = 9;
    static constexpr int Terrain = 10;
    static constexpr int Organ = 11;

    /// Names the four layers (again, after a reset); the launch entry calls it.
    static void Register();
};

} // namespace Kestrine
