// The autoplayer and its aiming. It plays as a person would: it looks at the screen (where the
// target's organ shows against the crosshair, what lies on the line of fire, which buttons are up)
// and acts only with touches through the interface's event system. Aiming is closed loop: the look
// pad turns the view through a smoothing the player cannot see, so each frame's drag is worked out
// from where the organ is now, how fast the view is still turning and how fast the target moves.

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/UI/Screen.h"
#include "Game/Animals/AggressiveAnimal.h"
#include "Game/Animals/Animal.h"
#include "Game/Animals/RareAnimal.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/ScopeCamera.h"
#include "Game/Character/Character.h"
#include "Game/Interface/AnimalMarkers.h"
#include "Game/Interface/GameSettings.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Shot/Bullet.h"
#include "Game/Shot/SniperShoot.h"
#include "Game/Startup/GameLayers.h"
#include "PlayCommand.h"

namespace Longshot::App {

namespace {

using Kestrine::Animal;
using Kestrine::OrganType;

/// A target is given up after this much aiming at it.
constexpr double AimPatience = 10.0;
/// Beyond this angle from the crosshair the view is turned in free look first: a scoped drag has
/// only the width of the screen before the finger reaches the edge turn, and lifting it would fire.
constexpr float CoarseAngle = 4.0f;
/// Beyond this angle with the scope up, the scope is lowered to turn in free look.
constexpr float LowerScopeAngle = 12.0f;
/// The finger stays this far inside the edge turn's zones.
constexpr float EdgeMargin = 0.05f;
/// Share of the remaining angle a frame's drag asks for; the view's smoothing does the rest.
constexpr float Gain = 0.35f;
/// Per second: how fast the gathered angle turns into drag, and its bound (degree seconds).
constexpr float IntegralGain = 1.5f;
constexpr float IntegralLimit = 0.5f;
/// Frames the autoplayer lets the game settle after a shot before it looks for the next target.
constexpr int SettleFrames = 20;
/// Degrees the crosshair may drift against the target over a frame when the finger lets go.
constexpr float SteadyDrift = 0.03f;
/// Restarts of one level before the autoplayer stops the run.
constexpr int MaxRestarts = 3;

const char* OrganName(OrganType organ) {
    switch (organ) {
    case OrganType::Brain:
        return "brain";
    case OrganType::Heart:
        return "heart";
    case OrganType::Lung:
        return "lung";
    case OrganType::All:
        break;
    }
    return "body";
}

Engine::Camera* ViewCamera() {
    Kestrine::CameraManager* cameras = Kestrine::CameraManager::Instance();
    Engine::Camera* camera = cameras != nullptr ? cameras->mainCamera.Get() : nullptr;
    return camera != nullptr ? camera : Engine::Camera::Main();
}

/// The organ's collider on `animal`, or null (for the body, or when it has none).
Engine::Collider* OrganCollider(const Animal& animal, OrganType organ) {
    if (organ == OrganType::All) {
        return nullptr;
    }
    for (Kestrine::FatalShoot* mark : animal.GetObject()->GetComponentsInChildren<Kestrine::FatalShoot>()) {
        if (Kestrine::Bullet::OrganOf(mark->name) == organ) {
            if (auto* collider = mark->GetObject()->GetComponent<Engine::Collider>()) {
                return collider;
            }
        }
    }
    return nullptr;
}

/// The body's collider: the animal's own, or its model's.
Engine::Collider* BodyCollider(const Animal& animal) {
    for (Engine::Collider* collider : animal.GetObject()->GetComponentsInChildren<Engine::Collider>()) {
        if (collider->GetObject()->Layer() == Kestrine::GameLayers::Animal) {
            return collider;
        }
    }
    return nullptr;
}

/// Heart, else brain, else lung, else the body.
OrganType ChosenOrgan(const Animal& animal) {
    for (const OrganType organ : {OrganType::Heart, OrganType::Brain, OrganType::Lung}) {
        if (OrganCollider(animal, organ) != nullptr) {
            return organ;
        }
    }
    return OrganType::All;
}

Animal* OwnerOf(const Engine::Collider* collider) {
    Engine::Transform* holder = Kestrine::LevelManager::GetParentAnimalMove(&collider->GetObject()->GetTransform());
    return holder != nullptr ? holder->GetObject()->GetComponent<Animal>() : nullptr;
}

/// What the crosshair's line shows now: whether it meets `aimed` (a collider of `target`) before
/// the ground with no animal that must not be shot anywhere on the bullet's way (it goes through
/// the animals it hits, so one behind the target counts too).
bool LineMeets(const Animal& target, const Engine::Collider& aimed) {
    const Engine::Camera* camera = ViewCamera();
    if (camera == nullptr) {
        return false;
    }
    const Engine::Transform* view = camera->GetTransform();
    const auto mask = Engine::LayerMask::Of(Kestrine::GameLayers::Animal) |
                      Engine::LayerMask::Of(Kestrine::GameLayers::Organ) |
                      Engine::LayerMask::Of(Kestrine::GameLayers::Trap) |
                      Engine::LayerMask::Of(Kestrine::GameLayers::Terrain);
    std::vector<Engine::RaycastHit> hits =
        Engine::Physics::RaycastAll(view->Position(), view->Forward(), Engine::Physics::Infinity, mask);
    std::sort(hits.begin(), hits.end(),
              [](const Engine::RaycastHit& a, const Engine::RaycastHit& b) { return a.distance < b.distance; });
    bool met = false;
    for (const Engine::RaycastHit& hit : hits) {
        if (hit.collider == &aimed) {
            met = true;
            continue;
        }
        const int layer = hit.collider->GetObject()->Layer();
        if (layer == Kestrine::GameLayers::Terrain || layer == Kestrine::GameLayers::Trap) {
            break;
        }
        if (layer == Kestrine::GameLayers::Animal) {
            const Animal* owner = OwnerOf(hit.collider);
            if (owner != nullptr && owner != &target && owner->animalType == Kestrine::AnimalType::FailAnimal &&
                !owner->isDeath()) {
                return false;
            }
        }
    }
    return met;
}

/// Yaw and pitch of `direction`, degrees (yaw to the right, pitch up).
glm::vec2 Angles(glm::vec3 direction) {
    const float ground = std::hypot(direction.x, direction.z);
    return {glm::degrees(std::atan2(direction.x, direction.z)), glm::degrees(std::atan2(direction.y, ground))};
}

float Wrap(float degrees) {
    return Kestrine::CameraManager::GetAngle(degrees);
}

class Aim final : public IAim {
public:
    Aim(Animal* target, OrganType organ) : target_(target), organ_(organ) {}

