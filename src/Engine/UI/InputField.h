#pragma once
// A one-line text input: the text the player has typed so far. No caret or keyboard is simulated;
// tests and the command set `text` as typing would. Main thread only.

#include <string>

#include "Engine/Core/Component.h"

namespace Engine {

class InputField final : public Component {
public:
    std::string text;
};

} // namespace Engine
