#pragma once
// Scene-wide render settings: the sky material. Process-wide; the test reset clears it. Main
// thread only.

#include <memory>

namespace Engine {

class Material;

class RenderSettings {
public:
    /// The sky material, or null.
    static const std::shared_ptr<Material>& Skybox();
    static void SetSkybox(std::shared_ptr<Material> skybox);
};

} // namespace Engine