    bool Frame(const PlayFrame& frame, PlayHands& hands) override {
        if (!start_) {
            start_ = frame.gameSeconds;
        }
        Animal* target = target_.Get();
        Engine::Collider* aimed = target != nullptr ? Aimed(*target) : nullptr;
        const Kestrine::Character* character = Kestrine::Character::Instance();
        const bool standing = character != nullptr && !character->isWalk && !character->_onStageDelay;
        if (aimed == nullptr || target->isDeath() || !standing || frame.phase != LevelPhase::Playing ||
            frame.gameSeconds - *start_ > AimPatience) {
            return GiveUp(hands);
        }
        const Engine::Camera* camera = ViewCamera();
        if (camera == nullptr) {
            return GiveUp(hands);
        }
        const Engine::Transform* view = camera->GetTransform();
        const glm::vec3 to = aimed->WorldBounds().center - view->Position();
        const glm::vec2 targetAngles = Angles(to);
        const glm::vec2 viewAngles = Angles(view->Forward());
        const double dt = std::max(frame.gameSeconds - lastSeconds_, 1e-6);
        // How fast the target and the view move across the screen, degrees per second.
        glm::vec2 targetRate(0.0f);
        glm::vec2 viewRate(0.0f);
        if (lastTarget_) {
            targetRate = glm::vec2(Wrap(targetAngles.x - lastTarget_->x), targetAngles.y - lastTarget_->y) /
                         static_cast<float>(dt);
            viewRate = glm::vec2(Wrap(viewAngles.x - lastView_->x), viewAngles.y - lastView_->y) /
                       static_cast<float>(dt);
        }
        lastTarget_ = targetAngles;
        lastView_ = viewAngles;
        lastSeconds_ = frame.gameSeconds;
        const glm::vec2 error(Wrap(targetAngles.x - viewAngles.x), targetAngles.y - viewAngles.y);

        const bool scoped = Kestrine::ScopeCamera::isScopeReady;
        if (!scoped) {
            if (raising_) {
                // The scope is on its way up; the finger waits off the glass.
                return false;
            }
            if (std::max(std::abs(error.x), std::abs(error.y)) > CoarseAngle) {
                Drag(hands, error, viewRate, targetRate, false);
                return false;
            }
            // Close enough for the scope: a finger still down is lifted first (it fires nothing
            // while the scope is down), then the scope button is tapped.
            if (hands.Finger()) {
                hands.Up();
                return false;
            }
            std::string why;
            raising_ = hands.Press(PlayButton::Scope, why);
            return false;
        }
        raising_ = false;
        if (std::max(std::abs(error.x), std::abs(error.y)) > LowerScopeAngle) {
            // Far off through the lens: lower the scope and turn in free look, as a person would.
            LowerScope(hands);
            return false;
        }
        // The release fires a frame later: the view and the target must hold still against each
        // other until then.
        const glm::vec2 drift = (viewRate - targetRate) / 60.0f;
        steady_ = hands.Finger() && std::max(std::abs(drift.x), std::abs(drift.y)) < SteadyDrift ? steady_ + 1 : 0;
        if (steady_ >= 2 && LineMeets(*target, *aimed)) {
            // Released on the organ: the rifle fires in the next frame.
            hands.Up();
            fired_ = true;
            return true;
        }
        Drag(hands, error, viewRate, targetRate, true);
        return false;
    }

