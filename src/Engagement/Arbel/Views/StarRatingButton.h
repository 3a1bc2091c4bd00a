#pragma once
// One star of the starred rating prompt: a tap on its button, while the star is enabled, goes to
// its prompt's Toggle; its fill image shows the star as chosen. Main thread only.

#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"

namespace QuillmereGames::ArbelModule::Views {

class StarredRatingPrompt;

class StarRatingButton final : public Engine::Component {
public:
    Engine::Handle<StarredRatingPrompt> prompt;
    Engine::Handle<Engine::Button> button;
    Engine::Handle<Engine::Image> fill;

    /// Shows or hides the fill.
    void Filled(bool value);
    bool Filled() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();

    std::uint64_t subscription_ = 0;
};

} // namespace QuillmereGames::ArbelModule::Views
