#pragma once
// A level that is an object made from a prototype (_levelPrefab, whose root carries a
// LevelBehaviourBase). Loading makes the object; the level counts as loaded once the object's
// behaviour has registered itself (BehaviourBase), and as unloaded once the object is gone.

#include <string>

#include "Engine/Core/Handle.h"
#include "Foundation/Levels/LevelBase.h"
#include "Foundation/Levels/LevelBehaviourBase.h"

namespace QuillmereGames {

class PrefabLevelBase : public LevelBase {
public:
    PrefabLevelBase() = default;
    explicit PrefabLevelBase(std::string levelPrefab) : _levelPrefab(std::move(levelPrefab)) {}

    void Load(Callback onLoaded, Callback onLoading) override;
    void Unload(Callback unLoaded, Callback unLoading) override;

    /// The live level object's behaviour, or null.
    LevelBehaviourBase* BehaviourBase() const { return _behaviour.Get(); }
    /// Stores the behaviour, then calls Loaded for a live one and UnLoaded for none (each when set).
    void BehaviourBase(LevelBehaviourBase* behaviour);

    /// The prototype path of the level object.
    std::string _levelPrefab;

private:
    Engine::Handle<LevelBehaviourBase> _behaviour;
};

} // namespace QuillmereGames