    /// The aiming ended with a release on the target (not given up).
    bool Fired() const { return fired_; }

private:
    Engine::Collider* Aimed(const Animal& target) const {
        if (organ_ != OrganType::All) {
            return OrganCollider(target, organ_);
        }
        return BodyCollider(target);
    }

    /// One frame's drag towards the target, from a finger kept inside the drag's room.
    void Drag(PlayHands& hands, glm::vec2 error, glm::vec2 viewRate, glm::vec2 targetRate, bool scoped) {
        const Kestrine::CameraManager* cameras = Kestrine::CameraManager::Instance();
        if (cameras == nullptr) {
            return;
        }
        const float width = Engine::Screen::Width();
        const float height = Engine::Screen::Height();
        const glm::vec2 centre(0.5f * width, 0.5f * height);
        const float edge = cameras->screenLimit / 100.0f;
        const float left = (1.0f - edge + EdgeMargin) * width;
        const float right = (edge - EdgeMargin) * width;
        if (!hands.Finger()) {
            hands.Down(centre);
            steady_ = 0;
            return;
        }
        // The player's feel for the pad: degrees a pixel of drag turns the view by, in the end.
        const float yawPerPixel =
            std::max((scoped ? cameras->_lookSensitivity : cameras->_freeLookSensitive) *
                         Kestrine::GameSettings::Sensitivity(),
                     1e-4f);
        const float pitchPerPixel = std::max(cameras->_lookSensitivity, 1e-4f);
        const float lag = cameras->_smooth > 0.0f ? 1.0f / cameras->_smooth : 0.0f;
        const float frameSeconds = 1.0f / 60.0f;
        // What the view will still turn by from the smoothing, less what the target moves meanwhile.
        const glm::vec2 ahead = error - (viewRate - targetRate) * lag;
        // The scope's sway drifts the view steadily: what the proportional part leaves of the
        // angle is gathered up until the drag outweighs the drift.
        if (scoped) {
            integral_ = glm::clamp(integral_ + error * frameSeconds, glm::vec2(-IntegralLimit), glm::vec2(IntegralLimit));
        }
        glm::vec2 wanted = ahead * Gain + integral_ * IntegralGain + targetRate * frameSeconds;
        glm::vec2 pixels(wanted.x / yawPerPixel, wanted.y / pitchPerPixel);
        const float limit = 0.1f * width;
        pixels = glm::clamp(pixels, glm::vec2(-limit), glm::vec2(limit));
        glm::vec2 next = *hands.Finger() + pixels;
        if (next.x < left || next.x > right || next.y < 0.02f * height || next.y > 0.98f * height) {
            if (!scoped) {
                // Out of room: lift and put the finger back in the middle (nothing fires unscoped).
                hands.Up();
                return;
            }
            next = glm::clamp(next, glm::vec2(left, 0.02f * height), glm::vec2(right, 0.98f * height));
        }
        hands.Move(next);
    }

