#pragma once
// Mounting a screen from game code: through the screen registry, with a missing interface root or
// template logged instead of ending the caller's work (a level must load even when a screen
// cannot be shown). Main thread only.

#include <exception>
#include <string>

#include "Engine/Device/DeviceLog.h"
#include "UI/Framework/Ravensk.h"

namespace Kestrine {

/// The mounted copy of TScreen's template, or null (logged).
template <class TScreen>
TScreen* MountScreen() {
    auto* registry = QuillmereGames::RavenskCore::Ravensk::Instance();
    if (registry == nullptr) {
        return nullptr;
    }
    try {
        return registry->template Mount<TScreen>();
    } catch (const std::exception& error) {
        Engine::DeviceLog::Error(std::string(TScreen::ClassName) + " cannot be mounted: " + error.what());
        return nullptr;
    }
}

/// Unmounts `screen` when it still lives.
template <class TScreen>
void UnmountScreen(TScreen* screen) {
    auto* registry = QuillmereGames::RavenskCore::Ravensk::Instance();
    if (screen != nullptr && registry != nullptr) {
        registry->Unmount(Engine::Handle<TScreen>(screen));
    }
}

} // namespace Kestrine
