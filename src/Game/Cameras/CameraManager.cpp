/*
 * Switches the player's view by activating and deactivating virtual camera objects, and turns the
 * character's pivot from look input. Arriving at a station brings up the character camera, and
 * leaving it brings up the move camera. OnCameraMove runs on the fixed step and adds the sway that
 * the Breathing routine leaves in _breathingOffset, then limits the result by _clamp, which
 * ActionStart measures from the station's animals, or by the level record's own limits. View
 * switches also settle shared state: culling mask, aim IK, extra zoom and the timer that leaves an
 * idle scope.
 */
#include "Game/Cameras/CameraManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "Engine/Animation/AimIK.h"
#include "Engine/Camera/Camera.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/DelayedCall.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Math.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/Screen.h"
#include "Engine/UI/SpriteRenderer.h"
#include "Game/Animals/Animal.h"
#include "Game/Animals/AnimalStatsSO.h"
#include "Game/Cameras/FP_Lookpad.h"
#include "Game/Cameras/ScopeCamera.h"
#include "Game/Character/Character.h"
#include "Game/Interface/GameSettings.h"
#include "Game/Interface/GameSettingsController.h"
#include "Game/Interface/GeneralSettings.h"
#include "Game/Interface/GeneralSettingsSO.h"
#include "Game/Levels/LevelDataSO.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Levels/StationData.h"
#include "Game/Levels/TutorialBrain.h"
#include "Game/Shot/DifficultyManager.h"
#include "Game/Shot/PlayerSuccessRateClass.h"

namespace Kestrine {

namespace {

// The tuning asset, or its defaults while it is missing.
std::shared_ptr<const GeneralSettingsSO> Tuning() {
    if (std::shared_ptr<const GeneralSettingsSO> settings = GeneralSettings::Settings()) {
        return settings;
    }
    // Built once and shared, so the function never returns null and callers use the result
    // unchecked.
    static const auto defaults = std::make_shared<const GeneralSettingsSO>();
    return defaults;
}

bool IsJeepLevel() {
    const LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    // Without a current level this is false, and callers take the ordinary values instead of the
    // safari ones.
    return manager != nullptr && manager->isJeepLevel;
}

void SetLive(Engine::VirtualCamera* camera, bool live) {
    if (camera != nullptr) {
        camera->GetObject()->SetActive(live);
    }
}

// Drops the height, so an angle between two such directions measures the turn about the vertical
// axis alone.
glm::vec3 Flat(glm::vec3 direction) {
    return Engine::Math::Normalize(glm::vec3(direction.x, 0.0f, direction.z));
}

// Takes unit vectors and gives degrees from 0 to 180 without a side: a dot of 0.5 is 60 whether b
// lies left or right of a.
float AngleBetween(glm::vec3 a, glm::vec3 b) {
    // Rounding can carry the dot of two unit vectors just past 1, where the arc cosine has no value.
    return std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)) * Engine::Math::Rad2Deg;
}

} // namespace

// Brings an angle into -180 to 180: 270 becomes -90, and 725 leaves a remainder of 5. Infinity and
// NaN give 0, as a remainder of them would be NaN and spread into the rotation.
float CameraManager::GetAngle(float angle) {
    if (!std::isfinite(angle)) {
        return 0.0f;
    }
    // One remainder instead of repeated steps of 360, so that a huge angle cannot hold the frame.
    angle = std::fmod(angle, 360.0f);
    if (angle < -180.0f) {
        angle += 360.0f;
    } else if (angle > 180.0f) {
        angle -= 360.0f;
    }
    return angle;
}

float CameraManager::ClampAngle(float angle, float min, float max) {
    // Wrapping comes first, so 350 within -20 to 20 is read as -10 and kept instead of being cut
    // to 20. The limits may come in either order, while std::clamp needs the lower one first.
    return std::clamp(GetAngle(angle), std::min(min, max), std::max(min, max));
}

} // namespace Kestrine

