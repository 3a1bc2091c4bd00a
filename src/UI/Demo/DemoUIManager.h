#pragma once
// The demo scene's screen registry: a Ravensk that enters the win screen already in the scene
// under the name "OldWin" (so lookups by type do not see it) and wires the scene's seven buttons:
//   unmount current  Unmount("OldWin"), then hides the container of the current-screen buttons
//   open current     opens the screen in the scene, while it exists
//   close current    closes it, while it exists
//   mount new        MountSingle<DemoWinController>() (pressed twice: the same copy) and activates it
//   unmount new      unmounts that copy, while it exists
//   open new         opens it, while it exists
//   close new        closes it, while it exists
// The fields are set by the scene (DemoPrototypes builds it). Main thread only.

#include <string_view>

#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Button.h"
#include "UI/Demo/DemoWinController.h"
#include "UI/Framework/Ravensk.h"

namespace QuillmereGames::RavenskCore::Demo {

class DemoUIManager : public Ravensk {
public:
    /// The key of the screen that sits in the scene.
    static constexpr std::string_view CurrentWinKey = "OldWin";

    Engine::Handle<Engine::Button> _mountNewButton;
    Engine::Handle<Engine::Button> _unmountNewButton;
    Engine::Handle<Engine::Button> _openNewButton;
    Engine::Handle<Engine::Button> _closeNewButton;
    Engine::Handle<Engine::Button> _unmountCurrentButton;
    Engine::Handle<Engine::Button> _openCurrentButton;
    Engine::Handle<Engine::Button> _closeCurrentButton;
    /// Holds the three buttons that act on the current screen.
    Engine::ObjectHandle _currentCtrlOperationsContainer;
    /// The win screen already in the scene.
    Engine::Handle<DemoWinController> _currentWin;
    /// The copy the demo mounted; empty at first.
    Engine::Handle<DemoWinController> _newWin;

protected:
    void Awake() override;

private:
    void Wire(const Engine::Handle<Engine::Button>& button, void (DemoUIManager::*action)());
    void UnmountCurrent();
    void OpenCurrent();
    void CloseCurrent();
    void MountNew();
    void UnmountNew();
    void OpenNew();
    void CloseNew();
};

} // namespace QuillmereGames::RavenskCore::Demo
