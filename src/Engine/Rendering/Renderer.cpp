/*
 * Keeps a renderer's first material in the front slot of a list, swaps a private copy into that
 * slot on demand, and places the local bounds in the world.
 */
#include "Engine/Rendering/Renderer.h"

#include "Engine/Core/Object.h"
#include "Engine/Rendering/Material.h"

namespace Engine {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty()) {
        sharedMaterials.push_back(std::move(material));
    } else {
        sharedMaterials.front() = std::move(material);
    }
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (sharedMaterials.empty() || !sharedMaterials.front()) {
        return nullptr;
    }
    // True on the first call and again after SetSharedMaterial put another material in front. The
    // weak pointer does not keep a replaced copy alive.
    if (sharedMaterials.front() != instanced_.lock()) {
        auto copy = Material::Copy(*sharedMaterials.front());
        copy->SetName(copy->Name() + " (Instance)");
        sharedMaterials.front() = copy;
        instanced_ = copy;
    }
    return sharedMaterials.front();
}

Bounds Renderer::WorldBounds() const {
    return localBounds.Transformed(GetObject()->GetTransform().LocalToWorldMatrix());
}

} // namespace Engine
