#pragma once
// A terrain in the scene: a heightfield (TerrainData, shared) laid out from the object's world
// position along +x and +z. Terrains are not turned or scaled: the object's rotation and scale are
// ignored, as they are by the TerrainCollider that makes the ground solid. Main thread only.

#include <memory>

#include "Engine/Core/Component.h"

namespace Engine {

class TerrainData;

class Terrain final : public Component {
public:
    Terrain() = default;
    explicit Terrain(std::shared_ptr<const TerrainData> data) : data_(std::move(data)) {}

    const std::shared_ptr<const TerrainData>& Data() const { return data_; }
    void SetData(std::shared_ptr<const TerrainData> data) { data_ = std::move(data); }

    /// The world height of the ground under world (x, z) (the edge height outside the grid; the
    /// object's height when there is no data).
    float SampleHeight(float x, float z) const;

private:
    std::shared_ptr<const TerrainData> data_;
};

} // namespace Engine
