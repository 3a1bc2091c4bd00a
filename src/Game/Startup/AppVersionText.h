#pragma once
// The version label: when it starts, shows the text resource "VersionCode" as it is, or an empty
// text when there is none.

#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class Label;
}

namespace Kestrine {

class AppVersionText : public Engine::Component {
public:
    static constexpr std::string_view ResourcePath = "VersionCode";

    Engine::Handle<Engine::Label> text;

protected:
    void Start() override;
};

} // namespace Kestrine
