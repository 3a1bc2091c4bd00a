#pragma once
// The slow-motion kill camera of a level's final shot. The shot creates the bullet at the muzzle
// and hands it the hit (BulletInstance); the bullet then flies to the hit point in real time, the
// game's time standing still or nearly so, through a fixed row of steps: a short pause, the shot
// animation, deep slow motion, the x-ray of the hit organ when an organ was hit, the impact with
// the hits on every animal on the ray, and half a second later the decision whether the level is
// won, the character moves on or the player goes back into the scope (DestroyBullet, which acts
// once). Its camera leaves the bullet on the first frame and is destroyed with it. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Physics/Physics.h"
#include "Game/Animals/OrganType.h"
#include "Game/Shot/BulletLifeCycle.h"

namespace Engine {
class Animator;
class ParticleSystem;
class VirtualCamera;
} // namespace Engine

namespace Kestrine {

class Animal;
class xRayObject;

class Bullet : public Engine::Component {
public:
    static constexpr std::string_view TemplatePath = "Shot/Bullet";
    /// The blood effect of a plain hit.
    static constexpr std::string_view BloodTemplatePath = "Shot/Blood";
    static constexpr std::string_view FollowOneState = "bulletFollow1";
    static constexpr std::string_view FollowTwoState = "bulletFollow2";
    /// Metres before the hit point where the bullet slows down and the x-ray starts.
    static constexpr float NearDistance = 4.0f;
    static constexpr float CloseDistance = 3.0f;
    static constexpr float ImpactDistance = 0.08f;
    static constexpr float NearSpeed = 0.5f;
    static constexpr float CloseSpeed = 13.0f;
    static constexpr double SlowMotionScale = 0.005;
    static constexpr double DestroyDelay = 0.5;
    static constexpr double MoveOnDelay = 0.7;
    static constexpr double RemoveDelay = 1.0;

    std::vector<Engine::Handle<Engine::ParticleSystem>> shootParticles;
    Engine::ObjectHandle target;
    Engine::ObjectHandle bulletObject;
    Engine::Handle<Engine::VirtualCamera> bulletVirtualCamera;
    std::int32_t startDistance = 0;
    float distance = 0.0f;
    std::vector<Engine::Handle<Animal>> targetAnimal;
    Engine::Handle<Animal> lastAnimal;
    float speed = 15.0f;
    bool isXrayOn = false;
    std::int32_t hitPower = 0;
    std::string name;
    std::array<Engine::Handle<Engine::ParticleSystem>, 2> bloodParticle;
    Engine::Handle<Engine::ParticleSystem> speedParticle;
    Engine::Handle<Engine::Animator> CameraAnimator;
    Engine::Handle<xRayObject> refObject;
    OrganType targetOrgan = OrganType::All;
    float totalDuration = 0.0f;
    BulletLifeCycle bulletLifeCycle = BulletLifeCycle::Waiting;
    float currentSpeed = 0.0f;
    bool isDestroy = false;

    /// Called once by the shot right after creating the bullet. `startDistance` is the whole
    /// distance of the shot in metres; `name` the hit organ's panel name or empty.
    void BulletInstance(const Engine::RaycastHit& hit, std::vector<Engine::Handle<Animal>> targetAnimal,
                        Animal* lastAnimal, bool isXrayOn,
                        std::vector<Engine::Handle<Engine::ParticleSystem>> shootParticles, std::int32_t startDistance,
                        std::int32_t hitPower, Engine::Object* targetTransform, std::string name);
    void DestroyBullet();

    /// The organ a fatal-shot panel name stands for: "Brain", "Heart" or "Lung"; All for any other.
    static OrganType OrganOf(std::string_view name);

    /// The camera animation's normalised time for the current distance.
    float CameraNormalizedTime() const;

    /// The bullet's object template: the model, the muzzle and trail effects in real time, the
    /// camera with its animator of the two follow states, the speed lines and the two blood effects;
    /// and the blood effect of a plain hit.
    static void RegisterTemplate();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Step(float deltaTime);
    void HitAnimals();
    void MoveOn();
    void HideCamera();
};

} // namespace Kestrine