    /// Lets go without a shot: a scoped finger is lifted over the exit button, which the rifle
    /// reads as a touch on the interface.
    bool GiveUp(PlayHands& hands) {
        LiftOffTarget(hands);
        return true;
    }

    void LiftOffTarget(PlayHands& hands) {
        if (hands.Finger() && Kestrine::ScopeCamera::isScopeReady) {
            std::string why;
            if (const auto exit = hands.Where(PlayButton::Exit, why)) {
                hands.Move(*exit);
            }
        }
        hands.Up();
    }

    /// The finger comes off over the exit button (no shot), then the exit button is tapped.
    void LowerScope(PlayHands& hands) {
        if (hands.Finger()) {
            LiftOffTarget(hands);
            return;
        }
        std::string why;
        hands.Press(PlayButton::Exit, why);
        integral_ = glm::vec2(0.0f);
        steady_ = 0;
    }

    Engine::Handle<Animal> target_;
    OrganType organ_;
    std::optional<double> start_;
    std::optional<glm::vec2> lastTarget_;
    std::optional<glm::vec2> lastView_;
    double lastSeconds_ = 0.0;
    bool raising_ = false;
    int steady_ = 0;
    bool fired_ = false;
    glm::vec2 integral_{0.0f};
};

class Autoplayer final : public IPlayer {
public:
    void LevelStarted(const PlayFrame& frame) override {
        if (frame.levelNumber != level_) {
            level_ = frame.levelNumber;
            restarts_ = 0;
        }
        aim_.reset();
        givenUp_.clear();
        pressed_ = false;
        settle_ = SettleFrames;
        waiting_ = "the first target";
    }

    void Frame(const PlayFrame& frame, PlayHands& hands) override {
        switch (frame.phase) {
        case LevelPhase::Loading:
            waiting_ = "the level to load";
            return;
        case LevelPhase::Won:
            EndScreen(hands, PlayButton::Next);
            return;
        case LevelPhase::Lost:
            if (!pressed_ && ++restarts_ > MaxRestarts) {
                gaveUp_ = fmt::format("level {} lost {} times: the autoplayer gives up", frame.levelNumber,
                                      restarts_);
                return;
            }
            EndScreen(hands, PlayButton::Restart);
            return;
        case LevelPhase::Playing:
            break;
        }
        pressed_ = false;
        if (aim_) {
            if (aim_->Frame(frame, hands)) {
                // A target shot at stays a candidate: the shot may have missed it as it moved.
                if (aim_->Fired()) {
                    givenUp_.erase(aimedAt_);
                }
                aim_.reset();
                settle_ = SettleFrames;
            }
            return;
        }
        if (Busy()) {
            settle_ = SettleFrames;
            return;
        }
        if (settle_ > 0) {
            --settle_;
            return;
        }
        Animal* target = PickTarget();
        if (target == nullptr) {
            // Nothing is worth a shot: what was given up is tried again.
            givenUp_.clear();
            waiting_ = "a live target at the station";
            return;
        }
        givenUp_.insert(target);
        aimedAt_ = target;
        const OrganType organ = ChosenOrgan(*target);
        const StationRoster* roster = StationRoster::Current();
        waiting_ = fmt::format("a clear line to {} {}",
                               roster != nullptr ? roster->Name(*target) : target->GetObject()->Name(),
                               OrganName(organ));
        aim_ = std::make_unique<Aim>(target, organ);
        if (aim_->Frame(frame, hands)) {
            aim_.reset();
        }
    }

