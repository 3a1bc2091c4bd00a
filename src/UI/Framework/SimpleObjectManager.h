#pragma once
// The default object manager: builds a copy from the template's prototype under the parent, with
// the template's local placement, and destroys copies at the end of the frame. Keeps no state.
//
// Disposing an empty or destroyed instance logs "Object reference is not set to an instance of an
// object: instance is null"; a component without an object "... Component gameobject is null";
// nothing is destroyed then. A copy whose destruction is already under way is left to it.

#include "UI/Framework/IObjectManager.h"

namespace QuillmereGames::RavenskCore {

class SimpleObjectManager : public IObjectManager {
public:
    using IObjectManager::Dispose;
    using IObjectManager::Spawn;

    /// Null, with nothing built, when the template is empty or the parent is being destroyed.
    Engine::Object* Spawn(const UiTemplate& original, Engine::Object* uiRoot) override;
    void Dispose(const Engine::Handle<Engine::Component>& instance) override;
    void Dispose(const Engine::ObjectHandle& instance) override;
};

} // namespace QuillmereGames::RavenskCore
