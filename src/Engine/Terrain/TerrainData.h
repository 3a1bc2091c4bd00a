#pragma once
// A heightfield: a square grid of Resolution() x Resolution() height samples spread evenly over
// SizeX() by SizeZ() world units. Sample (ix, iz) lies at (ix * CellSizeX(), iz * CellSizeZ()) from
// the terrain's origin, and Heights() holds them row by row along z: index iz * Resolution() + ix.
// Heights are in world units above the terrain's origin. Each cell is two triangles split along the
// diagonal from (ix + 1, iz) to (ix, iz + 1); the terrain collider uses the same triangles, so
// SampleHeight and a ray cast agree. Value type; immutable once made.

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class TerrainData {
public:
    /// Resolutions from 2 to MaxResolution samples per side.
    static constexpr int MaxResolution = 4097;

    /// A grid of `resolution` squared samples over sizeX by sizeZ; `heights` must have
    /// resolution * resolution finite values. Null (error logged) for anything else, or for sizes
    /// that are not finite and positive.
    static std::shared_ptr<const TerrainData> Create(int resolution, float sizeX, float sizeZ,
                                                     std::vector<float> heights);
    /// A flat grid at height 0.
    static std::shared_ptr<const TerrainData> Flat(int resolution, float sizeX, float sizeZ);

    int Resolution() const { return resolution_; }
    float SizeX() const { return sizeX_; }
    float SizeZ() const { return sizeZ_; }
    float CellSizeX() const { return sizeX_ / static_cast<float>(resolution_ - 1); }
    float CellSizeZ() const { return sizeZ_ / static_cast<float>(resolution_ - 1); }
    const std::vector<float>& Heights() const { return heights_; }
    /// The sample at (ix, iz), both clamped into the grid.
    float HeightAt(int ix, int iz) const;
    float MinHeight() const { return minHeight_; }
    float MaxHeight() const { return maxHeight_; }
    /// The height of the ground at (x, z) from the terrain's origin, on the cell's triangles; points
    /// outside the grid take the height of its nearest edge.
    float Interpolate(float x, float z) const;

private:
    TerrainData(int resolution, float sizeX, float sizeZ, std::vector<float> heights);

    int resolution_;
    float sizeX_;
    float sizeZ_;
    std::vector<float> heights_;
    float minHeight_ = 0.0f;
    float maxHeight_ = 0.0f;
};

} // namespace Engine
