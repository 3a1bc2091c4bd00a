#pragma once
// A plain text label: text, font (by id), size and colour. Main thread only.

#include <string>

#include "Engine/UI/Graphic.h"

namespace Engine {

class Label final : public Graphic {
public:
    std::string text;
    std::string font;
    int fontSize = 14;
};

} // namespace Engine
