/*
 * Keeps one process-wide screen size and an optional safe area, checks new values before storing
 * them, and registers a reset to the defaults.
 */
#include "Engine/UI/Screen.h"

#include <cmath>
#include <optional>

#include "Engine/Core/ProcessState.h"

namespace Engine {

namespace {

glm::vec2 size{Screen::DefaultWidth, Screen::DefaultHeight};
// None: the whole screen, whatever its size.
std::optional<Rect> safeArea;

// The variable exists so that its initialiser runs the registration during static initialisation.
const bool registered = [] {
    ProcessState::Register("Engine::Screen", [] {
        size = {Screen::DefaultWidth, Screen::DefaultHeight};
        safeArea.reset();
    });
    return true;
}();

} // namespace

float Screen::Width() {
    return size.x;
}
float Screen::Height() {
    return size.y;
}

void Screen::SetSize(float width, float height) {
    // A refused size leaves the previous one in place.
    if (!std::isfinite(width) || !std::isfinite(height) || width < 1.0f || height < 1.0f) {
        return;
    }
    size = {width, height};
}

Rect Screen::SafeArea() {
    // Until an area is set, this follows later size changes; a set area does not.
    return safeArea.value_or(Rect{{0.0f, 0.0f}, size});
}

void Screen::SetSafeArea(Rect area) {
    const bool finite = std::isfinite(area.min.x) && std::isfinite(area.min.y) && std::isfinite(area.size.x) &&
                        std::isfinite(area.size.y);
    if (!finite || area.size.x < 0.0f || area.size.y < 0.0f) {
        return;
    }
    safeArea = area;
}

} // namespace Engine
