/*
 * Runs the hawk button as a small state machine held in isTimeReady, canTimerTick, isTutorial and
 * levelEndedInFlight_. OnLevelStarted picks the look (locked, taught, cooling down or ready),
 * ExecuteEagle spends the readiness and spawns the hawk, and DestroyEagle, called through
 * EagleMechanic::OnEagleCompleted, begins the cooldown that Update counts until the button is
 * ready again. Awake has to come first, since it sets the cooldown length and the fill rate and
 * subscribes the handlers. Build makes the widgets and fills the handles that the other methods
 * read.
 */
#include "Game/Animals/EagleButtonController.h"

#include <cmath>
#include <memory>
#include <string>

#include "Analytics/MyAnalyticController.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Game/Animals/Animal.h"
#include "Game/Animals/EagleMechanic.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/ScopeCamera.h"
#include "Game/Character/Character.h"
#include "Game/Interface/GeneralSettings.h"
#include "Game/Interface/GeneralSettingsSO.h"
#include "Game/Interface/LocalizedText.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Shot/SniperShoot.h"
#include "Purchases/Tradwell.h"

namespace Kestrine {

namespace {

using QuillmereGames::TradwellModule::Tradwell;

void Show(const Engine::ObjectHandle& handle, bool shown) {
    if (Engine::Object* object = handle.Get()) {
        object->SetActive(shown);
    }
}

void Fill(const Engine::Handle<Engine::Image>& image, float amount) {
    if (Engine::Image* fill = image.Get()) {
        fill->SetFillAmount(amount);
    }
}

void Write(const Engine::Handle<Engine::Label>& label, const std::string& text) {
    if (Engine::Label* target = label.Get()) {
        target->text = text;
    }
}

/// Whole seconds, truncated towards zero.
std::string Seconds(float seconds) {
    return std::to_string(static_cast<long long>(std::trunc(seconds)));
}

/// The first child of the first child of `object`, or null.
Engine::Object* FirstGrandchild(Engine::Object* object) {
    Engine::Object* child = object != nullptr && object->ChildCount() > 0 ? object->GetChild(0) : nullptr;
    return child != nullptr && child->ChildCount() > 0 ? child->GetChild(0) : nullptr;
}

// FindTarget falls back to another listed animal when no main one lives, so its answer is tested
// again here for type and life.
bool LivingMainAnimalAtStation() {
    const Animal* target = EagleMechanic::FindTarget();
    return target != nullptr && target->animalType == AnimalType::MainAnimal && !target->isDeath();
}

} // namespace

bool EagleButtonController::IsJeepLevel() {
    const LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    return manager != nullptr && manager->isJeepLevel;
}

void EagleButtonController::Awake() {
    const auto settings = GeneralSettings::Settings();
    // Missing settings count as the hawk being switched off. Leaving here keeps subscribed_ false,
    // so OnDestroy has nothing to undo.
    if (settings == nullptr || !settings->hawkEnabled) {
        GetObject()->SetActive(false);
        return;
    }
    IsSubscripted = Tradwell::IsPurchased(Tradwell::GetProduct(TargetProductID));
    useTimer = IsSubscripted ? SubscribedCooldown : Cooldown;
    LevelsBrain::OnLevelStarted.Subscribe({this, &EagleButtonController::OnLevelStarted});
    LevelsBrain::OnLevelFinished.Subscribe({this, &EagleButtonController::OnLevelEnded});
    SniperShoot::OnSlowmotionExecuted.Subscribe({this, &EagleButtonController::OnLevelEnded});
    ScopeCamera::OnScopeStateChanged.Subscribe({this, &EagleButtonController::OnScopeStateChanged});
    if (Engine::Button* target = button.Get()) {
        // Tied to the component's lifetime, which is why OnDestroy has no Unsubscribe for the
        // click.
        target->onClick.Subscribe([this] { ExecuteEagle(); }, GetLifetime());
    }
    subscribed_ = true;
    // The share of the fill image gained per second: 1/120 at the normal cooldown, 1/5 = 0.2 for
    // subscribers.
    fillRatePerSecond = 1.0f / useTimer;
}

void EagleButtonController::OnDestroy() {
    if (!subscribed_) {
        return;
    }
    LevelsBrain::OnLevelStarted.Unsubscribe({this, &EagleButtonController::OnLevelStarted});
    LevelsBrain::OnLevelFinished.Unsubscribe({this, &EagleButtonController::OnLevelEnded});
    SniperShoot::OnSlowmotionExecuted.Unsubscribe({this, &EagleButtonController::OnLevelEnded});
    ScopeCamera::OnScopeStateChanged.Unsubscribe({this, &EagleButtonController::OnScopeStateChanged});
    // Covers a button destroyed while its hawk is still out, when DestroyEagle has not yet removed
    // this handler.
    EagleMechanic::OnEagleCompleted.Unsubscribe({this, &EagleButtonController::DestroyEagle});
}

void EagleButtonController::OnLevelStarted() {
    if (IsJeepLevel()) {
        ToggleButton(false);
        return;
    }
    const std::int32_t level = LevelsBrain::LevelNumber();
    Engine::Image* background = bgImage.Get();
    if (level < UnlockLevel) {
        Show(tutorialParent, false);
        Show(timerParent, false);
        Show(lockParent, true);
        if (background != nullptr) {
            background->SetEnabled(false);
        }
        // At level 3 the text is given 5 - 3 = 2.
        SetLocalized(lockerText.Get(), LevelLeftKey, std::to_string(UnlockLevel - level));
        // ExecuteEagle refuses a click while this is false, so the lock holds although
        // ToggleButton(true) below makes the group interactable.
        isTimeReady = false;
    } else {
        if (background != nullptr) {
            background->SetEnabled(true);
        }
        // Level 6 with no TutorialKey stored goes to the tutorial; level 6 with it, or level 9
        // without it, goes to the ordinary cooldown.
        if (Engine::Preferences::HasKey(TutorialKey) || level > LastTutorialLevel) {
            Show(tutorialParent, false);
            Show(lockParent, false);
            if (isTimeReady) {
                Show(timerParent, false);
                canTimerTick = false;
                Fill(fillImage, 1.0f);
            } else {
                Show(timerParent, true);
                // The count goes on from currentTime, which OnLevelEnded leaves as it was.
                canTimerTick = true;
            }
        } else {
            Show(tutorialParent, true);
            if (Engine::Object* hand = FirstGrandchild(tutorialParent.Get())) {
                if (auto* animator = hand->GetComponent<Engine::Animator>()) {
                    animator->SetBool(TapAnimatorFlag, true);
                }
            }
            Show(timerParent, false);
            Show(lockParent, false);
            canTimerTick = false;
            isTimeReady = true;
            Fill(fillImage, 1.0f);
            isTutorial = true;
        }
    }
    levelEndedInFlight_ = false;
    ToggleButton(true);
}

// Works on the canvas group and leaves the object active, so hiding the button touches neither its
// handlers nor its cooldown fields.
void EagleButtonController::ToggleButton(bool newState) {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = newState ? 1.0f : 0.0f;
        group->interactable = newState;
        group->blocksRaycasts = newState;
    }
}

