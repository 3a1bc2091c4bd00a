/*
 * Keeps one shared sky material in a function-local static, built on first use, which the
 * registered callback empties.
 */
#include "Engine/Rendering/RenderSettings.h"

#include "Engine/Core/ProcessState.h"
#include "Engine/Rendering/Material.h"

namespace Engine {

namespace {

std::shared_ptr<Material>& TheSkybox() {
    static std::shared_ptr<Material> skybox;
    return skybox;
}

const bool registered = [] {
    ProcessState::Register("Engine::RenderSettings", [] { TheSkybox().reset(); });
    return true;
}();

} // namespace

// The reference shows later SetSkybox calls and resets; copy the pointer to keep a material alive.
const std::shared_ptr<Material>& RenderSettings::Skybox() {
    return TheSkybox();
}

void RenderSettings::SetSkybox(std::shared_ptr<Material> skybox) {
    TheSkybox() = std::move(skybox);
}

} // namespace Engine
