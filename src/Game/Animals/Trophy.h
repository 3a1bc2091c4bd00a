#pragma once
// A species' place and tiers in the trophy room.

#include <cstdint>
#include <glm/vec3.hpp>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Json/AssetReference.h"
#include "Game/Animals/CardType.h"

namespace Kestrine {

struct Trophy {
    /// Unlocked once the player's level number is above it.
    std::int32_t levelIndex = 0;
    CardType cardType = CardType::Bronze;
    /// The trophy model's object tree.
    Engine::ResourcePath animalObject;
    std::int32_t bronzeKillMission = 5;
    std::int32_t bronzeCoinReward = 0;
    std::int32_t silverKillMission = 10;
    std::int32_t silverCoinReward = 0;
    std::int32_t goldKillMission = 25;
    std::int32_t goldCoinReward = 0;
    glm::vec3 spawnPosition{};
    /// Euler angles, degrees.
    glm::vec3 spawnRotation{};
    glm::vec3 spawnScale{};

    bool operator==(const Trophy&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("levelIndex", self.levelIndex);
        visit("cardType", self.cardType);
        visit("animalObject", self.animalObject);
        visit("bronzeKillMission", self.bronzeKillMission);
        visit("bronzeCoinReward", self.bronzeCoinReward);
        visit("silverKillMission", self.silverKillMission);
        visit("silverCoinReward", self.silverCoinReward);
        visit("goldKillMission", self.goldKillMission);
        visit("goldCoinReward", self.goldCoinReward);
        visit("spawnPosition", self.spawnPosition);
        visit("spawnRotation", self.spawnRotation);
        visit("spawnScale", self.spawnScale);
    }
};

/// The record form: one member per field, strict (Engine::ReadRecord); throws Engine::RecordError.
void from_json(const nlohmann::json& json, Trophy& record);
void to_json(nlohmann::json& json, const Trophy& record);

} // namespace Kestrine
