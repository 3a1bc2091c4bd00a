/*
 * Creates and destroys screen copies through the engine. Unusable input ends the call early: Spawn
 * answers null without a message, while Dispose logs an error and returns.
 */
#include "UI/Framework/SimpleObjectManager.h"

#include "Engine/Device/DeviceLog.h"
#include "Engine/Prototypes/Prototypes.h"

namespace QuillmereGames::RavenskCore {

Engine::Object* SimpleObjectManager::Spawn(const UiTemplate& original, Engine::Object* uiRoot) {
    if (original.Empty()) {
        return nullptr;
    }
    // The engine would make the copy a root object under a parent that is going; the copy is not
    // wanted there.
    if (uiRoot != nullptr && uiRoot->IsPendingDestroy()) {
        // A null uiRoot skips this test and is handed to Instantiate as it is.
        return nullptr;
    }
    return Engine::Prototypes::Instantiate(original.path, uiRoot);
}

void SimpleObjectManager::Dispose(const Engine::Handle<Engine::Component>& instance) {
    // The handle is resolved once and the pointer tested before use, because the component may
    // have gone since the handle was taken.
    Engine::Component* component = instance.Get();
    if (component == nullptr) {
        Engine::DeviceLog::Error("Object reference is not set to an instance of an object: instance is null");
        return;
    }
    if (component->GetObject() == nullptr) {
        Engine::DeviceLog::Error(
            "Object reference is not set to an instance of an object: Component gameobject is null");
        return;
    }
    // The whole object that carries the component is destroyed, not the component alone.
    Engine::Object::Destroy(component->GetObject());
}

void SimpleObjectManager::Dispose(const Engine::ObjectHandle& instance) {
    Engine::Object* object = instance.Get();
    if (object == nullptr) {
        Engine::DeviceLog::Error("Object reference is not set to an instance of an object: instance is null");
        return;
    }
    Engine::Object::Destroy(object);
}

} // namespace QuillmereGames::RavenskCore