namespace Kestrine {

void CameraManager::Awake() {
    LevelsBrain::OnLevelStarted.Subscribe({this, &CameraManager::LevelLoadSensitivityChange});
    DifficultyManager::OnPlayerLevelChanged.Subscribe({this, &CameraManager::OnPlayerLevelChanged});
}

void CameraManager::Start() {
    Character::OnArriveStationMove.Subscribe({this, &CameraManager::ActionStart});
    Character::OnLeaveStationMove.Subscribe({this, &CameraManager::ActionEnd});
    // Start may not have run by the time of OnDestroy; the flag tells it whether there are station
    // handlers to remove.
    _stationsSubscribed = true;
    if (const Engine::VirtualCamera* aim = aimCamera.Get()) {
        // Remembered as the field of view that ordinary levels return to after an extra zoom.
        _defaultAimCamFov = aim->fieldOfView;
    }
    SetCulling(onFreelookLayers);
    if (enableBreathing) {
        _breathingRoutine = StartRoutine(Breathing());
    }
    // The handler ignores both arguments. It applies the current category's breathing settings,
    // which may stop the routine started just above.
    OnPlayerLevelChanged(0, 0);
}

void CameraManager::OnDestroy() {
    SingletonBehaviour::OnDestroy();
    StopRoutine(_breathingRoutine);
    LevelsBrain::OnLevelStarted.Unsubscribe({this, &CameraManager::LevelLoadSensitivityChange});
    DifficultyManager::OnPlayerLevelChanged.Unsubscribe({this, &CameraManager::OnPlayerLevelChanged});
    if (_stationsSubscribed) {
        Character::OnArriveStationMove.Unsubscribe({this, &CameraManager::ActionStart});
        Character::OnLeaveStationMove.Unsubscribe({this, &CameraManager::ActionEnd});
    }
}

void CameraManager::FixedUpdate() {
    OnCameraMove(static_cast<float>(Engine::Time::DeltaTime()));
}

bool CameraManager::IsAimCameraActive() const {
    const Engine::VirtualCamera* aim = aimCamera.Get();
    return aim != nullptr && aim->IsActiveAndEnabled();
}

void CameraManager::SetCulling(Engine::LayerMask mask) {
    if (Engine::Camera* camera = mainCamera.Get()) {
        camera->cullingMask = mask;
    }
}

Character* CameraManager::StationCharacter() {
    // Looked for rather than made: without the game scene's character there is nothing to turn.
    if (_character.Get() == nullptr) {
        _character = Engine::Handle<Character>(Engine::Object::FindFirstObjectOfType<Character>());
    }
    return _character.Get();
}

void CameraManager::SetAimIK(bool enabled) {
    if (Character* character = StationCharacter()) {
        if (Engine::AimIK* aim = character->aimIK.Get()) {
            aim->SetEnabled(enabled);
        }
    }
}

void CameraManager::ShowDotAim(bool shown) {
    if (Engine::SpriteRenderer* dot = dotAim.Get()) {
        dot->SetEnabled(shown);
    }
}

void CameraManager::StopSwitchFreelookTimer() {
    StopRoutine(_switchFreelookTimerRoutine);
    _switchFreelookTimerRoutine = {};
}

void CameraManager::OnCharacterCamera() {
    SetCulling(onFreelookLayers);
    if (ScopeCamera* scope = _scopeCamera.Get()) {
        if (Engine::Label* distance = scope->distanceText.Get()) {
            distance->text.clear();
        }
        scope->OffAnim();
    }
    SetLive(characterCamera.Get(), true);
    SetLive(moveCamera.Get(), false);
    SetLive(aimCamera.Get(), false);
    SetAimIK(true);
    ResetExtraZoom();
    // The counterpart of the state 2 asked for in OnScopeCamera: on level 1, coming back to this
    // view puts a started tutorial at state 1.
    if (LevelsBrain::LevelNumber() == 1) {
        if (TutorialBrain* tutorial = TutorialBrain::Instance(); tutorial != nullptr && tutorial->isTutorialStart) {
            tutorial->JumpToState(1);
        }
    }
    ShowDotAim(useDotAimPoint);
    StopSwitchFreelookTimer();
}

// The cameras switch at once, while the culling mask, the overlay and the idle timer follow after
// ScopeOverlayDelay, if the aim camera is still active by then.
void CameraManager::OnScopeCamera() {
    TutorialBrain::JumpOnFirstLevel(2);
    SetLive(moveCamera.Get(), false);
    SetLive(characterCamera.Get(), false);
    SetLive(aimCamera.Get(), true);
    SetAimIK(false);
    Engine::DelayedCall::After(GetLifetime(), ScopeOverlayDelay, [this] {
        // Left again before the rig arrived: the overlay would rise over another view and let the
        // shot fire from it.
        if (!IsAimCameraActive()) {
            return;
        }
        SetCulling(onScopeLayers);
        if (ScopeCamera* scope = _scopeCamera.Get()) {
            scope->GetObject()->SetActive(true);
            scope->OnAnim();
        }
        ShowDotAim(false);
        if (Tuning()->switchToFreelookWhenNotAction) {
            // Leaving and entering the scope again within the delay lets both delayed calls get
            // this far; stopping the first timer keeps a single one running.
            StopSwitchFreelookTimer();
            _switchFreelookTimerRoutine = StartRoutine(SwitchFreelookTimer());
        }
    });
}

void CameraManager::OnMoveCamera() {
    SetCulling(onFreelookLayers);
    if (ScopeCamera* scope = _scopeCamera.Get()) {
        scope->ForceOffAnim();
        scope->GetObject()->SetActive(false);
    }
    SetLive(moveCamera.Get(), true);
    SetLive(aimCamera.Get(), false);
    SetAimIK(false);
    ResetExtraZoom();
    ShowDotAim(false);
    StopSwitchFreelookTimer();
}

// Leaves the other cameras' active state alone, so OffShootCamera returns to them by switching off
// this one.
void CameraManager::OnShootCamera() {
    ResetExtraZoom();
    SetLive(shootCamera.Get(), true);
    StopSwitchFreelookTimer();
    SetCulling(onFreelookLayers);
    SetAimIK(false);
}

void CameraManager::OffShootCamera() {
    SetLive(shootCamera.Get(), false);
    SetAimIK(true);
}

void CameraManager::OffAllCamera() {
    SetCulling(onFreelookLayers);
    SetLive(moveCamera.Get(), false);
    SetLive(aimCamera.Get(), false);
    SetLive(characterCamera.Get(), false);
    SetLive(shootCamera.Get(), false);
    if (ScopeCamera* scope = _scopeCamera.Get()) {
        scope->GetObject()->SetActive(false);
    }
    SetAimIK(true);
    ResetExtraZoom();
    ShowDotAim(false);
    StopSwitchFreelookTimer();
}

void CameraManager::ZoomAimCamera(float fieldOfView, double seconds, bool endsZoom) {
    // The old tween must go first, or two of them would write the field of view at once.
    _extraZoomTweener.Kill();
    Engine::VirtualCamera* aim = aimCamera.Get();
    if (aim == nullptr) {
        // With no lens to move there is no tween to wait for, so the flag takes its final value
        // now.
        _isExtaZoomEnabled = !endsZoom;
        return;
    }
    Engine::Handle<Engine::VirtualCamera> lens(aim);
    _extraZoomTweener = Engine::Tweens::To([lens] { return lens ? lens->fieldOfView : 0.0f; },
                                           [lens](float value) {
                                               if (Engine::VirtualCamera* camera = lens.Get()) {
                                                   camera->fieldOfView = value;
                                               }
                                           },
                                           fieldOfView, seconds);
    _extraZoomTweener.SetEase(Engine::Ease::InOutSine).SetLink(GetLifetime());
    if (endsZoom) {
        // On the way back the flag stays set until the lens arrives, so another ResetExtraZoom in
        // between restarts the return from the current field of view.
        _extraZoomTweener.OnComplete([this] { _isExtaZoomEnabled = false; });
    } else {
        _isExtaZoomEnabled = true;
    }
}

void CameraManager::OnScopeTargetingAnimal() {
    if (_isExtaZoomEnabled && !IsAimCameraActive()) {
        return;
    }
    const auto tuning = Tuning();
    // The last argument keeps the zoom flag set, which is what lets ResetExtraZoom act later.
    ZoomAimCamera(IsJeepLevel() ? tuning->extraZoomFovSafari : tuning->extraZoomFov, tuning->extraZoomChangeTime,
                  false);
}

void CameraManager::ResetExtraZoom() {
    // View switches call this without knowing the zoom's state; with no extra zoom on, it leaves
    // the lens alone.
    if (!_isExtaZoomEnabled) {
        return;
    }
    const auto tuning = Tuning();
    // The return takes half the time of the zoom in: a change time of 0.4 gives 0.2 seconds.
    ZoomAimCamera(IsJeepLevel() ? tuning->defaultZoomFovSafari : _defaultAimCamFov, tuning->extraZoomChangeTime * 0.5,
                  true);
}

void CameraManager::OnCameraMove(float deltaTime) {
    Character* character = StationCharacter();
    // The view holds still while settings are open, outside play and while the character walks.
    // The smoothed input in lookAt is kept as it was, not reset.
    if (GameSettingsController::isOpened || !LevelsBrain::isGamePlay || character == nullptr || character->isWalk) {
        return;
    }
    Engine::Object* pivot = character->followObject.Get();
    if (pivot == nullptr) {
        return;
    }
    FP_Input* input = FP_Input::Instance();
    const glm::vec2 v = input != nullptr ? input->LookInput() : glm::vec2(0.0f);
    // Moves lookAt a share of the way to the input. With _smooth at 10 and a step of 0.02 the
    // share is 0.2, so an input of 1 gives 0.2, then 0.36. The clamp stops a long step from
    // overshooting the input.
    lookAt += (v - lookAt) * Engine::Math::Clamp01(_smooth * deltaTime);
    float h = lookAt.x;
    float speed = IsAimCameraActive() ? _lookSensitivity : _freeLookSensitive;

    const FP_Lookpad* pad = input != nullptr ? input->mobileInputs.lookPad.Get() : nullptr;
    const bool pressed = pad != nullptr && pad->IsPressed() && Engine::Input::GetKey(Engine::KeyCode::Mouse0);
    const Engine::PointerEventData* pointer = Engine::EventSystem::Pointer(0);
    const float x = pointer != nullptr ? pointer->position.x : 0.0f;
    const float width = Engine::Screen::Width();
    // screenLimit is a percentage of the width. At 90 on a screen 1000 wide, holding the look pad
    // beyond 900 turns steadily one way and below 100 the other. In these bands a fixed input and
    // speed replace the drag, so the player's sensitivity has no effect there.
    if (pressed && x > screenLimit / 100.0f * width) {
        h = EdgeInput;
        speed = limitSwerveSpeed;
    } else {
        speed *= GameSettings::Sensitivity();
        if (pressed && x < (1.0f - screenLimit / 100.0f) * width) {
            h = -EdgeInput;
            speed = limitSwerveSpeed;
        }
    }

    Engine::Transform& transform = pivot->GetTransform();
    const glm::vec3 e = transform.LocalEulerAngles();
    glm::quat rotation = Engine::Math::Euler(e.x - lookAt.y * _lookSensitivity, e.y + speed * h, e.z);
    // The sway goes in before the limits are applied, so it cannot carry the view past them.
    rotation = Engine::Math::Euler(Engine::Math::EulerAngles(rotation) + _breathingOffset);

    // These are the default limits: the character's own for pitch, and the same reach to both
    // sides for yaw.
    glm::vec2 vertical = character->_yClamps;
    glm::vec2 horizontal(-_clamp, _clamp);
    const LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    const LevelDataSO* record = LevelsBrain::CurrentLevelData.get();
    if (manager != nullptr && record != nullptr && record->overrideClamps && manager->stationIndex > 0) {
        // Stations count from 1 here and the lists from 0, so station 2 reads entry 1, and station
        // 0 keeps the defaults. The lists are checked separately: one that is too short leaves
        // only its own axis at the default.
        const auto index = static_cast<std::size_t>(manager->stationIndex - 1);
        if (index < record->verticalClamps.size()) {
            vertical = record->verticalClamps[index];
        }
        if (index < record->horizontalClamps.size()) {
            horizontal = record->horizontalClamps[index];
        }
    }
    const glm::vec3 angles = Engine::Math::EulerAngles(rotation);
    // Roll is set to 0, which drops any tilt left by the conversions. ClampAngle wraps the angles
    // first, so it does not matter whether they come as 350 or -10.
    transform.SetLocalRotation(Engine::Math::Euler(ClampAngle(angles.x, vertical.x, vertical.y),
                                                   ClampAngle(angles.y, horizontal.x, horizontal.y), 0.0f));
}

// Finds how far the view must turn to reach the living main animals: angles of 12 and 35 give 35.
// Empty handles, dead animals and other types are passed over, and with none left the result is 1.
float CameraManager::GetClamp(const std::vector<Engine::Handle<Animal>>& animals) const {
    float widest = 1.0f;
    for (const Engine::Handle<Animal>& handle : animals) {
        const Animal* animal = handle.Get();
        if (animal != nullptr && animal->animalType == AnimalType::MainAnimal && !animal->isDeath()) {
            widest = std::max(widest, GetAngle(*animal));
        }
    }
    return widest;
}

float CameraManager::GetAngle(const Animal& targetEnemy) const {
    const Engine::VirtualCamera* aim = aimCamera.Get();
    const Engine::Object* target = aim != nullptr ? aim->follow.Get() : nullptr;
    if (target == nullptr) {
        return 0.0f;
    }
    const glm::vec3 forward = Engine::Math::Normalize(target->GetTransform().Forward());
    // Measures to a point moveRadius beyond the animal along the facing direction. With the animal
    // 10 ahead and 10 to the side and a radius of 10, the point is 20 ahead and 10 aside, about 27
    // degrees instead of 45. The result depends on where the follow target faces at the time of
    // the call.
    const glm::vec3 aimPoint = targetEnemy.GetTransform()->Position() + forward * targetEnemy.Stats().moveRadius;
    return AngleBetween(Flat(forward), Flat(aimPoint - target->GetTransform().Position()));
}

// Unlike GetAngle, keeps the height difference and measures to the object's own position. It also
// gives 0 without an aim camera or its follow target.
float CameraManager::GetAngleWithY(const Engine::Object& targetEnemy) const {
    const Engine::VirtualCamera* aim = aimCamera.Get();
    const Engine::Object* target = aim != nullptr ? aim->follow.Get() : nullptr;
    if (target == nullptr) {
        return 0.0f;
    }
    const glm::vec3 forward = Engine::Math::Normalize(target->GetTransform().Forward());
    return AngleBetween(
        forward, Engine::Math::Normalize(targetEnemy.GetTransform().Position() - target->GetTransform().Position()));
}

// Picks the look speeds, smoothing and resting field of view for the level that started.
// ResetExtraZoom chooses between the same two fields of view, so the pair has to stay in step.
void CameraManager::LevelLoadSensitivityChange() {
    const auto tuning = Tuning();
    const bool jeep = IsJeepLevel();
    _lookSensitivity = jeep ? tuning->LookSensitivitySafari : tuning->LookSensitivity;
    _freeLookSensitive = jeep ? tuning->FreeLookSensitivitySafari : tuning->FreeLookSensitivity;
    _smooth = jeep ? tuning->SmoothSafari : tuning->Smooth;
    if (Engine::VirtualCamera* aim = aimCamera.Get()) {
        aim->fieldOfView = jeep ? tuning->defaultZoomFovSafari : _defaultAimCamFov;
    }
}

void CameraManager::OnPlayerLevelChanged(const std::int32_t&, const std::int32_t&) {
    const PlayerSuccessRateClass* category = DifficultyManager::CurrentLevelSuccessRates();
    // Without a category the earlier breathing settings stay in force.
    if (category == nullptr) {
        return;
    }
    const BreathingSettings& breathing = category->breathingSettings;
    enableBreathing = breathing.enabledScopeBeathing;
    // The record holds hundredths: 50 becomes 0.5.
    maxBreathingDistance = breathing.maxScopeBeathingDistance / 100.0f;
    minBreathingDistance = breathing.minScopeBeathingDistance / 100.0f;
    breathingSpeed = breathing.scopeBeathingSpeed / 100.0f;
    // OnCameraMove goes on adding whatever is stored here, so an old sway must not outlive the
    // settings or the routine that made it.
    _breathingOffset = glm::vec3(0.0f);
    if (enableBreathing && !_breathingRoutine.IsRunning()) {
        _breathingRoutine = StartRoutine(Breathing());
    } else if (!enableBreathing && _breathingRoutine.IsRunning()) {
        StopRoutine(_breathingRoutine);
        _breathingRoutine = {};
        _breathingOffset = glm::vec3(0.0f);
    }
}

void CameraManager::ActionStart() {
    LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    // The view changes even when there is no level or station; only the measuring of the limit
    // depends on them.
    OnCharacterCamera();
    if (manager == nullptr || manager->CurrentStation() == nullptr) {
        return;
    }
    // The station is read again when the delay ends: the level may have been released meanwhile.
    Engine::Handle<LevelManager> level(manager);
    const std::int32_t station = manager->stationIndex;
    Engine::DelayedCall::After(GetLifetime(), ClampDelay, [this, level, station] {
        LevelManager* current = level.Get();
        // A changed index means the player has moved on, and the old station's animals must not
        // set the new one's limit. Until the delay ends, _clamp keeps its previous value.
        if (current == nullptr || current->stationIndex != station || current->CurrentStation() == nullptr) {
            return;
        }
        _clamp = GetClamp(current->CurrentStation()->animalMoves) + ClampMargin;
    });
}

void CameraManager::ActionEnd() {
    OnMoveCamera();
    if (ScopeCamera* scope = _scopeCamera.Get()) {
        scope->ForceOffAnim();
    }
}

Engine::Routine CameraManager::Breathing() {
    while (true) {
        if (IsAimCameraActive()) {
            // Time is the position in the noise, so breathingSpeed sets how quickly the sway
            // changes. The two axes read the noise along different lines and so do not move in
            // step. With limits of -0.1 and 0.1, a noise value of 0.75 gives 0.05.
            const auto t = static_cast<float>(Engine::Time::GameTime()) * breathingSpeed;
            _breathingOffset = glm::vec3(
                Engine::Math::Lerp(minBreathingDistance, maxBreathingDistance, Engine::Math::PerlinNoise(t, 0.0f)),
                Engine::Math::Lerp(minBreathingDistance, maxBreathingDistance, Engine::Math::PerlinNoise(0.0f, t)),
                0.0f);
            co_await Engine::NextFrame{};
        } else {
            _breathingOffset = glm::vec3(0.0f);
            // Outside the scope the check is made at this interval instead of each frame, so the
            // sway may begin that much after the aim camera comes on.
            co_await Engine::WaitSeconds{SwayIdleWait};
        }
    }
}

// Returns an idle scope to the character camera, and ends by itself once the aim camera is off.
// Holding the button restarts the count.
Engine::Routine CameraManager::SwitchFreelookTimer() {
    double elapsed = 0.0;
    while (IsAimCameraActive()) {
        if (Engine::Input::GetKey(Engine::KeyCode::Mouse0)) {
            elapsed = 0.0;
        }
        // Unscaled time keeps the count in real seconds when the game's time is slowed or stopped.
        elapsed += Engine::Time::UnscaledDeltaTime();
        if (elapsed >= Tuning()->switchFreelookDelay) {
            // Forgotten first: the view switch stops the timer, and this is the timer.
            _switchFreelookTimerRoutine = {};
            OnCharacterCamera();
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

} // namespace Kestrine
