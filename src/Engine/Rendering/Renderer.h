#pragma once
// What draws an object: whether it is on (the component's enabled flag), its materials and the
// bounds of its mesh in the object's own space; the world bounds are the axis-aligned box around
// those carried by the object's transform. Reading GetMaterial gives the renderer its own copy of
// the first material on first use, as renderers do, so changing it leaves the shared one alone.
// Nothing is drawn. Main thread only.

#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Math/Bounds.h"

namespace Engine {

class Material;

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    std::vector<std::shared_ptr<Material>> sharedMaterials;
    Bounds localBounds;

    /// The first material, shared with whoever else holds it; null without materials.
    std::shared_ptr<Material> SharedMaterial() const;
    /// Replaces the first material (adds it when there is none).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// The renderer's own copy of its first material (made on first use, named "<name> (Instance)");
    /// null without materials.
    std::shared_ptr<Material> GetMaterial();

    /// The axis-aligned world box around the local bounds as the object's transform places them.
    Bounds WorldBounds() const;

private:
    std::weak_ptr<Material> instanced_; // the copy GetMaterial made
};

} // namespace Engine
