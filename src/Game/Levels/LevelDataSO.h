#pragma once
// A level record ("LevelDatas/Level " + record number): the level object it names, the main
// target and texts of the next-level card, and the camera overrides of its stations.

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Json/AssetReference.h"
#include "Game/Animals/AnimalGender.h"

namespace Kestrine {

struct LevelDataSO {
    /// Names the level object "Level/Level " + LevelId.
    std::uint64_t LevelId = 0;
    /// The main target's species record ("AnimalData/AnimalData_" + species).
    Engine::ResourcePath mainTargetAnimal;
    Engine::ResourcePath bossAnimalImage;
    std::string mainMission;
    std::string mainMissionType;
    AnimalGender targetAnimalGender = AnimalGender::Male;
    std::string mainMissionWeigth;
    bool isSaveTheGirlLevel = false;
    bool overrideClamps = false;
    bool disableOverrideMidpoint = false;
    bool disableAutoMidpoint = false;
    /// Look limits per station when overrideClamps: entry i applies at station i + 1.
    std::vector<glm::vec2> verticalClamps;
    std::vector<glm::vec2> horizontalClamps;

    /// The level object's address: "Level/Level " + LevelId.
    std::string LevelAddress() const;

    bool operator==(const LevelDataSO&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("LevelId", self.LevelId);
        visit("mainTargetAnimal", self.mainTargetAnimal);
        visit("bossAnimalImage", self.bossAnimalImage);
        visit("mainMission", self.mainMission);
        visit("mainMissionType", self.mainMissionType);
        visit("targetAnimalGender", self.targetAnimalGender);
        visit("mainMissionWeigth", self.mainMissionWeigth);
        visit("isSaveTheGirlLevel", self.isSaveTheGirlLevel);
        visit("overrideClamps", self.overrideClamps);
        visit("disableOverrideMidpoint", self.disableOverrideMidpoint);
        visit("disableAutoMidpoint", self.disableAutoMidpoint);
        visit("verticalClamps", self.verticalClamps);
        visit("horizontalClamps", self.horizontalClamps);
    }
};

/// The record form: one member per field, strict (Engine::ReadRecord); throws Engine::RecordError.
void from_json(const nlohmann::json& json, LevelDataSO& record);
void to_json(nlohmann::json& json, const LevelDataSO& record);

} // namespace Kestrine
