#pragma once
// The bar and marker above an animal (child 0 the bar, child 1 the marker arrow). Built with its
// animal: the marker shows over a main animal until the first hit; the bar appears at the first
// hit and drains, the back fill at once and the front fill after it; at death the bar fades and
// goes. A boss carries the damage of the previous station's boss into its bar. It turns to the
// camera every physics step. Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Tween/Tween.h"

namespace Engine {
class Camera;
class CanvasGroup;
class Image;
} // namespace Engine

namespace Kestrine {

class Animal;
class AggressiveAnimal;

class AnimalHealthbar : public Engine::Component {
public:
    static constexpr double FrontFillDelay = 0.2;
    static constexpr double FrontFillTime = 0.2;
    static constexpr double FadeOutTime = 0.3;

    /// The animal the bar is above; its nearest parent animal when left empty.
    Engine::Handle<Animal> targetAnimal;
    Engine::Handle<Engine::Image> backFillImage;
    Engine::Handle<Engine::Image> frontFillImage;
    Engine::Handle<Engine::CanvasGroup> canvasGroup;
    /// 1 / the animal's life count when prepared.
    float decraseRate = 0.0f;
    Engine::Handle<Engine::Camera> targetCamera;
    /// The bar has been shown.
    bool isActive = false;
    Engine::Tween barTweener;
    Engine::Handle<AggressiveAnimal> _targetAggressiveAnimal;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("backFillImage", self.backFillImage);
        visit("frontFillImage", self.frontFillImage);
        visit("canvasGroup", self.canvasGroup);
    }

    void OnAnimalHitted();
    /// An aggressive animal announced its attack: the marker goes.
    void TurnOffArrow();
    /// A boss reached its next station: the bar hides.
    void OnBossAnimalArrived();
    /// Fades the bar out and removes it.
    void OnAnimalDead();

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void ShowChild(std::size_t index, bool shown);
    bool _prepared = false;
    bool _listening = false;
};

} // namespace Kestrine
