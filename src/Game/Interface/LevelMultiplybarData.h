#pragma once
// One entry of the win screen's bar table: the bar used at a level.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Json/AssetReference.h"

namespace Kestrine {

struct LevelMultiplybarData {
    std::int32_t levelIndex = 0;
    std::string multiplybarName;

    bool operator==(const LevelMultiplybarData&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("levelIndex", self.levelIndex);
        visit("multiplybarName", self.multiplybarName);
    }
};

/// The record form: one member per field, strict (Engine::ReadRecord); throws Engine::RecordError.
void from_json(const nlohmann::json& json, LevelMultiplybarData& record);
void to_json(nlohmann::json& json, const LevelMultiplybarData& record);

} // namespace Kestrine
