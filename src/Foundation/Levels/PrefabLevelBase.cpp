/*
 * Creates and destroys a level's prototype object; the completion callbacks are called from the
 * BehaviourBase setter, so Load and Unload can return before the level counts as loaded or
 * unloaded.
 */
#include "Foundation/Levels/PrefabLevelBase.h"

#include <utility>

#include "Engine/Core/Object.h"
#include "Engine/Prototypes/Prototypes.h"

namespace QuillmereGames {

void PrefabLevelBase::Load(Callback onLoaded, Callback onLoading) {
    // Goes first, because the new object may register its behaviour before Instantiate returns.
    LevelBase::Load(std::move(onLoaded), std::move(onLoading));
    // The object's behaviour reports the level loaded from its own set-up.
    Engine::Prototypes::Instantiate(_levelPrefab);
}

void PrefabLevelBase::Unload(Callback unLoaded, Callback unLoading) {
    LevelBase::Unload(std::move(unLoaded), std::move(unLoading));
    if (auto* behaviour = _behaviour.Get()) {
        Engine::Object::Destroy(behaviour->GetObject());
    }
}

void PrefabLevelBase::BehaviourBase(LevelBehaviourBase* behaviour) {
    _behaviour = behaviour;
    if (behaviour != nullptr) {
        if (Loaded) {
            Loaded();
        }
    } else if (UnLoaded) {
        UnLoaded();
    }
}

} // namespace QuillmereGames
