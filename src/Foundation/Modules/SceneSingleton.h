#pragma once
// Shared by the two scene-object singleton bases (SingletonBehaviour, AsyncSingletonBehaviour):
// the per-type resolution of the instance and the shutting-down flag. Not for direct use.

#include <atomic>
#include <mutex>
#include <string>
#include <typeinfo>

#include "Engine/Core/Application.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Modules/TypeName.h"

namespace QuillmereGames::Utilities::Detail {

template <class T>
struct SceneSingletonState {
    // Recursive: T's Awake, run while the instance is being created, may read Instance.
    std::recursive_mutex mutex;
    std::atomic<bool> resolved{false};
    Engine::Handle<T> instance;
    std::atomic<bool> shuttingDown{false};
};

template <class T>
SceneSingletonState<T>& SceneSingleton() {
    // Never destroyed: components read it from their teardown hooks, also at exit.
    static SceneSingletonState<T>& state = *new SceneSingletonState<T>;
    static const bool registered = [] {
        Engine::ProcessState::Register(std::string("Scene singleton ") + typeid(T).name(), [] {
            auto& fresh = SceneSingleton<T>();
            std::lock_guard lock(fresh.mutex);
            fresh.instance.Reset();
            fresh.resolved.store(false);
            fresh.shuttingDown.store(false);
        });
        return true;
    }();
    (void)registered;
    return state;
}

/// The one T for the process, resolved on first call (main thread): a live T already in the
/// loaded scenes, else a new object "[" + class name + "]" carrying a new T and kept across scene
/// loads; empty, with a warning, when T is shutting down. Whatever the first call gave is kept;
/// a destroyed instance reads as empty.
template <class T>
T* ResolveSceneSingleton() {
    auto& state = SceneSingleton<T>();
    if (state.resolved.load(std::memory_order_acquire)) {
        return state.instance.Get();
    }
    std::lock_guard lock(state.mutex);
    if (state.resolved.load(std::memory_order_relaxed)) {
        return state.instance.Get();
    }
    const std::string name = ClassNameOf<T>();
    if (state.shuttingDown.load() || Engine::Application::IsQuitting()) {
        Engine::DeviceLog::Warning(name + " has already destroyed, returning null.");
        state.resolved.store(true, std::memory_order_release);
        return nullptr;
    }
    if (T* found = Engine::Object::FindFirstObjectOfType<T>()) {
        state.instance = Engine::Handle<T>(found);
        state.resolved.store(true, std::memory_order_release);
        return found;
    }
    Engine::Object* object = Engine::Object::Create("[" + name + "]");
    // Kept inactive until the instance is recorded, so that T's Awake and OnEnable already find it.
    object->SetActive(false);
    T* created = object->AddComponent<T>();
    Engine::Object::DontDestroyOnLoad(object);
    state.instance = Engine::Handle<T>(created);
    state.resolved.store(true, std::memory_order_release);
    object->SetActive(true);
    return state.instance.Get();
}

template <class T>
void MarkShuttingDown() {
    SceneSingleton<T>().shuttingDown.store(true);
}

template <class T>
bool IsShuttingDown() {
    return SceneSingleton<T>().shuttingDown.load();
}

} // namespace QuillmereGames::Utilities::Detail
