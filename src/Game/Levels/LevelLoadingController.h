#pragma once
// The loading screen of every level load after the first: a progress bar that follows the level
// or terrain object's creation, and a tip drawn from `tips` under the title "LevelLoading_Tip".
// Its template is "Ravensk/LevelLoadingController" (RegisterTemplate).

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Assets/Addressables.h"
#include "Engine/Core/Handle.h"
#include "UI/Framework/Controller.h"

namespace Engine {
class Image;
class Label;
} // namespace Engine

namespace Kestrine {

class LevelLoadingController : public QuillmereGames::RavenskCore::Controller<> {
public:
    static constexpr std::string_view ClassName = "LevelLoadingController";
    static constexpr std::string_view TitleKey = "LevelLoading_Tip";

    Engine::Handle<Engine::Image> fillImage;
    Engine::Handle<Engine::Label> tipText;
    /// Localization keys of the tips (none unless the template gives some).
    std::vector<std::string> tips;
    Engine::InstanceHandle _opHandle;

    void Open() override;
    void SetOperation(Engine::InstanceHandle handle);

    /// Registers the screen's template with the prototype registry.
    static void RegisterTemplate();

protected:
    void Initialize() override;
    void AddHandlers() override {}
    void Update() override;
};

} // namespace Kestrine
