#include "Engine/Terrain/TerrainData.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "Engine/Device/DeviceLog.h"

namespace Engine {

TerrainData::TerrainData(int resolution, float sizeX, float sizeZ, std::vector<float> heights)
    : resolution_(resolution), sizeX_(sizeX), sizeZ_(sizeZ), heights_(std::move(heights)) {
    const auto [low, high] = std::minmax_element(heights_.begin(), heights_.end());
    minHeight_ = *low;
    maxHeight_ = *high;
}

std::shared_ptr<const TerrainData> TerrainData::Create(int resolution, float sizeX, float sizeZ,
                                                        std::vector<float> heights) {
    if (resolution < 2 || resolution > MaxResolution) {
        DeviceLog::Error(fmt::format("Terrain refused: resolution {} is not 2 to {}.", resolution, MaxResolution));
        return nullptr;
    }
    if (!(std::isfinite(sizeX) && sizeX > 0.0f && std::isfinite(sizeZ) && sizeZ > 0.0f)) {
        DeviceLog::Error(fmt::format("Terrain refused: size {} x {} is not finite and positive.", sizeX, sizeZ));
        return nullptr;
    }
    const auto expected = static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution);
    if (heights.size() != expected) {
        DeviceLog::Error(
            fmt::format("Terrain refused: {} heights given for a grid of {} samples.", heights.size(), expected));
        return nullptr;
    }
    if (!std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); })) {
        DeviceLog::Error("Terrain refused: a height is not finite.");
        return nullptr;
    }
    return std::shared_ptr<const TerrainData>(new TerrainData(resolution, sizeX, sizeZ, std::move(heights)));
}

std::shared_ptr<const TerrainData> TerrainData::Flat(int resolution, float sizeX, float sizeZ) {
    const auto count = resolution >= 2 && resolution <= MaxResolution
                           ? static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution)
                           : std::size_t{0};
    return Create(resolution, sizeX, sizeZ, std::vector<float>(count, 0.0f));
}

float TerrainData::HeightAt(int ix, int iz) const {
    ix = std::clamp(ix, 0, resolution_ - 1);
    iz = std::clamp(iz, 0, resolution_ - 1);
    return heights_[static_cast<std::size_t>(iz) * static_cast<std::size_t>(resolution_) +
                    static_cast<std::size_t>(ix)];
}

float TerrainData::Interpolate(float x, float z) const {
    if (!std::isfinite(x) || !std::isfinite(z)) {
        return HeightAt(0, 0);
    }
    const float cells = static_cast<float>(resolution_ - 1);
    const float gx = std::clamp(x / CellSizeX(), 0.0f, cells);
    const float gz = std::clamp(z / CellSizeZ(), 0.0f, cells);
    const int ix = std::min(static_cast<int>(gx), resolution_ - 2);
    const int iz = std::min(static_cast<int>(gz), resolution_ - 2);
    const float fx = gx - static_cast<float>(ix);
    const float fz = gz - static_cast<float>(iz);
    const float h00 = HeightAt(ix, iz);
    const float h10 = HeightAt(ix + 1, iz);
    const float h01 = HeightAt(ix, iz + 1);
    const float h11 = HeightAt(ix + 1, iz + 1);
    if (fx + fz <= 1.0f) {
        return h00 + (h10 - h00) * fx + (h01 - h00) * fz;
    }
    return h11 + (h01 - h11) * (1.0f - fx) + (h10 - h11) * (1.0f - fz);
}

} // namespace Engine
