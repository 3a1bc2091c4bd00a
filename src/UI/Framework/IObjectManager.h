#pragma once
// Builds copies of screen templates and destroys them, for the registry. Call the typed forms: a
// manager implements the slots that take the template and the handles.

#include <type_traits>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "UI/Framework/UiTemplate.h"

namespace QuillmereGames::RavenskCore {

class IObjectManager {
public:
    virtual ~IObjectManager() = default;

    /// A copy of `original` under `uiRoot` (null: a root object of the scene); its root object, or
    /// null when it could not be made.
    virtual Engine::Object* Spawn(const UiTemplate& original, Engine::Object* uiRoot) = 0;
    /// Destroys a copy given by one of its components (its whole object) or by its object.
    virtual void Dispose(const Engine::Handle<Engine::Component>& instance) = 0;
    virtual void Dispose(const Engine::ObjectHandle& instance) = 0;

    /// The copy's counterpart of the template's T: the copy's root component of type T. Null when
    /// the copy could not be made or its root has no T (that copy is destroyed again at once).
    template <class T>
    T* Spawn(const UiTemplate& original, Engine::Object* uiRoot) {
        Engine::Object* root = Spawn(original, uiRoot);
        if (root == nullptr) {
            return nullptr;
        }
        if (T* counterpart = root->GetComponent<T>()) {
            return counterpart;
        }
        Engine::Object::DestroyImmediate(root);
        return nullptr;
    }

    template <class T>
    void Dispose(const Engine::Handle<T>& instance) {
        if constexpr (std::is_base_of_v<Engine::Component, T>) {
            // Read through the typed handle: once the target is gone, the handle given on is empty.
            Dispose(Engine::Handle<Engine::Component>(instance.Get()));
        } else {
            Dispose(Engine::ObjectHandle(instance.Get()));
        }
    }
};

} // namespace QuillmereGames::RavenskCore
