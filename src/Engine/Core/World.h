#pragma once
// Internal to the engine core: the runtime's object world (objects, per-hook lists, start queue,
// deferred destroys) and the operations the frame loop runs on it. Not for use outside
// src/Engine/Core.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Core/Object.h"

namespace Engine {

namespace Detail {

enum class HookKind : std::uint8_t { Fixed = 0, Update = 1, Late = 2 };

/// Components whose hook runs every frame (or fixed step), in the order they were enabled. Removal
/// leaves a hole that is compacted after the pass, so passes never shift under a running hook.
struct HookList {
    std::vector<Component*> items;
    std::size_t holes = 0;
};

struct World {
    std::vector<std::unique_ptr<Object>> objects;
    std::size_t emptyObjectSlots = 0;
    HookList hooks[3];
    std::vector<Component*> starts;
    std::size_t startHoles = 0;
    std::vector<Object*> destroyObjects;
    std::vector<Component*> destroyComponents;
    // Torn-down objects stay here until the end of the frame so that a hook that destroyed its own
    // object (or a caller further up the stack) never returns into freed memory.
    std::vector<std::unique_ptr<EngineObject>> graveyard;
    int sceneForNewObjects = 0;
};

World& GetWorld();

} // namespace Detail

struct SceneAccess {
    static Scene Make(int handle) { return Scene(handle); }
};

struct CoreAccess {
    static void AddObject(std::unique_ptr<Object> object);
    static void MarkPendingDestroy(Object* object);
    static void MarkPendingDestroy(Component* component);
    static void TeardownObject(Object* object);
    static void TeardownComponent(Component* component);
    /// OnDisable for a component that is live, taken out of the per-frame hooks first.
    static void DisableComponent(Component* component);
    /// The last step of a teardown: the component reads as destroyed and its lifetime is released.
    static void RetireComponent(Component* component);
    static void ProcessDeferredDestroys();
    static void RunStarts();
    static void RunHooks(Detail::HookKind kind);
    static void AddToHooks(Component* component);
    static void RemoveFromHooks(Component* component);
    static void QueueStart(Component* component);
    static void RemoveFromStarts(Component* component);
    /// Tears down every object (bounded rounds for objects created by teardown hooks).
    static void DestroyAll();
    /// Tears down every root object of the scene with this handle.
    static void DestroySceneObjects(int sceneHandle);
    /// Calls `fn` on every awake component of an active object that is not being destroyed.
    static void ForEachActiveComponent(const std::function<void(Component&)>& fn);
    static void CallPause(Component& component, bool paused);
    static void CallFocus(Component& component, bool focused);
    static void CallQuit(Component& component);
    /// End of frame: compacts the object slots and frees the graveyard.
    static void EndFrameCleanup();
    static int RootSceneOf(const Object& object);
    static void SetSceneOf(Object& object, int sceneHandle);
};

} // namespace Engine
