#pragma once
// Static functions the runtime runs once at launch (Runtime::Boot): the BeforeSceneLoad entries
// before the first scene's objects are set up, the AfterSceneLoad entries right after. Within a
// phase entries run by `order`, then in registration order. Registration is safe from static
// initialisers (the registry is built on first use); note that a static library only links an
// object file something refers to, so keep such a registration in a file the program uses.
// Each entry runs once per process; the test reset re-arms them.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LaunchPhase { BeforeSceneLoad, AfterSceneLoad };

class Launch {
public:
    /// Registers `entry` under `name`; a second registration under the same name replaces the
    /// first one's phase, order and function and keeps its place. Returns true, so it can
    /// initialise a static.
    static bool Register(LaunchPhase phase, std::string name, std::function<void()> entry, int order = 0);
    static bool Unregister(std::string_view name);
    static bool IsRegistered(std::string_view name);
    /// True once the entry has run (since the last re-arm).
    static bool HasRun(std::string_view name);
    /// Names of a phase in the order they run.
    static std::vector<std::string> Names(LaunchPhase phase);

    /// Runs every entry of `phase` that has not run yet; an exception ends that entry only. Entries
    /// registered for the phase while it runs are run too (bounded).
    static void Run(LaunchPhase phase);
    /// Lets every entry run again (the test reset).
    static void Rearm();

    /// A mark in the registration sequence; RemoveSince drops everything registered after it (the
    /// test fixture uses the pair so a test's own entries do not outlive it).
    static std::size_t Mark();
    static void RemoveSince(std::size_t mark);
};

} // namespace Engine
