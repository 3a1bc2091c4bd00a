#pragma once
// Configuration assets that each hold one level description for the loading kit:
//
//     {"Level": {"_levelPrefab": "Level/Level 3"}}                       PrefabLevelBaseSO
//     {"Level": {"_sceneIndex": 4, "_setAsActiveScene": true}}           SceneLevelBaseSO
//
// A field of the wrong type makes the asset read as missing.

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "Foundation/Levels/PrefabLevelBase.h"
#include "Foundation/Levels/SceneLevelBase.h"

namespace QuillmereGames {

template <class T>
struct LevelBaseSO {
    /// Never null.
    std::shared_ptr<T> Level = std::make_shared<T>();
};

struct PrefabLevelBaseSO : LevelBaseSO<PrefabLevelBase> {};
struct SceneLevelBaseSO : LevelBaseSO<SceneLevelBase> {};

void from_json(const nlohmann::json& json, PrefabLevelBaseSO& asset);
void from_json(const nlohmann::json& json, SceneLevelBaseSO& asset);

} // namespace QuillmereGames
