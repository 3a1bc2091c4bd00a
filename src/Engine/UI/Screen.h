#pragma once
// The display the interface is laid out on: its size in pixels, origin at the bottom left. Screen
// positions of pointers use the same space. Fixed on our machines (a portrait phone) unless a test
// or the app sets it. Main thread only.

#include <glm/glm.hpp>

#include "Engine/UI/Rect.h"

namespace Engine {

class Screen {
public:
    static constexpr float DefaultWidth = 1080.0f;
    static constexpr float DefaultHeight = 1920.0f;

    static float Width();
    static float Height();
    static glm::vec2 Size() { return {Width(), Height()}; }
    /// Sizes below 1 pixel or not finite are refused and the size stays.
    static void SetSize(float width, float height);

    /// The part of the screen clear of notches and system bars, in pixels in the screen's space;
    /// the whole screen unless set.
    static Rect SafeArea();
    /// Rectangles not finite or with a negative size are refused and the safe area stays.
    static void SetSafeArea(Rect area);
};

} // namespace Engine
