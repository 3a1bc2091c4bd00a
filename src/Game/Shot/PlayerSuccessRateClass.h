#pragma once
// One difficulty category; also the object form of the categories' JSON setting.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Json/AssetReference.h"
#include "Game/Shot/BreathingSettings.h"
#include "Game/Shot/RandomRateClass.h"

namespace Kestrine {

struct PlayerSuccessRateClass {
    std::string CategoryName;
    std::int32_t PlayerCategory = 0;
    /// Highest success rate (shots per kill) of the category.
    float PlayerMaxRate = 0.0f;
    float extraWaitDuration = 0.0f;
    /// How often a fleeing animal moves on, as weighted choices.
    std::vector<RandomRateClass> animalMoveCount;
    BreathingSettings breathingSettings;

    bool operator==(const PlayerSuccessRateClass&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("CategoryName", self.CategoryName);
        visit("PlayerCategory", self.PlayerCategory);
        visit("PlayerMaxRate", self.PlayerMaxRate);
        visit("extraWaitDuration", self.extraWaitDuration);
        visit("animalMoveCount", self.animalMoveCount);
        visit("breathingSettings", self.breathingSettings);
    }
};

/// The record form: one member per field, strict (Engine::ReadRecord); throws Engine::RecordError.
void from_json(const nlohmann::json& json, PlayerSuccessRateClass& record);
void to_json(nlohmann::json& json, const PlayerSuccessRateClass& record);

} // namespace Kestrine
