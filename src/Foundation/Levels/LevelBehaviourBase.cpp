/*
 * Ties a level object's set-up and destruction to the current level; when that is null or not a
 * PrefabLevelBase, the cast gives null and only Initialize or Dispose runs.
 */
#include "Foundation/Levels/LevelBehaviourBase.h"

#include <memory>

#include "Foundation/Levels/LevelUtility.h"
#include "Foundation/Levels/PrefabLevelBase.h"

namespace QuillmereGames {

void LevelBehaviourBase::Awake() {
    if (auto level = std::dynamic_pointer_cast<PrefabLevelBase>(LevelUtility::CurrentLevel())) {
        level->BehaviourBase(this);
    }
    Initialize();
}

void LevelBehaviourBase::OnDestroy() {
    Dispose();
    if (auto level = std::dynamic_pointer_cast<PrefabLevelBase>(LevelUtility::CurrentLevel())) {
        level->BehaviourBase(nullptr);
    }
}

} // namespace QuillmereGames
