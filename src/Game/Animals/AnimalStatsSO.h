#pragma once
// The tuning of one species' animals. moveRadius must exceed safeRadius, or no flee point exists.

#include <glm/vec2.hpp>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Json/AssetReference.h"
#include "Game/Animals/AnimalName.h"

namespace Kestrine {

struct AnimalStatsSO {
    /// Selects the species record at start.
    AnimalName animalName = AnimalName::Bear;
    bool isRandomRotate = true;
    bool canMoveBeginStation = true;
    float walkSpeed = 3.0f;
    float runSpeed = 5.0f;
    /// Base of the idle wait, seconds.
    glm::vec2 waitDuration = glm::vec2(5.0f, 10.0f);
    float moveRadius = 6.0f;
    float safeRadius = 3.0f;

    bool operator==(const AnimalStatsSO&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("animalName", self.animalName);
        visit("isRandomRotate", self.isRandomRotate);
        visit("canMoveBeginStation", self.canMoveBeginStation);
        visit("walkSpeed", self.walkSpeed);
        visit("runSpeed", self.runSpeed);
        visit("waitDuration", self.waitDuration);
        visit("moveRadius", self.moveRadius);
        visit("safeRadius", self.safeRadius);
    }
};

/// The record form: one member per field, strict (Engine::ReadRecord); throws Engine::RecordError.
void from_json(const nlohmann::json& json, AnimalStatsSO& record);
void to_json(nlohmann::json& json, const AnimalStatsSO& record);

} // namespace Kestrine
