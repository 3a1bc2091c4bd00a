/*
 * Fills the level object that each asset already owns from the asset's "Level" section, rather
 * than making a new one.
 */
#include "Foundation/Levels/LevelBaseSO.h"

#include "Foundation/Modules/ConfigValues.h"

namespace QuillmereGames {

namespace {

// Returns a reference into `json`, which must outlive it, or to a static empty object when there
// is no section.
const nlohmann::json& LevelOf(const nlohmann::json& json, std::string_view owner) {
    static const nlohmann::json empty = nlohmann::json::object();
    const auto found = json.find("Level");
    if (found == json.end()) {
        return empty;
    }
    // A section that is present but not an object, null included, counts as a wrong type and not
    // as missing.
    if (!found->is_object()) {
        ConfigValues::WrongType(*found, owner, "an object");
    }
    return *found;
}

} // namespace

void from_json(const nlohmann::json& json, PrefabLevelBaseSO& asset) {
    const auto& level = LevelOf(json, "Level");
    ConfigValues::ReadField(level, "_levelPrefab", asset.Level->_levelPrefab, &ConfigValues::AsString, "_levelPrefab",
                            "a prototype path");
}

void from_json(const nlohmann::json& json, SceneLevelBaseSO& asset) {
    const auto& level = LevelOf(json, "Level");
    ConfigValues::ReadField(level, "_sceneIndex", asset.Level->_sceneIndex, &ConfigValues::AsInt32, "_sceneIndex",
                            "a build index");
    ConfigValues::ReadField(level, "_setAsActiveScene", asset.Level->_setAsActiveScene, &ConfigValues::AsBool,
                            "_setAsActiveScene", "true or false");
}

} // namespace QuillmereGames
