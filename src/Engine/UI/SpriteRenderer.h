#pragma once
// A sprite placed in the world (not part of the interface): sprite id, colour, sorting order. It
// catches no pointer hits. Main thread only.

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Math/Color.h"

namespace Engine {

class SpriteRenderer final : public Component {
public:
    std::string sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
};

} // namespace Engine
