#pragma once
// Where the system finds one vendor SDK: the installed one, or a fresh `Default` (the simulated
// SDK with its defaults) when none is installed; a build for a real phone installs the vendor's
// library here. The slot is emptied by the process-state reset, so every test starts with a
// fresh default. Thread-safe.

#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <utility>

#include "Engine/Core/ProcessState.h"

namespace Platform::Simulation {

template <class Interface, class Default>
class SdkSlot {
public:
    /// Never null.
    static std::shared_ptr<Interface> Current() {
        auto& slot = Slot();
        std::lock_guard lock(slot.mutex);
        if (!slot.sdk) {
            slot.sdk = std::make_shared<Default>();
        }
        return slot.sdk;
    }
    /// Null puts a fresh default back at the next Current.
    static void Set(std::shared_ptr<Interface> sdk) {
        std::shared_ptr<Interface> gone;
        auto& slot = Slot();
        std::lock_guard lock(slot.mutex);
        gone = std::exchange(slot.sdk, std::move(sdk));
    }

private:
    struct State {
        std::mutex mutex;
        std::shared_ptr<Interface> sdk;
    };

    static State& Slot() {
        static State& state = *new State;
        static const bool registered = [] {
            Engine::ProcessState::Register(std::string("SDK slot of ") + typeid(Interface).name(),
                                           [] { Set(nullptr); });
            return true;
        }();
        (void)registered;
        return state;
    }
};

} // namespace Platform::Simulation
