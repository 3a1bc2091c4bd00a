#pragma once
// A safari terrain record ("SafariTerrainDatas/SafariTerrain " + name): a terrain record with
// nothing of its own.

#include <nlohmann/json_fwd.hpp>

#include "Game/Levels/TerrainDataSO.h"

namespace Kestrine {

struct SafariTerrainDataSO : TerrainDataSO {

    bool operator==(const SafariTerrainDataSO&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        TerrainDataSO::Fields(self, visit);
    }
};

/// The record form: one member per field, strict (Engine::ReadRecord); throws Engine::RecordError.
void from_json(const nlohmann::json& json, SafariTerrainDataSO& record);
void to_json(nlohmann::json& json, const SafariTerrainDataSO& record);

} // namespace Kestrine
