/*
 * Start fills the label once from the resource; without a label the resource is not loaded.
 */
#include "Game/Startup/AppVersionText.h"

#include "Engine/Assets/Assets.h"
#include "Engine/UI/Label.h"

namespace Kestrine {

void AppVersionText::Start() {
    if (Engine::Label* label = text.Get()) {
        label->text = Engine::Assets::LoadText(ResourcePath).value_or(std::string());
    }
}

} // namespace Kestrine
