#pragma once
// The holder of the game scene's camera rig: the rendering camera and the four views (walking
// between stations, free look at a station, the scope, the shot). It switches the views and the
// scope overlay with them, turns the character's camera pivot from the look pad in every physics
// step within the station's limits, sways the scope with the player's breathing, zooms the scope
// in while an animal is under the cross, and drops back from the scope to free look after a while
// without touch. A scene singleton (one per game scene). Main thread only.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Handle.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Routine.h"
#include "Engine/Tween/Tween.h"
#include "Foundation/Modules/SingletonBehaviour.h"

namespace Engine {
class Camera;
class Object;
class SpriteRenderer;
class VirtualCamera;
} // namespace Engine

namespace Kestrine {

class Animal;
class Character;
class ScopeCamera;
struct StationAndTarget;

class CameraManager : public QuillmereGames::Utilities::SingletonBehaviour<CameraManager> {
public:
    static constexpr std::string_view ClassName = "CameraManager";
    /// How long after the aim camera is switched on the overlay rises (the rig's blend).
    static constexpr double ScopeOverlayDelay = 0.25;
    /// How long after arriving at a station its horizontal range is worked out.
    static constexpr double ClampDelay = 0.65;
    /// Added to the widest main animal's angle: the free-look half-width at a station.
    static constexpr float ClampMargin = 12.0f;
    /// The blend of the main camera between views, seconds of real time, ease in-out.
    static constexpr float BlendTime = 0.25f;
    /// The horizontal input at a screen edge (the edge turn ignores the drag).
    static constexpr float EdgeInput = 0.5f;
    /// How long the sway routine sleeps while the aim camera is off, game seconds.
    static constexpr double SwayIdleWait = 0.2;

    bool useDotAimPoint = false;
    Engine::LayerMask onScopeLayers = Engine::LayerMask::Everything();
    Engine::LayerMask onFreelookLayers = Engine::LayerMask::Everything();
    Engine::Handle<Engine::Camera> mainCamera;
    Engine::Handle<Engine::VirtualCamera> moveCamera;
    Engine::Handle<Engine::VirtualCamera> aimCamera;
    Engine::Handle<Engine::VirtualCamera> characterCamera;
    Engine::Handle<Engine::VirtualCamera> shootCamera;
    Engine::Handle<ScopeCamera> _scopeCamera;
    /// Where a predator charging the player runs to.
    Engine::ObjectHandle attackTarget;
    /// Half-width of the horizontal free-look range at the current station, degrees.
    float _clamp = 0.0f;
    float limitSwerveSpeed = 0.456f;
    /// Percentage of the screen width beyond which the edge turn starts.
    float screenLimit = 87.5f;
    Engine::Handle<Engine::SpriteRenderer> dotAim;
    bool _isExtaZoomEnabled = false;
    Engine::Tween _extraZoomTweener;
    float _defaultAimCamFov = 60.0f;
    Engine::RoutineHandle _switchFreelookTimerRoutine;
    float _lookSensitivity = 0.0f;
    float _freeLookSensitive = 0.0f;
    float _smooth = 0.0f;
    bool enableBreathing = true;
    float maxBreathingDistance = 0.01f;
    float minBreathingDistance = -0.01f;
    float breathingSpeed = 0.25f;
    Engine::RoutineHandle _breathingRoutine;
    glm::vec3 _breathingOffset{0.0f};
    /// The smoothed look input.
    glm::vec2 lookAt{0.0f};

    // View switches.
    void OnCharacterCamera();
    void OnScopeCamera();
    void OnMoveCamera();
    void OnShootCamera();
    void OffShootCamera();
    void OffAllCamera();
    /// Zooms the scope in while an animal is under the cross (called every frame it is).
    void OnScopeTargetingAnimal();
    /// Zooms the scope back out; nothing when it is not zoomed.
    void ResetExtraZoom();

    /// Turns the character's camera pivot from the look input; one physics step of `deltaTime`.
    void OnCameraMove(float deltaTime);

    /// `angle` wrapped into [-180, 180] degrees; non-finite angles read as 0.
    static float GetAngle(float angle);
    /// Wrapped as GetAngle, then clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);
    /// The widest ground-plane angle, degrees, from the aim camera's heading to a live main animal
    /// of `animals` (at least 1).
    float GetClamp(const std::vector<Engine::Handle<Animal>>& animals) const;
    /// The ground-plane angle, degrees, from the aim camera's heading to where `targetEnemy` may
    /// stand (its position pushed along the heading by its move radius).
    float GetAngle(const Animal& targetEnemy) const;
    /// The angle in space, degrees, between the aim camera's heading and the direction to `target`.
    float GetAngleWithY(const Engine::Object& target) const;

    // Subscriptions.
    void LevelLoadSensitivityChange();
    void OnPlayerLevelChanged(const std::int32_t& before, const std::int32_t& after);
    void ActionStart();
    void ActionEnd();

    /// True while the aim camera's object and component are live.
    bool IsAimCameraActive() const;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Engine::Routine Breathing();
    Engine::Routine SwitchFreelookTimer();
    void StopSwitchFreelookTimer();
    void SetCulling(Engine::LayerMask mask);
    void SetAimIK(bool enabled);
    void ShowDotAim(bool shown);
    void ZoomAimCamera(float fieldOfView, double seconds, bool endsZoom);
    Character* StationCharacter();

    /// The station the last arrival remembered.
    StationAndTarget* _currentStation = nullptr;
    bool _stationsSubscribed = false;
    Engine::Handle<Character> _character;
};

} // namespace Kestrine
