#pragma once
// Where a bridge finds a neighbour module that lands on its own (the consent reader, the Adjust
// identity): the installed one, else the build's default (the neighbour module's own reader, kept
// across resets as wiring), else none yet. A bridge step that needs the neighbour waits for it
// through WhenAvailable, which answers at once when there is one and otherwise holds the callback
// until Set installs one; nothing is invented in its place. The process-state reset removes the
// installed neighbour and the held callbacks. Main thread.

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Engine/Core/ProcessState.h"
#include "Engine/Core/SafeCall.h"

namespace QuillmereGames {

template <class Interface>
class BridgeHook {
public:
    using Available = std::function<void(const std::shared_ptr<Interface>&)>;
    using Factory = std::function<std::shared_ptr<Interface>()>;

    /// The installed neighbour, else the default one (made on first need after each reset), or null.
    static std::shared_ptr<Interface> Current() {
        auto& slot = Slot();
        if (!slot.current && Default()) {
            slot.current = Default()();
        }
        return slot.current;
    }

    /// The neighbour a build brings with it; an empty factory removes it. Kept across resets.
    static void SetDefault(Factory factory) { Default() = std::move(factory); }

    /// Installs `neighbour` (null removes it) and hands it to every held callback, in order.
    static void Set(std::shared_ptr<Interface> neighbour) {
        auto& slot = Slot();
        slot.current = std::move(neighbour);
        if (!slot.current) {
            return;
        }
        auto held = std::exchange(slot.waiting, {});
        const auto current = slot.current;
        for (auto& callback : held) {
            // One waiter that throws must not strand the others.
            Engine::SafeCall([&] { callback(current); });
        }
    }

    /// Calls back with the neighbour: at once when one is installed, else once one is.
    static void WhenAvailable(Available callback) {
        if (!callback) {
            return;
        }
        if (const auto current = Current()) {
            callback(current);
            return;
        }
        Slot().waiting.push_back(std::move(callback));
    }

    /// Callbacks held for a neighbour (for tests and the boot report).
    static std::size_t WaitingCount() { return Slot().waiting.size(); }

private:
    struct State {
        std::shared_ptr<Interface> current;
        std::vector<Available> waiting;
    };

    static Factory& Default() {
        static Factory& factory = *new Factory;
        return factory;
    }

    static State& Slot() {
        static State& state = *new State;
        static const bool registered = [] {
            Engine::ProcessState::Register(std::string("Bridge hook of ") + typeid(Interface).name(), [] {
                auto& fresh = Slot();
                auto gone = std::exchange(fresh.current, nullptr);
                auto held = std::exchange(fresh.waiting, {});
            });
            return true;
        }();
        (void)registered;
        return state;
    }
};

} // namespace QuillmereGames
