#pragma once
// The in-level screen the level system mounts with every loaded level. Declared here with an empty
// template ("Ravensk/GameplayUIController"); its texts and buttons are built on it later. It
// unmounts itself when closed.

#include <string_view>

#include "Engine/Core/Handle.h"
#include "UI/Framework/Controller.h"

namespace Kestrine {

class LevelMissionsBrain;

class GameplayUIController : public QuillmereGames::RavenskCore::Controller<> {
public:
    static constexpr std::string_view ClassName = "GameplayUIController";

    /// The in-level missions panel the shot and the level flow ask.
    Engine::Handle<LevelMissionsBrain> levelMissionsBrain;

    static void RegisterTemplate();

protected:
    void Initialize() override;
    void AddHandlers() override {}
};

} // namespace Kestrine