    std::string WaitingFor() const override { return waiting_; }
    std::optional<std::string> GaveUp() const override { return gaveUp_; }

private:
    void EndScreen(PlayHands& hands, PlayButton button) {
        aim_.reset();
        hands.Up();
        if (pressed_) {
            return;
        }
        std::string why;
        pressed_ = hands.Press(button, why);
        waiting_ = pressed_ ? "the next level to start" : why;
    }

    /// Waits out the raise of a shot, the station's delay, the bullet camera and the walks.
    bool Busy() {
        const Kestrine::Character* character = Kestrine::Character::Instance();
        if (character == nullptr || character->isWalk || character->_onStageDelay) {
            waiting_ = "the walk to the next station";
            return true;
        }
        if (const Kestrine::Bullet* bullet = Engine::Object::FindFirstObjectOfType<Kestrine::Bullet>()) {
            if (!bullet->isDestroy) {
                waiting_ = "the bullet camera";
                return true;
            }
        }
        if (const auto* rifle = Engine::Object::FindFirstObjectOfType<Kestrine::SniperShoot>()) {
            if (rifle->_onShoot) {
                waiting_ = "the rifle's kick";
                return true;
            }
        }
        return false;
    }

    /// A predator charging the player first, then a rare animal, then the nearest live main target.
    Animal* PickTarget() const {
        Kestrine::LevelManager* manager = Kestrine::LevelsBrain::currentLevelManager.Get();
        Kestrine::StationAndTarget* station = manager != nullptr ? manager->CurrentStation() : nullptr;
        const Engine::Camera* camera = ViewCamera();
        if (station == nullptr || camera == nullptr) {
            return nullptr;
        }
        const glm::vec3 eye = camera->GetTransform()->Position();
        Animal* best = nullptr;
        int bestRank = 0;
        float bestDistance = 0.0f;
        for (const auto& handle : station->animalMoves) {
            Animal* animal = handle.Get();
            if (animal == nullptr || animal->isDeath() || animal->animalType == Kestrine::AnimalType::FailAnimal ||
                givenUp_.contains(animal)) {
                continue;
            }
            int rank = 0;
            const auto* predator = dynamic_cast<const Kestrine::AggressiveAnimal*>(animal);
            if (predator != nullptr && predator->isCharacterAttack &&
                animal->animalMoveMoveState == Kestrine::AnimalMoveState::Attack) {
                rank = 3;
            } else if (animal->_rareAnimal || animal->GetComponent<Kestrine::RareAnimal>() != nullptr) {
                rank = 2;
            } else if (animal->animalType == Kestrine::AnimalType::MainAnimal) {
                rank = 1;
            } else {
                continue;
            }
            const float distance = glm::length(animal->GetTransform()->Position() - eye);
            if (best == nullptr || rank > bestRank || (rank == bestRank && distance < bestDistance)) {
                best = animal;
                bestRank = rank;
                bestDistance = distance;
            }
        }
        return best;
    }

    std::int32_t level_ = 0;
    int restarts_ = 0;
    bool pressed_ = false;
    int settle_ = SettleFrames;
    std::unique_ptr<Aim> aim_;
    const Animal* aimedAt_ = nullptr;
    std::set<const Animal*> givenUp_;
    std::string waiting_ = "the first level";
    std::optional<std::string> gaveUp_;
};

} // namespace

std::unique_ptr<IPlayer> MakeAutoplayer() {
    return std::make_unique<Autoplayer>();
}

std::unique_ptr<IAim> MakeAim(int index, OrganType organ) {
    const StationRoster* roster = StationRoster::Current();
    return std::make_unique<Aim>(roster != nullptr ? roster->At(index) : nullptr, organ);
}

} // namespace Longshot::App
