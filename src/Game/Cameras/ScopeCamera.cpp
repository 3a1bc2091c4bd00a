/*
 * Drives the scope overlay by painting its images to a known start and fading them in a tween
 * sequence held in _seq. What follows a fade, such as marking the scope ready or switching the
 * object off, happens in that sequence's completion, so killing the sequence also cancels it. The
 * _lowering flag tells a raise's completion that a lowering has begun since. The remaining methods
 * set the aim marks and the helper arrow and pass the scene's buttons on to the camera manager.
 */
#include "Game/Cameras/ScopeCamera.h"

#include <cmath>
#include <numbers>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Math.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/UiTweens.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Character/Character.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Levels/TutorialBrain.h"

namespace Kestrine {

bool ScopeCamera::isScopeReady = false;
QuillmereGames::Utilities::GameEvent<bool> ScopeCamera::OnScopeStateChanged;

namespace {

// The flag and the event are static and outlive any one overlay, so the callback puts both back to
// their starting state and drops the subscribers.
const bool registered = [] {
    Engine::ProcessState::Register("Kestrine::ScopeCamera", [] {
        ScopeCamera::isScopeReady = false;
        ScopeCamera::OnScopeStateChanged.Clear();
    });
    return true;
}();

// The given alpha replaces the colour's own. A null image is skipped, so callers can pass the
// result of Get() unchecked.
void Paint(Engine::Image* image, Engine::Color colour, float alpha) {
    if (image != nullptr) {
        colour.a = alpha;
        image->SetColor(colour);
    }
}

void SetActive(const Engine::ObjectHandle& object, bool active) {
    if (Engine::Object* target = object.Get()) {
        target->SetActive(active);
    }
}

void SetImageEnabled(const Engine::ObjectHandle& object, bool enabled) {
    if (Engine::Object* target = object.Get()) {
        if (auto* image = target->GetComponent<Engine::Image>()) {
            image->SetEnabled(enabled);
        }
    }
}

// The sequence's tweens: the first of a group is appended (it leads), the others join it.
class Group {
public:
    // Keeps a reference, so the group must not outlive its sequence. A second group on the same
    // sequence starts after the first has ended, because its leader is appended.
    explicit Group(Engine::Sequence& sequence) : sequence_(sequence) {}
    void Add(Engine::Image* image, float alpha, double seconds) {
        // A missing image does not use up the lead: the first image that exists is the one
        // appended.
        if (image == nullptr) {
            return;
        }
        Engine::Tween fade = Engine::UiTweens::Fade(image, alpha, seconds);
        if (first_) {
            sequence_.Append(fade);
            first_ = false;
        } else {
            sequence_.Join(fade);
        }
    }
    bool Any() const { return !first_; }

private:
    Engine::Sequence& sequence_;
    bool first_ = true;
};

} // namespace

void ScopeCamera::OnAnim() {
    if (Engine::Image* cover = black.Get()) {
        cover->GetObject()->SetActive(false);
    }
    // The fades below start from the current alpha, so everything is made transparent first;
    // pieces left dark would have nothing to fade.
    for (const auto& piece : blackBg) {
        Paint(piece.Get(), Engine::Color::Black(), 0.0f);
    }
    Paint(scopeImage.Get(), Engine::Color::White(), 0.0f);
    Paint(xButton.Get(), Engine::Color::White(), 0.0f);
    OnScopeStateChanged.Raise(true);
    _lowering = false;
    // A lowering still running would switch this object off at its end, in the middle of the new
    // raise.
    _seq.Kill();
    _seq = Engine::Tweens::NewSequence();
    _seq.SetLink(GetLifetime());
    Group group(_seq);
    for (const auto& piece : blackBg) {
        group.Add(piece.Get(), DarkAlpha, RaiseTime);
    }
    group.Add(scopeImage.Get(), ScopeAlpha, RaiseTime);
    group.Add(xButton.Get(), ScopeAlpha, RaiseTime);
    // With no image at all the sequence would have no length; the interval keeps the delay before
    // the scope counts as ready.
    if (!group.Any()) {
        _seq.AppendInterval(RaiseTime);
    }
    _seq.OnComplete([this] {
        TutorialBrain::JumpOnFirstLevel(3);
        SetImageEnabled(restartButton, true);
        SetActive(restartButton, false);
        // A lowering that began during the raise does not kill it; the scope it leaves is down.
        if (!_lowering) {
            isScopeReady = true;
        }
    });
}

void ScopeCamera::OnScope() {
    _lowering = false;
    Engine::Image* cover = black.Get();
    // The cover is opaque before the scope takes its final alphas, so the change happens unseen
    // and only the cover's fade shows it.
    Paint(cover, Engine::Color::Black(), 1.0f);
    if (cover != nullptr) {
        cover->GetObject()->SetActive(true);
    }
    for (const auto& piece : blackBg) {
        Paint(piece.Get(), Engine::Color::Black(), DarkAlpha);
    }
    Paint(scopeImage.Get(), Engine::Color::White(), ScopeAlpha);
    Paint(xButton.Get(), Engine::Color::White(), ScopeAlpha);
    Engine::Sequence blink = Engine::Tweens::NewSequence();
    blink.SetLink(GetLifetime());
    if (cover != nullptr) {
        blink.Append(Engine::UiTweens::Fade(cover, 0.0f, BlinkTime));
    } else {
        blink.AppendInterval(BlinkTime);
    }
    blink.OnComplete([this] {
        SetActive(restartButton, false);
        // As in OnAnim, a lowering begun during the blink keeps the scope from being marked ready.
        if (!_lowering) {
            isScopeReady = true;
        }
    });
    _seq = blink;
}

void ScopeCamera::OffAnim() {
    // The flag drops before the event and the fades, so listeners and the shot already find the
    // scope unready while it is still visible.
    isScopeReady = false;
    _lowering = true;
    OnScopeStateChanged.Raise(false);
    for (const auto& piece : blackBg) {
        Paint(piece.Get(), Engine::Color::Black(), DarkAlpha);
    }
    Paint(scopeImage.Get(), Engine::Color::White(), ScopeAlpha);
    Paint(xButton.Get(), Engine::Color::White(), ScopeAlpha);
    _seq = Engine::Tweens::NewSequence();
    _seq.SetLink(GetLifetime());
    Group dark(_seq);
    for (const auto& piece : blackBg) {
        dark.Add(piece.Get(), 0.0f, LowerStepTime);
    }
    if (!dark.Any()) {
        _seq.AppendInterval(LowerStepTime);
    }
    // A new group, so the picture and its button fade only after the dark pieces: 0.07 s and 0.07
    // s, 0.14 s in all.
    Group scope(_seq);
    scope.Add(scopeImage.Get(), 0.0f, LowerStepTime);
    scope.Add(xButton.Get(), 0.0f, LowerStepTime);
    if (!scope.Any()) {
        _seq.AppendInterval(LowerStepTime);
    }
    _seq.OnComplete([this] {
        const auto* character = Engine::Object::FindFirstObjectOfType<Character>();
        const bool walking = character != nullptr && character->isWalk;
        // The unscoped buttons come back only during play, past level one and while the character
        // stands. A walk begun during the fade therefore keeps them hidden.
        if (LevelsBrain::LevelNumber() != 1 && LevelsBrain::isGamePlay && !walking) {
            SetImageEnabled(sniperButton, true);
            SetActive(sniperButton, true);
            SetActive(restartButton, true);
        }
        // Runs after the check above and overrides it: with no animals left there is nothing to
        // aim at, so both buttons go.
        if (LevelsBrain::GetAnimalCount() == 0) {
            SetImageEnabled(sniperButton, false);
            SetActive(sniperButton, false);
            SetActive(restartButton, false);
        }
        GetObject()->SetActive(false);
    });
}

void ScopeCamera::ForceOffAnim() {
    // Killed before anything is hidden, as the completion of a running sequence could show the
    // buttons again or mark the scope ready.
    if (_seq.IsPlaying()) {
        _seq.Kill();
    }
    if (Engine::Image* cover = black.Get()) {
        cover->GetObject()->SetActive(false);
    }
    for (const auto& piece : blackBg) {
        if (Engine::Image* image = piece.Get()) {
            image->SetAlpha(0.0f);
        }
    }
    Paint(scopeImage.Get(), Engine::Color::Black(), 0.0f);
    Paint(xButton.Get(), Engine::Color::Black(), 0.0f);
    SetImageEnabled(sniperButton, false);
    SetActive(sniperButton, false);
    SetActive(restartButton, false);
    GetObject()->SetActive(false);
    OnScopeStateChanged.Raise(false);
}

void ScopeCamera::Off() {
    for (const auto& piece : blackBg) {
        Paint(piece.Get(), Engine::Color::Black(), 0.0f);
    }
    Paint(scopeImage.Get(), Engine::Color::White(), 0.0f);
}

void ScopeCamera::OnScopeCamera() {
    if (CameraManager* cameras = CameraManager::Instance()) {
        cameras->OnScopeCamera();
    }
}

void ScopeCamera::OnCharacterCamera() {
    if (CameraManager* cameras = CameraManager::Instance()) {
        cameras->OnCharacterCamera();
    }
}

void ScopeCamera::AimCircleToggle(bool isActive, bool isFailAnimal) {
    // At most one mark shows: active alone gives the circle, active with a fail animal the cross,
    // and inactive hides both.
    const bool cross = isActive && isFailAnimal;
    SetActive(aimCircle, isActive && !cross);
    SetActive(aimX, cross);
}

bool ScopeCamera::GetIsActiveArrow() const {
    const Engine::Object* arrow = helperArrow.Get();
    return arrow != nullptr && arrow->ActiveSelf();
}

void ScopeCamera::ActiveHelperArrow(bool isActive) {
    SetActive(helperArrow, isActive);
}

void ScopeCamera::UpdateHelperArrow(glm::vec3 arrowTarget) {
    Engine::Object* arrow = helperArrow.Get();
    if (arrow == nullptr) {
        return;
    }
    // Shown before the camera is looked up, so without a main camera the arrow appears with the
    // roll it last had.
    arrow->SetActive(true);
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    // In the camera's own space x and y lie along the screen, so the roll fits whichever way the
    // camera faces.
    const glm::vec3 local = camera->GetTransform()->InverseTransformPoint(arrowTarget);
    arrow->GetTransform().SetEulerAngles(glm::vec3(0.0f, 0.0f, ArrowAngle(local)));
}

void ScopeCamera::Test(glm::vec3 arrowTarget) {
    Engine::Object* arrow = helperArrow.Get();
    // A zero vector has no direction to look in, so the arrow keeps its rotation.
    if (arrow == nullptr || glm::dot(arrowTarget, arrowTarget) <= 0.0f) {
        return;
    }
    arrow->GetTransform().SetRotation(Engine::Math::LookRotation(arrowTarget));
}

float ScopeCamera::ArrowAngle(glm::vec3 local) {
    // Depth is ignored. A target straight to the left (-1, 0) gives 0 degrees, one above (0, 1)
    // gives -90 and one to the right (1, 0) gives -180, which suits a picture that points left at
    // zero roll.
    return -std::atan2(local.x, local.y) * 180.0f / std::numbers::pi_v<float> - 90.0f;
}

} // namespace Kestrine
