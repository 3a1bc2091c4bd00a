/*
 * Keeps no count of its own: whatever writes the label reads the current level manager at that
 * moment. Three handlers hang on two static events, subscribed in Awake and dropped in OnDestroy,
 * and each level start enters the shot handler anew so that its place in the order follows the
 * manager's.
 */
#include "Game/Interface/BulletUI.h"

#include <string>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Label.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Shot/SniperShoot.h"

namespace Kestrine {

namespace {
/// Where the level start leaves the bullet animation: its end.
constexpr float AnimationEnd = 1.0f;
} // namespace

std::int32_t BulletUI::bulletCount() {
    const LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    return manager != nullptr ? manager->bulletCount : 0;
}

void BulletUI::Awake() {
    LevelsBrain::OnLevelStarted.Subscribe({this, &BulletUI::SetUiActive});
    LevelsBrain::OnLevelStarted.Subscribe({this, &BulletUI::ResetBulletAnimation});
    SniperShoot::OnPlayerShoot.Subscribe({this, &BulletUI::DecreaseBullet});
}

// The events are static and outlive this object, so each handler entered in Awake has to come off
// here.
void BulletUI::OnDestroy() {
    LevelsBrain::OnLevelStarted.Unsubscribe({this, &BulletUI::SetUiActive});
    LevelsBrain::OnLevelStarted.Unsubscribe({this, &BulletUI::ResetBulletAnimation});
    SniperShoot::OnPlayerShoot.Unsubscribe({this, &BulletUI::DecreaseBullet});
}

void BulletUI::SetUiActive() {
    // Behind the level's manager, which subscribes as the level object is made: the count read at
    // a shot is the one after the shot.
    SniperShoot::OnPlayerShoot.Unsubscribe({this, &BulletUI::DecreaseBullet});
    // With 5 bullets and a shot that takes one, running ahead of the manager would write 5 instead
    // of 4.
    SniperShoot::OnPlayerShoot.Subscribe({this, &BulletUI::DecreaseBullet});
    const LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    // A jeep level leaves here with the label unwritten and the listed objects untouched.
    if (manager != nullptr && manager->isJeepLevel) {
        GetObject()->SetActive(false);
        return;
    }
    ChangeBulletText();
    for (const Engine::ObjectHandle& object : uiObjects) {
        if (Engine::Object* shown = object.Get()) {
            shown->SetActive(true);
        }
    }
}

void BulletUI::ResetBulletAnimation() {
    Engine::AnimationPlayer* player = bulletImageAnimator.Get();
    if (player == nullptr || !decraseAnimation) {
        return;
    }
    if (auto state = player->Play(decraseAnimation)) {
        state->SetTime(AnimationEnd);
    }
}

void BulletUI::DecreaseBullet() {
    if (Engine::AnimationPlayer* player = bulletImageAnimator.Get(); player != nullptr && decraseAnimation) {
        if (auto state = player->Play(decraseAnimation)) {
            // Back to the start, since the level start leaves the same clip's state at its end.
            state->SetTime(0.0f);
        }
    }
    ChangeBulletText();
}

// The passed count is ignored; the label follows the manager even if the two differ.
void BulletUI::BulletCountUpdate(std::int32_t /*newBulletCount*/) {
    ChangeBulletText();
}

void BulletUI::ChangeBulletText() {
    if (Engine::Label* label = bulletText.Get()) {
        label->text = std::to_string(bulletCount());
    }
}

} // namespace Kestrine
