#pragma once
// A safari level record ("SafariLevelDatas/SafariLevel " + n): a level record with the card,
// save name and terrain of a safari level.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Json/AssetReference.h"
#include "Game/Levels/LevelDataSO.h"

namespace Kestrine {

struct SafariLevelDataSO : LevelDataSO {
    Engine::ResourcePath bgSprite;
    /// Stem of the level's saved keys and of its object's address.
    std::string SAVENAME;
    /// Localization key.
    std::string name;
    /// Localization key.
    std::string envName;
    std::int32_t rewardCount = 0;
    std::string targetTerrainName;
    bool isHardLevel = false;

    /// The safari level object's address: "SafariLevel/SafariLevel_" + SAVENAME.
    std::string LevelAddress() const;
    /// The reward was claimed: the preference SAVENAME + "_locked" is 1.
    bool IsClaimed() const;
    void IsClaimed(bool claimed) const;
    /// Finished: the preference SAVENAME + "_played" is 1.
    bool IsPlayed() const;
    void IsPlayed(bool played) const;
    /// The main level number + 1 when the safari level was finished (SAVENAME + "_completedLevel").
    std::int32_t CompletedLevel() const;
    void CompletedLevel(std::int32_t level) const;

    bool operator==(const SafariLevelDataSO&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        LevelDataSO::Fields(self, visit);
        visit("bgSprite", self.bgSprite);
        visit("SAVENAME", self.SAVENAME);
        visit("name", self.name);
        visit("envName", self.envName);
        visit("rewardCount", self.rewardCount);
        visit("targetTerrainName", self.targetTerrainName);
        visit("isHardLevel", self.isHardLevel);
    }
};

/// The record form: one member per field, strict (Engine::ReadRecord); throws Engine::RecordError.
void from_json(const nlohmann::json& json, SafariLevelDataSO& record);
void to_json(nlohmann::json& json, const SafariLevelDataSO& record);

} // namespace Kestrine
