#include "Engine/Terrain/Terrain.h"

#include "Engine/Core/Object.h"
#include "Engine/Terrain/TerrainData.h"

namespace Engine {

float Terrain::SampleHeight(float x, float z) const {
    const glm::vec3 origin = GetTransform() != nullptr ? GetTransform()->Position() : glm::vec3(0.0f);
    if (!data_) {
        return origin.y;
    }
    return origin.y + data_->Interpolate(x - origin.x, z - origin.z);
}

} // namespace Engine
