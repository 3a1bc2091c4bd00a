#pragma once
// The base of the game's scene components that have one instance in the scene. Instance finds the
// first active T in the loaded scenes on first use and keeps it until it is destroyed; it never
// creates one, and while there is none it searches again on every read. A scene change needs no
// registration: the old instance reads as destroyed, so the next read finds the new one.
//
//     class TutorialBrain : public Kestrine::Helpers::Singleton<TutorialBrain> { ... };
//
// Main thread in practice; the lookup is guarded anyway.

#include <mutex>
#include <string>
#include <typeinfo>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"

namespace Kestrine::Helpers {

template <class T>
class Singleton : public Engine::Component {
public:
    /// The scene's T, or null.
    static T* Instance() {
        auto& state = Shared();
        if (state.applicationIsQuitting) {
            return nullptr;
        }
        std::lock_guard lock(state.lock);
        if (state.instance.Get() == nullptr) {
            state.instance = Engine::Handle<T>(Engine::Object::FindFirstObjectOfType<T>());
        }
        return state.instance.Get();
    }

protected:
    Singleton() = default;

private:
    struct State {
        std::mutex lock;
        Engine::Handle<T> instance;
        // While set, Instance answers null; nothing in the game sets it.
        bool applicationIsQuitting = false;
    };

    static State& Shared() {
        static State& state = *new State;
        static const bool registered = [] {
            Engine::ProcessState::Register(std::string("Kestrine singleton ") + typeid(T).name(), [] {
                auto& fresh = Shared();
                std::lock_guard lock(fresh.lock);
                fresh.instance.Reset();
                fresh.applicationIsQuitting = false;
            });
            return true;
        }();
        (void)registered;
        return state;
    }
};

} // namespace Kestrine::Helpers
