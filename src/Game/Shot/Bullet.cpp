/*
 * Flies a bullet to its target on unscaled time while a state machine slows the game, drives the
 * camera and finally applies the hits. BulletInstance stores the shot, Update gathers real time
 * and hands each frame to Step, and Step moves the bullet and advances bulletLifeCycle. At the
 * impact HitAnimals deals the damage and schedules DestroyBullet, which decides how the level goes
 * on. The engine's global time scale is shared with the whole game, so each path that slows it
 * relies on those last two to set it back to 1.
 */
#include "Game/Shot/Bullet.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/DelayedCall.h"
#include "Engine/Core/Launch.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Effects/ParticleSystem.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Game/Animals/AggressiveAnimal.h"
#include "Game/Animals/Animal.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/ScopeCamera.h"
#include "Game/Character/Character.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Shot/XRay.h"

namespace Kestrine {

namespace {

// Templates are process state: registered again after every reset, before the scene loads.
[[maybe_unused]] const bool launchEntry = Engine::Launch::Register(
    Engine::LaunchPhase::BeforeSceneLoad, "Kestrine.Bullet", [] { Bullet::RegisterTemplate(); });

// The marks ending in At, and WaitSeconds, are compared with totalDuration, which is real seconds
// since the first updated frame. Those that drive the states must stay in rising order: 0.1, 0.13,
// 0.15, 1.2.
constexpr float WaitSeconds = 0.1f;
constexpr float ShootAnimAt = 0.13f;
constexpr float SlowMotionAt = 0.15f;
constexpr float SpeedUpAt = 1.2f;
constexpr float CameraAnimationAt = 0.2f;
constexpr float AimAhead = 0.5f;
// Multiplied by speed and frame time this gives degrees per metre flown: 400 for each metre, a
// little more than one turn.
constexpr float SpinPerSpeed = -400.0f;
constexpr double ShootParticleFastFor = 0.5;
constexpr float ShootParticleStartSpeed = 1.5f;
constexpr float ShootParticleSlowSpeed = 0.22f;
constexpr float SlowMotionSpeed = 0.15f;
constexpr float XRaySpeed = 0.1f;
/// The 0.5 m/s crawl is left at once for a faster start when the 1.2 s mark is reached.
constexpr float SpeedUpFromCrawl = 1.9f;
constexpr float MaxCameraTime = 1.5f;
constexpr float CameraClipSeconds = 1.0f;

Engine::ParticleSystem* FirstShootParticle(const std::vector<Engine::Handle<Engine::ParticleSystem>>& particles) {
    return particles.empty() ? nullptr : particles.front().Get();
}

} // namespace

// Parameters carry the same names as the fields, so a bare name here means the parameter; the
// fields need this->.
void Bullet::BulletInstance(const Engine::RaycastHit& hit, std::vector<Engine::Handle<Animal>> targetAnimal,
                            Animal* lastAnimal, bool isXrayOn,
                            std::vector<Engine::Handle<Engine::ParticleSystem>> shootParticles,
                            std::int32_t startDistance, std::int32_t hitPower, Engine::Object* targetTransform,
                            std::string name) {
    this->targetAnimal = std::move(targetAnimal);
    this->lastAnimal = Engine::Handle<Animal>(lastAnimal);
    this->isXrayOn = isXrayOn;
    // An empty list keeps the effects the template made.
    if (!shootParticles.empty()) {
        this->shootParticles = std::move(shootParticles);
    }
    // Holds only the stretch before the near zone: a 54 m shot stores 50, and a 3 m shot stores
    // -1, which CameraNormalizedTime treats as no stretch at all.
    this->startDistance = startDistance - static_cast<std::int32_t>(NearDistance);
    this->hitPower = hitPower;
    target = Engine::ObjectHandle(targetTransform);
    this->name = std::move(name);
    if (isXrayOn) {
        // The organ may be null when the collider is missing or carries no xRayObject; the rig is
        // still set up and receives that null.
        xRayObject* organ = hit.collider != nullptr ? hit.collider->GetObject()->GetComponent<xRayObject>() : nullptr;
        refObject = Engine::Handle<xRayObject>(organ);
        if (xRay* rig = lastAnimal != nullptr ? lastAnimal->xRay.Get() : nullptr) {
            rig->XRayInstance(*this, organ);
        }
        // The game stands fully still from here until Step sets the slow-motion scale. The bullet
        // goes on because it counts unscaled time.
        Engine::Time::SetTimeScale(0.0);
    }
    // Reads the field, as the parameter has just been moved from.
    targetOrgan = OrganOf(this->name);
}

// The match is exact and case-sensitive: "brain" gives All.
OrganType Bullet::OrganOf(std::string_view name) {
    if (name == "Brain") {
        return OrganType::Brain;
    }
    if (name == "Heart") {
        return OrganType::Heart;
    }
    if (name == "Lung") {
        return OrganType::Lung;
    }
    return OrganType::All;
}

// Once detached, the camera no longer inherits the bullet's movement; it depends on its follow
// target, which Step clears near the end of the flight. OnDestroy has to remove it, since it is no
// longer a child.
void Bullet::Start() {
    if (Engine::ParticleSystem* particle = FirstShootParticle(shootParticles)) {
        particle->simulationSpeed = ShootParticleStartSpeed;
    }
    if (Engine::VirtualCamera* camera = bulletVirtualCamera.Get()) {
        camera->GetObject()->SetParent(nullptr, true);
    }
}

float Bullet::CameraNormalizedTime() const {
    // A shot from within four metres has nothing to animate over: the camera shows its end.
    if (startDistance <= 0) {
        return MaxCameraTime;
    }
    // For a stored distance of 50 the result is 0 at 52 m, 0.5 at 27 m and 1 at 2 m. It passes 1
    // over the last two metres, and the upper clamp matters for short shots: with a stored
    // distance of 1, reaching the aim point would give 3 and is held at 1.5.
    return std::clamp(1.0f - (distance - 2.0f) / static_cast<float>(startDistance), 0.0f, MaxCameraTime);
}

void Bullet::Update() {
    // Without a target totalDuration does not advance either, so the state machine stands still.
    if (!target) {
        return;
    }
    LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    if (manager != nullptr && manager->isSaveTheGirlLevel) {
        if (const Engine::Object* girl = manager->girlAnimator.Get()) {
            if (auto* animator = girl->GetComponent<Engine::Animator>()) {
                animator->SetBool("isWin", true);
            }
        }
    }
    // Scaled time would be zero or nearly so during the flight, and the bullet would hardly move.
    const auto deltaTime = static_cast<float>(Engine::Time::UnscaledDeltaTime());
    totalDuration += deltaTime;
    // The pause applies only to the first state; later frames always reach Step.
    if (totalDuration < WaitSeconds && bulletLifeCycle == BulletLifeCycle::Waiting) {
        return;
    }
    Step(deltaTime);
}

// One frame of the flight. The distance is measured before the move, so the states judge where the
// bullet stood at the start of the frame, and the switch advances by at most one state, so even a
// very long frame skips none of them.
void Bullet::Step(float deltaTime) {
    Engine::Transform* own = GetTransform();
    // The aim point lies half a metre beyond the target along the bullet's own forward direction,
    // and every distance below is measured to it.
    const glm::vec3 aimPoint = target->GetTransform().Position() + own->Forward() * AimAhead;
    distance = glm::distance(own->Position(), aimPoint);
    Engine::VirtualCamera* camera = bulletVirtualCamera.Get();
    if (distance < NearDistance && camera != nullptr && camera->follow) {
        // From four metres on the camera stops following and lets the bullet fly ahead.
        camera->follow = {};
    }
    Engine::Animator* animator = CameraAnimator.Get();
    if (totalDuration > CameraAnimationAt && animator != nullptr) {
        animator->SetEnabled(true);
        animator->GetObject()->SetActive(true);
        // The state is played anew each frame at a time worked out from the distance, so the
        // bullet's progress drives the camera and not the clock. A slower bullet means a slower
        // camera move.
        animator->Play(targetAnimal.size() < 2 ? FollowOneState : FollowTwoState, 0, CameraNormalizedTime());
    }
    if (bulletLifeCycle != BulletLifeCycle::HitAnimal && bulletLifeCycle != BulletLifeCycle::Ending) {
        const glm::vec3 toAim = aimPoint - own->Position();
        const float length = glm::length(toAim);
        const float step = currentSpeed * deltaTime;
        // Snapping to the aim point prevents overshooting: at 13 m/s and 60 frames a second one
        // step is about 0.22 m, well over the 0.08 m impact range, so the bullet could otherwise
        // jump past it. The zero-length test also avoids a division by zero.
        own->SetPosition(length <= step || length <= 0.0f ? aimPoint : own->Position() + toAim / length * step);
        if (Engine::Object* model = bulletObject.Get()) {
            Engine::Transform& transform = model->GetTransform();
            transform.SetLocalRotation(
                transform.LocalRotation() *
                glm::angleAxis(glm::radians(currentSpeed * SpinPerSpeed * deltaTime), glm::vec3(0.0f, 1.0f, 0.0f)));
        }
    }
    Engine::ParticleSystem* shootParticle = FirstShootParticle(shootParticles);
    // The effect runs fast for its first half second and is then held almost still, to suit the
    // slow motion.
    if (shootParticle != nullptr && shootParticle->Time() > ShootParticleFastFor) {
        shootParticle->simulationSpeed = ShootParticleSlowSpeed;
    }
    Animal* last = lastAnimal.Get();
    switch (bulletLifeCycle) {
    case BulletLifeCycle::Waiting:
        if (totalDuration > ShootAnimAt) {
            bulletLifeCycle = BulletLifeCycle::ShootAnimStart;
            if (animator != nullptr) {
                animator->SetEnabled(true);
                // Real time keeps the animator running while the game's time scale is close to
                // zero.
                animator->updateMode = Engine::TimeKind::Real;
            }
            if (shootParticle != nullptr) {
                shootParticle->Play();
            }
            // With the default speed of 15 this is 1.5 m/s, held only until the slow-motion mark.
            currentSpeed = speed / 10.0f;
        }
        break;
    case BulletLifeCycle::ShootAnimStart:
        if (totalDuration > SlowMotionAt) {
            bulletLifeCycle = BulletLifeCycle::SlowMoSpeedIncrease;
            currentSpeed = SlowMotionSpeed;
            Engine::Time::SetTimeScale(SlowMotionScale);
        }
        break;
    case BulletLifeCycle::SlowMoSpeedIncrease:
        if (totalDuration >= SpeedUpAt) {
            if (CameraManager* cameras = CameraManager::Instance()) {
                cameras->OffShootCamera();
            }
            if (currentSpeed == NearSpeed) {
                currentSpeed = SpeedUpFromCrawl;
            }
            // The speed grows by half of the full speed per second: with the default 15 that is
            // 7.5 m/s each second, so going from 0.15 to 15 takes about two seconds.
            currentSpeed = std::clamp(currentSpeed + deltaTime * speed * 0.5f, 0.0f, speed);
            if (distance < NearDistance) {
                bulletLifeCycle = BulletLifeCycle::xRayTrigger;
                Engine::Time::SetTimeScale(SlowMotionScale);
            }
        }
        break;
    // Lasts a single frame. Without an organ hit it only passes on to the next state; OnXrayObject
    // is undone by OffXrayObject in DestroyBullet.
    case BulletLifeCycle::xRayTrigger:
        if (isXrayOn && last != nullptr) {
            last->OnXrayObject();
            currentSpeed = XRaySpeed;
        }
        bulletLifeCycle = BulletLifeCycle::xRaySizeIncrease;
        break;
    case BulletLifeCycle::xRaySizeIncrease:
        if (Engine::ParticleSystem* lines = speedParticle.Get()) {
            lines->GetObject()->SetActive(false);
        }
        if (distance < NearDistance && isXrayOn && last != nullptr) {
            if (xRay* rig = last->xRay.Get()) {
                // The rig closes a share of its remaining gap to MaxDistance each frame: nothing
                // from 3.5 m outwards, 0.3 of it at 3.2 m, and half of it below 3 m.
                const float t = distance < CloseDistance ? 0.5f : std::clamp(3.5f - distance, 0.0f, 1.0f);
                rig->distance += t * (rig->MaxDistance() - rig->distance);
            }
        }
        if (distance < ImpactDistance) {
            if (Engine::Object* model = bulletObject.Get()) {
                model->SetActive(false);
            }
            bulletLifeCycle = BulletLifeCycle::HitAnimal;
        }
        break;
    case BulletLifeCycle::HitAnimal:
        HitAnimals();
        break;
    case BulletLifeCycle::ParticleTrigger:
    case BulletLifeCycle::Ending:
        break;
    }
    // Runs after the switch, so within these two ranges it wins over a speed that a state has just
    // set. The metre between 4 and 3 is crossed at 0.5 m/s, about two real seconds, and the rest
    // at 13 m/s.
    if (distance > CloseDistance && distance < NearDistance && currentSpeed != NearSpeed) {
        currentSpeed = NearSpeed;
    } else if (distance < CloseDistance && currentSpeed != CloseSpeed) {
        currentSpeed = CloseSpeed;
    }
}

// Reached once per bullet, because it ends by moving the state on to Ending. Normal time is
// restored before the animals react.
void Bullet::HitAnimals() {
    Engine::Time::SetTimeScale(1.0);
    Animal* last = lastAnimal.Get();
    if (Engine::ParticleSystem* blood = bloodParticle[static_cast<std::size_t>(Engine::Random::Range(0, 2))].Get()) {
        Engine::Object* bone = last != nullptr ? last->animalRootBone.Get() : nullptr;
        if (bone != nullptr) {
            // Under the bone the blood moves with the animal and is not removed along with the
            // bullet; without a bone it stays a child of the bullet.
            blood->GetObject()->SetParent(bone, true);
        }
        blood->Play();
    }
    // A copy: a dying animal may reach the level and its lists.
    const std::vector<Engine::Handle<Animal>> animals = targetAnimal;
    for (const Engine::Handle<Animal>& animal : animals) {
        // An animal that has gone since the shot is skipped; the others all take the same power
        // and organ.
        if (animal) {
            animal->Hit(hitPower, targetOrgan);
        }
    }
    // The bullet's lifetime is passed along because the lambda holds a bare this.
    Engine::DelayedCall::After(GetLifetime(), DestroyDelay, [this] { DestroyBullet(); });
    bulletLifeCycle = BulletLifeCycle::Ending;
}

// Closes the shot: puts the cameras back, picks one outcome for the level, then ends the x-ray and
// removes the bullet. The flag makes a second call do nothing, so the outcome cannot be applied
// twice.
void Bullet::DestroyBullet() {
    if (isDestroy) {
        return;
    }
    isDestroy = true;
    CameraManager* cameras = CameraManager::Instance();
    if (cameras != nullptr) {
        cameras->OnCharacterCamera();
    }
    HideCamera();
    if (ScopeCamera* scope = cameras != nullptr ? cameras->_scopeCamera.Get() : nullptr) {
        if (Engine::Object* restart = scope->restartButton.Get()) {
            restart->SetActive(false);
        }
    }
    LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    Animal* last = lastAnimal.Get();
    // A last animal that no longer exists counts as dead.
    const bool lastDead = last == nullptr || last->lifeCount <= 0;
    const BossAnimal* boss = manager != nullptr ? manager->StationBoss() : nullptr;
    const std::int32_t left = LevelsBrain::GetAnimalCount();
    // The station counts as cleared when no animal is left, or when one is left and the station
    // has a boss. That wins the level only if the last animal is dead and either this is the last
    // station or the boss is dead; otherwise the character moves on.
    if (left == 0 || (left == 1 && boss != nullptr)) {
        const bool lastStation = manager == nullptr || manager->IsLastStation();
        if ((lastStation || (boss != nullptr && boss->lifeCount <= 0)) && lastDead) {
            LevelsBrain::SuccessLevel();
        } else {
            MoveOn();
        }
    } else if (manager != nullptr) {
        const StationAndTarget* station = manager->CurrentStation();
        // The usual station: animals remain, so the player returns to the scope, after the level
        // has been failed if the ammunition is gone.
        if (station == nullptr || !station->completeWhenMissionsEnd) {
            if (!manager->isAmmo()) {
                LevelsBrain::FailLevel(manager->stationIndex, "out_of_ammo");
            }
            if (cameras != nullptr) {
                cameras->OnScopeCamera();
            }
            // With stationIndex 0 of two stations, 0 + 1 < 2 holds and the character moves on. On
            // the last station that happens only while the last animal lives.
            HideCamera();
        } else if (static_cast<std::size_t>(manager->stationIndex) + 1 < manager->stationDatas.size() || !lastDead) {
            MoveOn();
        } else {
            LevelsBrain::SuccessLevel();
        }
    }
    if (last != nullptr) {
        last->OffXrayObject();
    }
    // DestroyBullet is public and can be called before HitAnimals has restored the time scale, so
    // it is set here as well.
    Engine::Time::SetTimeScale(1.0);
    Engine::Object::Destroy(GetObject(), RemoveDelay);
}

void Bullet::MoveOn() {
    // The 0.7 s delay has to stay below RemoveDelay (1 s), so that the bullet still exists when
    // the call comes.
    Engine::DelayedCall::After(GetLifetime(), MoveOnDelay, [this] { HideCamera(); });
    if (Character* character = Character::Instance()) {
        character->GoToTarget(static_cast<float>(MoveOnDelay));
    }
}

void Bullet::HideCamera() {
    if (Engine::VirtualCamera* camera = bulletVirtualCamera.Get()) {
        camera->GetObject()->SetActive(false);
    }
}

void Bullet::OnDestroy() {
    // The camera left the bullet's tree on the first frame, so it goes separately.
    if (Engine::VirtualCamera* camera = bulletVirtualCamera.Get()) {
        Engine::Object::Destroy(camera->GetObject());
    }
}

void Bullet::RegisterTemplate() {
    Engine::Prototypes::Register<Bullet>(std::string(TemplatePath), [](Engine::Object& root) {
        auto* bullet = root.AddComponent<Bullet>();
        bullet->bulletObject = Engine::ObjectHandle(Engine::Object::Create("BulletModel", &root));
        // The order matters: FirstShootParticle takes the front entry, so Step plays and slows the
        // muzzle flash and not the trail.
        for (const char* effect : {"MuzzleFlash", "Trail"}) {
            auto* particle = Engine::Object::Create(effect, &root)->AddComponent<Engine::ParticleSystem>();
            particle->useUnscaledTime = true;
            bullet->shootParticles.emplace_back(particle);
        }
        auto* lines = Engine::Object::Create("SpeedLines", &root)->AddComponent<Engine::ParticleSystem>();
        lines->useUnscaledTime = true;
        bullet->speedParticle = Engine::Handle<Engine::ParticleSystem>(lines);
        // Unlike the effects above, these stay on scaled time; HitAnimals sets the scale to 1
        // before it plays one.
        for (std::size_t index = 0; index < bullet->bloodParticle.size(); ++index) {
            auto* blood = Engine::Object::Create("Blood " + std::to_string(index + 1), &root)
                              ->AddComponent<Engine::ParticleSystem>();
            bullet->bloodParticle[index] = Engine::Handle<Engine::ParticleSystem>(blood);
        }
        Engine::Object* cameraObject = Engine::Object::Create("BulletCamera", &root);
        // The same numbers as followOffset below, so the starting place agrees with the offset it
        // follows at.
        cameraObject->GetTransform().SetLocalPosition({0.0f, 0.1f, -0.6f});
        auto* camera = cameraObject->AddComponent<Engine::VirtualCamera>();
        // Above every view of the rig, so the bullet's camera wins while it lives.
        camera->priority = 100;
        camera->follow = Engine::ObjectHandle(&root);
        camera->followOffset = {0.0f, 0.1f, -0.6f};
        bullet->bulletVirtualCamera = Engine::Handle<Engine::VirtualCamera>(camera);
        auto controller = std::make_shared<Engine::AnimatorController>("BulletCamera");
        for (std::string_view state : {FollowOneState, FollowTwoState}) {
            controller->AddState(std::string(state),
                                 Engine::AnimationClip::Make(std::string(state), CameraClipSeconds));
        }
        auto* animator = cameraObject->AddComponent<Engine::Animator>();
        animator->SetController(std::move(controller));
        // Stays off until Step switches it on.
        animator->SetEnabled(false);
        bullet->CameraAnimator = Engine::Handle<Engine::Animator>(animator);
    });
    Engine::Prototypes::Register(std::string(BloodTemplatePath),
                                 [](Engine::Object& root) { root.AddComponent<Engine::ParticleSystem>(); });
}

} // namespace Kestrine
