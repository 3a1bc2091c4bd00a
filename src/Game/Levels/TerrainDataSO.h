#pragma once
// A terrain record ("TerrainDatas/Terrain " + n): the terrain object, its sky and its ambience.

#include <nlohmann/json_fwd.hpp>

#include "Engine/Json/AssetReference.h"

namespace Kestrine {

struct TerrainDataSO {
    /// The terrain object, by address.
    Engine::AssetAddress Prefab;
    /// The sky material.
    Engine::ResourcePath skybox;
    /// The ambience's sound record ("AudioDatas/Environment/" + name).
    Engine::ResourcePath audioData;

    bool operator==(const TerrainDataSO&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("Prefab", self.Prefab);
        visit("skybox", self.skybox);
        visit("audioData", self.audioData);
    }
};

/// The record form: one member per field, strict (Engine::ReadRecord); throws Engine::RecordError.
void from_json(const nlohmann::json& json, TerrainDataSO& record);
void to_json(nlohmann::json& json, const TerrainDataSO& record);

} // namespace Kestrine
