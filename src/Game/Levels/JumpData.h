#pragma once
// How the character crosses one navigation link.

#include <nlohmann/json_fwd.hpp>

#include "Engine/Animation/AnimationCurve.h"
#include "Engine/Json/AssetReference.h"
#include "Game/Levels/JumpType.h"

namespace Kestrine {

struct JumpData {
    JumpType jumpType = JumpType::Walk;
    float height = 2.0f;
    /// Seconds.
    float duration = 0.5f;
    Engine::AnimationCurve jumpCurve;
    float max = 1.0f;

    bool operator==(const JumpData&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("jumpType", self.jumpType);
        visit("height", self.height);
        visit("duration", self.duration);
        visit("jumpCurve", self.jumpCurve);
        visit("max", self.max);
    }
};

/// The record form: one member per field, strict (Engine::ReadRecord); throws Engine::RecordError.
void from_json(const nlohmann::json& json, JumpData& record);
void to_json(nlohmann::json& json, const JumpData& record);

} // namespace Kestrine
