#pragma once
// The root behaviour of a level object made by a PrefabLevelBase: when its object is set up it
// becomes the current prefab level's behaviour (which reports the level loaded) and initializes
// itself; when its object is destroyed it disposes itself and reports the level unloaded.

#include "Engine/Core/Component.h"

namespace QuillmereGames {

class LevelBehaviourBase : public Engine::Component {
public:
    virtual void Initialize() {}
    virtual void Dispose() {}

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace QuillmereGames