// Handles both OnLevelFinished and OnSlowmotionExecuted; two runs in a row have the same result as
// one. With a hawk out it leaves a mark that DestroyEagle reads when the flight completes.
void EagleButtonController::OnLevelEnded() {
    canTimerTick = false;
    if (_currentEagle) {
        levelEndedInFlight_ = true;
    }
    ToggleButton(false);
}

void EagleButtonController::OnScopeStateChanged(bool newState) {
    if (!IsJeepLevel()) {
        ToggleButton(!newState);
    }
}

void EagleButtonController::ExecuteEagle() {
    const Character* character = Character::Instance();
    const CameraManager* cameras = CameraManager::Instance();
    const ScopeCamera* scope = cameras != nullptr ? cameras->_scopeCamera.Get() : nullptr;
    const Engine::Object* scopeButton = scope != nullptr ? scope->sniperButton.Get() : nullptr;
    // A missing scope camera or scope button counts as hidden and blocks the hawk, whereas a
    // missing character does not. _currentEagle keeps a second hawk from being sent while the
    // first is still out.
    if ((character != nullptr && character->isWalk) || !isTimeReady || ScopeCamera::isScopeReady ||
        scopeButton == nullptr || !scopeButton->ActiveSelf() || !LivingMainAnimalAtStation() || _currentEagle) {
        return;
    }
    ToggleButton(false);
    isTimeReady = false;
    MyAnalyticController::OnHawkExecuted();
    Engine::Preferences::SetInt(TutorialKey, 1);
    auto* hawk = Engine::Prototypes::Instantiate<EagleMechanic>(eaglePrefab);
    if (hawk == nullptr) {
        return;
    }
    // The handle and the subscription come before the activation: DestroyEagle does nothing on an
    // empty handle, so a completion raised earlier would be lost.
    _currentEagle = Engine::Handle<EagleMechanic>(hawk);
    levelEndedInFlight_ = false;
    EagleMechanic::OnEagleCompleted.Subscribe({this, &EagleButtonController::DestroyEagle});
    hawk->GetObject()->SetActive(true);
}

void EagleButtonController::DestroyEagle() {
    EagleMechanic* hawk = _currentEagle.Get();
    if (hawk == nullptr) {
        return;
    }
    EagleMechanic::OnEagleCompleted.Unsubscribe({this, &EagleButtonController::DestroyEagle});
    // The event is raised from inside the hawk's own Finish, so the object is destroyed with a
    // delay. The handle is emptied at once, so that the guard in ExecuteEagle no longer counts
    // this hawk.
    Engine::Object::Destroy(hawk->GetObject(), DestroyDelay);
    _currentEagle = {};
    // ResetTimer sets the fill to 1, the ready look, so the emptying to 0 below has to follow it.
    ResetTimer();
    // A flight that ended the level leaves the button hidden and play off: the end-of-level
    // screens own the level now.
    canTimerTick = !levelEndedInFlight_;
    Fill(fillImage, 0.0f);
    Write(timerText, Seconds(useTimer));
    Show(timerParent, true);
    ToggleButton(!levelEndedInFlight_);
    if (isTutorial) {
        Show(tutorialParent, false);
        if (!levelEndedInFlight_) {
            LevelsBrain::isGamePlay = true;
        }
        isTutorial = false;
    }
}

