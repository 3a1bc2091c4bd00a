#include "Engine/UI/Screen.h"

#include <cmath>

#include "Engine/Core/ProcessState.h"

namespace Engine {

namespace {

glm::vec2 size{Screen::DefaultWidth, Screen::DefaultHeight};

const bool registered = [] {
    ProcessState::Register("Engine::Screen", [] { size = {Screen::DefaultWidth, Screen::DefaultHeight}; });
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
    if (!std::isfinite(width) || !std::isfinite(height) || width < 1.0f || height < 1.0f) {
        return;
    }
    size = {width, height};
}

} // namespace Engine
