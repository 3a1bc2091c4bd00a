/*
 * Hides the panel's object between the eagle's start and completion events. The subscriptions last
 * from Awake to OnDestroy and not just while active, because the completion event must still reach
 * the hidden panel.
 */
#include "Game/Interface/LevelMissionsBrain.h"

#include "Engine/Core/Object.h"
#include "Game/Animals/EagleMechanic.h"

namespace Kestrine {

void LevelMissionsBrain::Awake() {
    EagleMechanic::OnEagleStarted.Subscribe({this, &LevelMissionsBrain::DisableUI});
    EagleMechanic::OnEagleCompleted.Subscribe({this, &LevelMissionsBrain::EnableUI});
}

// Each pair must match its Awake subscription.
void LevelMissionsBrain::OnDestroy() {
    EagleMechanic::OnEagleStarted.Unsubscribe({this, &LevelMissionsBrain::DisableUI});
    EagleMechanic::OnEagleCompleted.Unsubscribe({this, &LevelMissionsBrain::EnableUI});
}

void LevelMissionsBrain::DisableUI() {
    GetObject()->SetActive(false);
}

void LevelMissionsBrain::EnableUI() {
    GetObject()->SetActive(true);
}

} // namespace Kestrine
