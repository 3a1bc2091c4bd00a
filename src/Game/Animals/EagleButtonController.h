#pragma once
// The hawk button of the in-level screen. Locked before level 5 (with the levels still to go), it
// teaches itself with a tap hint on levels 5 to 8 until the hawk has been sent once (ready at
// once), and otherwise cools down for 120 s of game time, 5 s for owners of the weekly
// subscription (read once, when the button is made; a product that cannot be had counts as not
// owned). A click sends a hawk (EagleMechanic) unless the character walks, the scope is up or its
// button hidden, the station has no living main animal or a hawk is already out. Hidden on jeep
// levels, while the scope is up, from the bullet camera on and after the level ended. The cooldown
// lives in `currentTime`, which the in-level screen carries across levels ("currentTime"). Main
// thread only.

#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Label;
} // namespace Engine

namespace Kestrine {

class EagleMechanic;

class EagleButtonController : public Engine::Component {
public:
    static constexpr std::string_view ClassName = "EagleButtonController";
    static constexpr std::string_view TutorialKey = "hawk_tutorial";
    static constexpr std::string_view CurrentTimeKey = "currentTime";
    static constexpr std::string_view LevelLeftKey = "InGame_LevelLeft";
    static constexpr std::string_view TapAnimatorFlag = "isTapTapTap";
    static constexpr int UnlockLevel = 5;
    static constexpr int LastTutorialLevel = 8;
    static constexpr float Cooldown = 120.0f;
    static constexpr float SubscribedCooldown = 5.0f;
    static constexpr double DestroyDelay = 1.0;

    /// The hawk's object template.
    std::string eaglePrefab;
    Engine::Handle<Engine::Button> button;
    Engine::Handle<Engine::CanvasGroup> canvasGroup;
    Engine::ObjectHandle lockParent;
    Engine::ObjectHandle timerParent;
    Engine::ObjectHandle tutorialParent;
    Engine::Handle<Engine::Image> bgImage;
    Engine::Handle<Engine::Image> fillImage;
    Engine::Handle<Engine::Label> timerText;
    Engine::Handle<Engine::Label> lockerText;
    Engine::Handle<EagleMechanic> _currentEagle;
    bool canTimerTick = false;
    bool isTimeReady = false;
    float currentTime = 0.0f;
    float useTimer = Cooldown;
    float fillRatePerSecond = 0.0f;
    float secondTimer = 0.0f;
    bool isTutorial = false;
    std::string TargetProductID{"com.fernhollow.longshot.subs.weekly"};
    bool IsSubscripted = false;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("eaglePrefab", self.eaglePrefab);
        visit("button", self.button);
        visit("canvasGroup", self.canvasGroup);
        visit("lockParent", self.lockParent);
        visit("timerParent", self.timerParent);
        visit("tutorialParent", self.tutorialParent);
        visit("bgImage", self.bgImage);
        visit("fillImage", self.fillImage);
        visit("timerText", self.timerText);
        visit("lockerText", self.lockerText);
    }

    void OnLevelStarted();
    void OnLevelEnded();
    void OnScopeStateChanged(bool newState);
    void ExecuteEagle();
    void SetTimer(float time);
    void ToggleButton(bool newState);
    void ResetTimer();
    void DestroyEagle();

    /// Builds the button's widgets under `parent` (the in-level screen's hawk button).
    static EagleButtonController* Build(Engine::Object& parent);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool IsJeepLevel();
    /// A level ending happened while the hawk was out.
    bool levelEndedInFlight_ = false;
    bool subscribed_ = false;
};

} // namespace Kestrine
