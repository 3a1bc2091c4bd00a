#pragma once
// The overlay shown while the player looks through the rifle scope (scope picture, exit button,
// dark pieces round the lens, a black cover for the blink, the distance readout, the aim marks and
// the helper arrow), the two buttons of the unscoped view, and the scope state the shot and the
// hawk read: isScopeReady is true only while the scope is fully up, and OnScopeStateChanged tells
// when it starts to rise (true) and is lowered (false). The camera manager activates the object
// before raising it; lowering deactivates it. One in the game scene. Main thread only.

#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Tween/Tween.h"
#include "Foundation/Modules/GameEvent.h"

namespace Engine {
class Image;
class Label;
} // namespace Engine

namespace Kestrine {

class ScopeCamera : public Engine::Component {
public:
    static constexpr std::string_view ClassName = "ScopeCamera";
    static constexpr double RaiseTime = 0.11;
    static constexpr double BlinkTime = 0.43;
    /// Each of the lowering's two fades (the dark pieces, then the scope and its button).
    static constexpr double LowerStepTime = 0.07;
    static constexpr float DarkAlpha = 210.0f / 255.0f;
    static constexpr float ScopeAlpha = 0.94f;

    /// The dark pieces round the lens; the first leads every sequence.
    std::vector<Engine::Handle<Engine::Image>> blackBg;
    Engine::Handle<Engine::Image> scopeImage;
    Engine::Handle<Engine::Image> xButton;
    Engine::Handle<Engine::Image> black;
    Engine::Handle<Engine::Label> distanceText;
    /// The button that raises the scope; its image goes on and off with it.
    Engine::ObjectHandle sniperButton;
    Engine::ObjectHandle restartButton;
    Engine::ObjectHandle helperArrow;
    Engine::ObjectHandle aimCircle;
    Engine::ObjectHandle aimX;
    static bool isScopeReady;
    Engine::Sequence _seq;
    static QuillmereGames::Utilities::GameEvent<bool> OnScopeStateChanged;

    /// Raises the scope.
    void OnAnim();
    /// Raises the scope behind a black blink.
    void OnScope();
    /// Lowers the scope, then shows the unscoped buttons where they belong and hides the overlay.
    void OffAnim();
    /// Hides the overlay and the unscoped buttons at once; isScopeReady keeps its value.
    void ForceOffAnim();
    /// Makes the dark pieces and the scope picture transparent.
    void Off();
    // The scene's buttons.
    void OnScopeCamera();
    void OnCharacterCamera();
    /// The cross when a fail animal or a dead one is under it, else the circle while `isActive`.
    void AimCircleToggle(bool isActive, bool isFailAnimal);
    bool GetIsActiveArrow() const;
    void ActiveHelperArrow(bool isActive);
    /// Shows the arrow and turns it in the screen's plane towards the world point `arrowTarget`.
    void UpdateHelperArrow(glm::vec3 arrowTarget);
    /// Turns the arrow to look at its own position plus `arrowTarget`.
    void Test(glm::vec3 arrowTarget);

    /// The arrow's roll, degrees, for a target at `local` in the main camera's space.
    static float ArrowAngle(glm::vec3 local);

private:
    /// Set from a lowering until the next raise.
    bool _lowering = false;
};

} // namespace Kestrine
