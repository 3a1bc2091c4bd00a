#include "Game/Levels/LevelManager.h"

#include "Game/Levels/LevelsBrain.h"

namespace Kestrine {

StationAndTarget* LevelManager::CurrentStation() {
    if (stationIndex < 0 || static_cast<std::size_t>(stationIndex) >= stationDatas.size()) {
        return nullptr;
    }
    return &stationDatas[static_cast<std::size_t>(stationIndex)];
}

void LevelManager::Awake() {
    LevelsBrain::currentLevelManager = Engine::Handle<LevelManager>(this);
}

void LevelManager::OnDestroy() {
    if (LevelsBrain::currentLevelManager.Get() == this) {
        LevelsBrain::currentLevelManager = {};
    }
}

} // namespace Kestrine