void EagleButtonController::ResetTimer() {
    currentTime = 0.0f;
    Engine::Preferences::SetFloat(CurrentTimeKey, 0.0f);
    Fill(fillImage, 1.0f);
    secondTimer = 0.0f;
}

void EagleButtonController::Update() {
    if (canTimerTick) {
        // secondTimer gathers frame time, and currentTime advances in steps of 1: at 30 with a
        // cooldown of 120 the fill is 30/120 = 0.25 and the text reads 90.
        secondTimer += static_cast<float>(Engine::Time::DeltaTime());
        if (secondTimer >= 1.0f) {
            secondTimer = 0.0f;
            currentTime += 1.0f;
            Fill(fillImage, currentTime * fillRatePerSecond);
            Write(timerText, Seconds(useTimer - currentTime));
        }
    }
    // Tested outside the tick, so a value given to SetTimer at or above useTimer also ends the
    // cooldown on the next Update. ResetTimer brings currentTime back to 0, without which this
    // branch would run again on later updates.
    if (currentTime >= useTimer) {
        canTimerTick = false;
        isTimeReady = true;
        ResetTimer();
        Show(timerParent, false);
    }
}

// Restores a cooldown under way: 45 with a cooldown of 120 gives a fill of 0.375 and the text 75,
// while 0 or less means ready. Awake must have run first, as fillRatePerSecond is 0 until then.
void EagleButtonController::SetTimer(float time) {
    currentTime = time;
    if (time > 0.0f) {
        canTimerTick = true;
        isTimeReady = false;
        Fill(fillImage, fillRatePerSecond * time);
        Write(timerText, Seconds(useTimer - time));
    } else {
        canTimerTick = false;
        isTimeReady = true;
    }
}

EagleButtonController* EagleButtonController::Build(Engine::Object& parent) {
    // On the left edge below the bullet counter: the middle of the screen is the look pad's.
    Engine::Object* root =
        Engine::CreateAnchoredUIObject("EagleButton", &parent, glm::vec2(0.04f, 0.62f), glm::vec2(0.2f, 0.7f));
    // The fields are set before the creation step reads the button.
    root->SetActive(false);
    auto* controller = root->AddComponent<EagleButtonController>();
    controller->eaglePrefab = std::string(EagleMechanic::TemplatePath);
    controller->canvasGroup = Engine::Handle<Engine::CanvasGroup>(root->AddComponent<Engine::CanvasGroup>());
    auto* background = root->AddComponent<Engine::Image>();
    controller->bgImage = Engine::Handle<Engine::Image>(background);
    controller->button = Engine::Handle<Engine::Button>(root->AddComponent<Engine::Button>());
    auto child = [](const char* name, Engine::Object* under) {
        return Engine::CreateAnchoredUIObject(name, under, glm::vec2(0.0f), glm::vec2(1.0f));
    };
    auto* fill = child("Fill", root)->AddComponent<Engine::Image>();
    fill->type = Engine::Image::Type::Filled;
    controller->fillImage = Engine::Handle<Engine::Image>(fill);
    Engine::Object* lock = child("Lock", root);
    controller->lockParent = Engine::ObjectHandle(lock);
    controller->lockerText = Engine::Handle<Engine::Label>(child("LockerText", lock)->AddComponent<Engine::Label>());
    Engine::Object* timer = child("Timer", root);
    controller->timerParent = Engine::ObjectHandle(timer);
    controller->timerText = Engine::Handle<Engine::Label>(child("TimerText", timer)->AddComponent<Engine::Label>());
    Engine::Object* tutorial = child("Tutorial", root);
    controller->tutorialParent = Engine::ObjectHandle(tutorial);
    // OnLevelStarted reaches the hand as the first child of the tutorial's first child, so Finger
    // must stay first under Tutorial and Hand first under Finger.
    Engine::Object* hand = child("Hand", child("Finger", tutorial));
    auto tap = std::make_shared<Engine::AnimatorController>("EagleTutorial");
    tap->AddState("Idle", Engine::AnimationClip::Make("Idle", 1.0f, true));
    tap->AddBool(std::string(TapAnimatorFlag));
    hand->AddComponent<Engine::Animator>()->SetController(std::move(tap));
    // Hidden until OnLevelStarted shows what fits the level.
    for (Engine::Object* hidden : {lock, timer, tutorial}) {
        hidden->SetActive(false);
    }
    root->SetActive(true);
    return controller;
}

} // namespace Kestrine
