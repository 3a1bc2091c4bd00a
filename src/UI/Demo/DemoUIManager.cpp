/*
 * Turns button clicks into calls on two screen handles: _currentWin, which the scene supplies, and
 * _newWin, which MountNew fills. Awake enters the first in the registry and subscribes the
 * actions. Open and close requests check that their screen is alive, so a click before mounting or
 * after destruction does nothing.
 */
#include "UI/Demo/DemoUIManager.h"

#include <string>

namespace QuillmereGames::RavenskCore::Demo {

namespace {

/// The screen is there and not being destroyed.
bool Exists(const Engine::Handle<DemoWinController>& screen) {
    return screen.GetLifetime().IsAlive();
}

} // namespace

void DemoUIManager::Awake() {
    Ravensk::Awake();
    if (Exists(_currentWin)) {
        Register(std::string(CurrentWinKey), _currentWin.Get());
    }
    Wire(_unmountCurrentButton, &DemoUIManager::UnmountCurrent);
    Wire(_openCurrentButton, &DemoUIManager::OpenCurrent);
    Wire(_closeCurrentButton, &DemoUIManager::CloseCurrent);
    Wire(_mountNewButton, &DemoUIManager::MountNew);
    Wire(_unmountNewButton, &DemoUIManager::UnmountNew);
    Wire(_openNewButton, &DemoUIManager::OpenNew);
    Wire(_closeNewButton, &DemoUIManager::CloseNew);
}

void DemoUIManager::Wire(const Engine::Handle<Engine::Button>& button, void (DemoUIManager::*action)()) {
    if (Engine::Button* target = button.Get()) {
        // The lambda holds a raw `this`; tying the subscription to the manager's lifetime keeps a
        // click from calling into a destroyed manager.
        target->onClick.Subscribe([this, action] { (this->*action)(); }, GetLifetime());
    }
}

void DemoUIManager::UnmountCurrent() {
    Unmount(std::string(CurrentWinKey));
    // The container is hidden whatever became of the unmount, and no action here shows it again.
    if (Engine::Object* container = _currentCtrlOperationsContainer.Get()) {
        container->SetActive(false);
    }
}

void DemoUIManager::OpenCurrent() {
    if (Exists(_currentWin)) {
        _currentWin->Open();
    }
}

void DemoUIManager::CloseCurrent() {
    if (Exists(_currentWin)) {
        _currentWin->Close();
    }
}

void DemoUIManager::MountNew() {
    DemoWinController* win = MountSingle<DemoWinController>();
    // Stored before the null test, so a mount that yields nothing also empties the handle and the
    // other three actions become no-ops.
    _newWin = win;
    if (win != nullptr) {
        win->GetObject()->SetActive(true);
    }
}

void DemoUIManager::UnmountNew() {
    if (Exists(_newWin)) {
        Unmount(_newWin);
    }
}

void DemoUIManager::OpenNew() {
    if (Exists(_newWin)) {
        _newWin->Open();
    }
}

void DemoUIManager::CloseNew() {
    if (Exists(_newWin)) {
        _newWin->Close();
    }
}

} // namespace QuillmereGames::RavenskCore::Demo
