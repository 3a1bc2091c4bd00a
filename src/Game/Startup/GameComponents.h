#pragma once
// The readers of the game's components that level objects carry, so object trees can create them.
// Registered at launch, before the first scene's objects are set up.

#include <string_view>

namespace Kestrine {

class GameComponents {
public:
    static constexpr std::string_view LaunchEntryName = "GameComponents";

    /// Registers the readers (again, after a reset); the launch entry calls it.
    static void Register();
};

} // namespace Kestrine
