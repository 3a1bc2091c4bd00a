#pragma once
// The player's rifle: turns the release of the screen into a shot. Every frame of a playing level
// it tracks what lies under the crosshair (an animal, a trap, the ground or nothing) for the scope
// overlay and the distance readout. A release with the scope up, the character standing at its
// station and no shot in progress fires: it counts the bullet, sets off the targeted trap or hits
// every animal the ray passes through (organ hits count three), sends the character on when the
// station is cleared, hands a level's final shot to the bullet camera, fails the level when the
// bullets are gone, makes the station's other animals flee and kicks the rifle back. No second shot
// starts before the kick ends (0.35 s of game time). Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Layers.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Tween/Tween.h"
#include "Foundation/Modules/GameEvent.h"
#include "Game/Shot/Bullet.h"
#include "Game/Startup/GameLayers.h"

namespace Engine {
class Collider;
class ParticleSystem;
} // namespace Engine

namespace Kestrine {

class Animal;
class Character;

class SniperShoot : public Engine::Component {
public:
    static constexpr std::string_view PiercingShotArchivement = "Archivement_PiercingShot";
    static constexpr std::int32_t PiercingShotReward = 500;
    static constexpr std::string_view OutOfAmmo = "out_of_ammo";
    static constexpr std::int32_t OrganHitPower = 3;
    static constexpr std::int32_t BodyHitPower = 1;
    static constexpr float GoToNextStationDelay = 1.3f;
    static constexpr float BloodBack = 0.1f;
    static constexpr double BloodLifetime = 1.0;
    static constexpr double RecoilKickTime = 0.1;
    static constexpr double RecoilReturnTime = 0.25;
    static constexpr float RecoilScopeScale = 1.1f;

    /// At every shot, before anything is hit: the level manager counts the bullet.
    static QuillmereGames::Utilities::GameEvent<> OnPlayerShoot;
    /// With false when a shot clears the station.
    static QuillmereGames::Utilities::GameEvent<bool> OnGoToNextStation;
    /// When the bullet camera takes the shot over.
    static QuillmereGames::Utilities::GameEvent<> OnSlowmotionExecuted;

    bool _onShoot = false;
    Engine::Handle<Animal> _animal;
    /// The bullet's object template.
    std::string bullet{Bullet::TemplatePath};
    Engine::ObjectHandle shootPoint;
    std::vector<Engine::Handle<Engine::ParticleSystem>> shootParticles;
    /// What the crosshair and the shot see: animals, traps and the ground.
    Engine::LayerMask animalAndEnv = Engine::LayerMask::Of(GameLayers::Animal) |
                                     Engine::LayerMask::Of(GameLayers::Trap) |
                                     Engine::LayerMask::Of(GameLayers::Terrain);
    /// The blood effect's object template (a particle effect at its root).
    std::string bloodParticle{Bullet::BloodTemplatePath};
    /// Whole metres of the last final shot.
    std::int32_t distance = 0;
    bool isFatalShoot = false;
    bool isTrap = false;
    glm::vec3 _originalScopeUIScale{1.0f};
    std::vector<Engine::RaycastHit> hitPoints;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("bullet", self.bullet);
        visit("shootPoint", self.shootPoint);
        visit("shootParticles", self.shootParticles);
        visit("bloodParticle", self.bloodParticle);
        visit("isFatalShoot", self.isFatalShoot);
    }

    static Character* character();
    /// The rifle's kick: the aim pivot tips up 1° and the scope swells, then both return.
    void Recoil();

protected:
    void Start() override;
    void Update() override;

private:
    struct Collected {
        Animal* animal;
        Engine::RaycastHit hit;
    };
    /// The organ hit of the camera ray that belongs to `animal`, if any.
    struct OrganHit {
        bool found = false;
        Engine::RaycastHit hit;
    };

    void Target();
    bool CanFire() const;
    void Fire();
    std::vector<Collected> CollectAnimals();
    OrganHit OrganRay(const Animal* animal) const;
    /// Plain hit of one collected animal; true when it cleared the station.
    bool PlainHit(const Collected& collected, std::int32_t power, const OrganHit& organ);
    /// The final shot's hand-over to the bullet camera; false when no bullet could be made.
    bool HandToBullet(const std::vector<Collected>& animals, std::int32_t power);
    bool ShouldFailForAmmo() const;
    bool CameraRay(glm::vec3& origin, glm::vec3& direction) const;

    /// The collider of the trap under the crosshair this frame.
    Engine::Handle<Engine::Collider> _trapCollider;
    Engine::Sequence _recoil;
};

} // namespace Kestrine
