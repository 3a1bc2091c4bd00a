/*
 * Opens and closes the armory screen and tells listeners through events shared by the whole
 * process. isOpenedInGame steers both ends: it decides whether opening stops gameplay and whether
 * closing restarts the level, so it has to keep its value from Open to Close.
 */
#include "Meta/Armory/ArmoryController.h"

#include "Engine/Core/ProcessState.h"
#include "Game/Interface/GameSettingsController.h"
#include "Game/Levels/LevelsBrain.h"

namespace Kestrine {

namespace {

using QuillmereGames::Utilities::GameEvent;

struct Events {
    GameEvent<bool> storeOpened;
    GameEvent<bool> storeClosed;
    GameEvent<> weaponSkinSelected;
    GameEvent<> hatSelected;
    GameEvent<> topSelected;
    GameEvent<> bottomSelected;
};

// Allocated once and never freed, so the events outlive other statics at exit. The reset callback
// clears them in place, which keeps references from the getters valid.
Events& Shared() {
    static Events& events = *new Events;
    static const bool registered = [] {
        Engine::ProcessState::Register("Meta.ArmoryController", [] {
            auto& fresh = Shared();
            fresh.storeOpened.Clear();
            fresh.storeClosed.Clear();
            fresh.weaponSkinSelected.Clear();
            fresh.hatSelected.Clear();
            fresh.topSelected.Clear();
            fresh.bottomSelected.Clear();
        });
        return true;
    }();
    (void)registered;
    return events;
}

} // namespace

void ArmoryController::Open() {
    if (isOpenedInGame) {
        StandInCalls::Record("ArmoryController.HideBanner");
        // Cleared before the event below, so listeners already see gameplay as stopped.
        LevelsBrain::isGamePlay = false;
    }
    StandInScreen::Open();
    OnStoreOpened().Raise(isOpenedInGame);
}

void ArmoryController::Close() {
    // Copied first, so the branch and the last event agree whatever the restart or a listener does
    // to the member.
    const bool inGame = isOpenedInGame;
    GameSettingsController::isOpened = false;
    if (inGame) {
        LevelsBrain::RestartLevel();
        OnStoreOpened().Raise(true);
    }
    OnStoreClosed().Raise(inGame);
    StandInScreen::Close();
}

GameEvent<bool>& ArmoryController::OnStoreOpened() {
    return Shared().storeOpened;
}

GameEvent<bool>& ArmoryController::OnStoreClosed() {
    return Shared().storeClosed;
}

GameEvent<>& ArmoryController::OnWeaponSkinSelected() {
    return Shared().weaponSkinSelected;
}

GameEvent<>& ArmoryController::OnHatSelected() {
    return Shared().hatSelected;
}

GameEvent<>& ArmoryController::OnTopSelected() {
    return Shared().topSelected;
}

GameEvent<>& ArmoryController::OnBottomSelected() {
    return Shared().bottomSelected;
}

} // namespace Kestrine
