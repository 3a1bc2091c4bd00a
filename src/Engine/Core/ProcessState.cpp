/*
 * Keeps one process-wide list of named reset callbacks behind a mutex, and runs them from a copy
 * of that list.
 */
#include "Engine/Core/ProcessState.h"

#include <mutex>
#include <utility>
#include <vector>

namespace Engine {

namespace {

struct Entry {
    std::string name;
    std::function<void()> reset;
};

// Built on first use, so Register works from static initialisers in whatever order they run.
std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

} // namespace

void ProcessState::Register(const std::string& name, std::function<void()> reset) {
    std::lock_guard lock(Mutex());
    for (auto& entry : Entries()) {
        if (entry.name == name) {
            entry.reset = std::move(reset);
            return;
        }
    }
    Entries().push_back({name, std::move(reset)});
}

void ProcessState::ResetAll() {
    // Callbacks run from the copy with the lock released; one that called Register would otherwise
    // deadlock.
    std::vector<Entry> copy;
    {
        std::lock_guard lock(Mutex());
        copy = Entries();
    }
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) {
        if (it->reset) {
            it->reset();
        }
    }
}

} // namespace Engine
