#pragma once
// One weighted choice: Value is drawn with weight RandomRate (percent).

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Json/AssetReference.h"

namespace Kestrine {

struct RandomRateClass {
    std::int32_t RandomRate = 0;
    std::int32_t Value = 0;

    bool operator==(const RandomRateClass&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("RandomRate", self.RandomRate);
        visit("Value", self.Value);
    }
};

/// The record form: one member per field, strict (Engine::ReadRecord); throws Engine::RecordError.
void from_json(const nlohmann::json& json, RandomRateClass& record);
void to_json(nlohmann::json& json, const RandomRateClass& record);

} // namespace Kestrine
