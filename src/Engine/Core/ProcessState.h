#pragma once
// Process-wide state (statics and singletons) registers a reset here, so that every test can
// start from a fresh process state. Runtime::ResetForTests() calls ResetAll().

#include <functional>
#include <string>

namespace Engine {

class ProcessState {
public:
    /// Registers `reset` under `name`; a second registration under the same name replaces the
    /// first, so static initialisers may run it more than once. Resets run in reverse order of
    /// first registration (later layers first).
    static void Register(const std::string& name, std::function<void()> reset);
    static void ResetAll();
};

} // namespace Engine
