#pragma once
// The one process-wide instance of a type, created on first use: exactly one even when several
// threads ask at the same time, the same object for every later request. The instance is
// registered with the process-state reset, so that every test starts without it (a reset
// destroys it; references to it must not be kept across a reset).

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "Engine/Core/ProcessState.h"
#include "Foundation/Modules/TypeName.h"

namespace QuillmereGames::Utilities {

template <class T>
class LazyInstance {
public:
    /// The instance, made by `make` (returning std::unique_ptr<T>) on first use.
    template <class Make>
    static T& Get(Make&& make) {
        auto& slot = Slot();
        if (T* existing = slot.instance.load(std::memory_order_acquire)) {
            return *existing;
        }
        std::lock_guard lock(slot.mutex);
        if (T* existing = slot.instance.load(std::memory_order_relaxed)) {
            return *existing;
        }
        if (slot.creating) {
            // Only the creating thread can get here while holding the lock: T's constructor asked
            // for its own instance.
            throw std::logic_error(TypeName<T>() + " asked for its own instance while it was being created.");
        }
        slot.creating = true;
        std::unique_ptr<T> created;
        try {
            created = make();
        } catch (...) {
            slot.creating = false;
            throw;
        }
        slot.creating = false;
        if (!created) {
            throw std::logic_error("No instance of " + TypeName<T>() + " could be made.");
        }
        slot.owned = std::move(created);
        slot.instance.store(slot.owned.get(), std::memory_order_release);
        return *slot.owned;
    }

    /// The instance when it exists, else null; creates nothing.
    static T* Peek() { return Slot().instance.load(std::memory_order_acquire); }

    /// Destroys the instance (outside the lock, so its destructor may use other instances).
    static void Reset() {
        auto& slot = Slot();
        std::unique_ptr<T> gone;
        {
            std::lock_guard lock(slot.mutex);
            slot.instance.store(nullptr, std::memory_order_release);
            gone = std::move(slot.owned);
        }
    }

private:
    struct State {
        // recursive, so that a constructor asking for its own instance gets an error, not a hang.
        std::recursive_mutex mutex;
        std::atomic<T*> instance{nullptr};
        std::unique_ptr<T> owned;
        bool creating = false;
    };

    static State& Slot() {
        // Never destroyed: an instance's destructor may use other process-wide state, which static
        // destruction at exit may already have torn down. Tests tear instances down by Reset.
        static State& state = *new State;
        static const bool registered = [] {
            Engine::ProcessState::Register(std::string("Instance of ") + typeid(T).name(), [] { Reset(); });
            return true;
        }();
        (void)registered;
        return state;
    }
};

} // namespace QuillmereGames::Utilities
