/*
 * Runs an aim-then-fire cycle once per frame of play: Target casts one camera ray to learn what is
 * under the crosshair, and Fire casts its own rays to find everything the bullet passes through.
 * Fire gives each animal a power from its own organ ray, then either applies plain hits one by
 * one, nearest first, or hands the whole list to a bullet object. _onShoot is the lock between
 * shots. Fire sets it and the end of the Recoil sequence clears it, so a path through Fire that
 * skipped Recoil would leave the rifle locked.
 */
#include "Game/Shot/SniperShoot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Effects/ParticleSystem.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/Tweens.h"
#include "Game/Animals/AggressiveAnimal.h"
#include "Game/Animals/Animal.h"
#include "Game/Audio/AudioBrain.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/ScopeCamera.h"
#include "Game/Character/Character.h"
#include "Game/Interface/AnimalMarkers.h"
#include "Game/Interface/GameSettings.h"
#include "Game/Interface/GameplayUIController.h"
#include "Game/Interface/LevelMissionsBrain.h"
#include "Game/Interface/UIBrain.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Levels/PointerUpHandler.h"
#include "Game/Levels/Traps.h"
#include "Game/Levels/TutorialBrain.h"
#include "Game/Shot/DifficultyManager.h"
#include "Game/Startup/GameUtilities.h"
#include "UI/Haptics/Vibrator.h"

namespace Kestrine {

QuillmereGames::Utilities::GameEvent<> SniperShoot::OnPlayerShoot;
QuillmereGames::Utilities::GameEvent<bool> SniperShoot::OnGoToNextStation;
QuillmereGames::Utilities::GameEvent<> SniperShoot::OnSlowmotionExecuted;

namespace {

// Registered during static initialisation. The three events are static and outlive any
// SniperShoot, so this hook is what drops their listeners on a process reset.
const bool registered = [] {
    Engine::ProcessState::Register("Kestrine::SniperShoot", [] {
        SniperShoot::OnPlayerShoot.Clear();
        SniperShoot::OnGoToNextStation.Clear();
        SniperShoot::OnSlowmotionExecuted.Clear();
    });
    return true;
}();

/// The animal above a hit part, or null.
Animal* AnimalOf(const Engine::Collider* collider) {
    if (collider == nullptr) {
        return nullptr;
    }
    Engine::Transform* holder = LevelManager::GetParentAnimalMove(&collider->GetObject()->GetTransform());
    return holder != nullptr ? holder->GetObject()->GetComponent<Animal>() : nullptr;
}

// -1 marks a hit without a collider. Target uses the same value for a ray that met nothing, so
// both cases fail its layer tests.
int LayerOf(const Engine::RaycastHit& hit) {
    return hit.collider != nullptr ? hit.collider->GetObject()->Layer() : -1;
}

// Callers stop at the first blocker or match, so their hits must be in order of distance. The
// stable sort keeps hits at equal distance in the order the physics query gave them.
void SortNearestFirst(std::vector<Engine::RaycastHit>& hits) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Engine::RaycastHit& a, const Engine::RaycastHit& b) { return a.distance < b.distance; });
}

/// The current station's first animal as a boss, or null.
const BossAnimal* StationBoss() {
    LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    return manager != nullptr ? manager->StationBoss() : nullptr;
}

// Without a gameplay screen or its missions the answer is false, so Fire does not take the shot as
// final on their account.
bool MissionEndOrOneLeft() {
    const GameplayUIController* screen = LevelsBrain::gameplayUIController.Get();
    const LevelMissionsBrain* missions = screen != nullptr ? screen->levelMissionsBrain.Get() : nullptr;
    return missions != nullptr && missions->IsMissionEndOrOneLeft();
}

ScopeCamera* Scope() {
    CameraManager* cameras = CameraManager::Instance();
    return cameras != nullptr ? cameras->_scopeCamera.Get() : nullptr;
}

} // namespace

Character* SniperShoot::character() {
    return Character::Instance();
}

void SniperShoot::Start() {
    if (const ScopeCamera* scope = Scope()) {
        // Recoil swells from this stored scale and returns to it, not to the scale of the moment,
        // so repeated kicks do not add up. With no scope at this point it stays at 1.
        _originalScopeUIScale = scope->GetTransform()->LocalScale();
    }
}

// Prefers the camera manager's main camera and falls back to the engine's. On false, origin and
// direction are left unwritten, and the callers declare them without values, so the result must be
// tested before either is read.
bool SniperShoot::CameraRay(glm::vec3& origin, glm::vec3& direction) const {
    const CameraManager* cameras = CameraManager::Instance();
    const Engine::Camera* camera = cameras != nullptr ? cameras->mainCamera.Get() : nullptr;
    if (camera == nullptr) {
        camera = Engine::Camera::Main();
    }
    if (camera == nullptr) {
        return false;
    }
    origin = camera->GetTransform()->Position();
    direction = camera->GetTransform()->Forward();
    return true;
}

void SniperShoot::Update() {
    if (!LevelsBrain::isGamePlay) {
        return;
    }
    // Has to come before the firing test: Fire reads isTrap and _trapCollider, which Target
    // rebuilds for this very frame.
    Target();
    if (CanFire()) {
        Fire();
    }
}

void SniperShoot::Target() {
    ScopeCamera* scope = Scope();
    // Aim state starts empty each frame, so a target that has left the crosshair does not linger.
    // The mask includes terrain, so ground in front of an animal hides it.
    _animal = {};
    _trapCollider = {};
    isTrap = false;
    glm::vec3 origin;
    glm::vec3 direction;
    std::optional<Engine::RaycastHit> hit;
    if (CameraRay(origin, direction)) {
        hit = Engine::Physics::Raycast(origin, direction, Engine::Physics::Infinity, animalAndEnv);
    }
    const int layer = hit ? LayerOf(*hit) : -1;
    // A collider on the trap layer without a Trap component counts as no target: it fails the
    // animal test too, and the scope circle is switched off below.
    if (layer == GameLayers::Trap && hit->collider->GetObject()->GetComponent<Trap>() != nullptr) {
        if (scope != nullptr) {
            scope->AimCircleToggle(true, false);
        }
        isTrap = true;
        _trapCollider = Engine::Handle<Engine::Collider>(hit->collider);
    } else if (layer == GameLayers::Animal) {
        TutorialBrain::JumpOnFirstLevel(4);
        if (Animal* animal = AnimalOf(hit->collider)) {
            if (CameraManager* cameras = CameraManager::Instance()) {
                cameras->OnScopeTargetingAnimal();
            }
            _animal = Engine::Handle<Animal>(animal);
            if (scope != nullptr) {
                // The second flag is set for a FailAnimal and for an animal already dead. Either
                // one still becomes _animal, so the distance event below reports a target.
                scope->AimCircleToggle(true, animal->animalType == AnimalType::FailAnimal || animal->isDeath());
            }
        }
    }
    if (!_animal) {
        // A true flag survives only while an animal stays under the crosshair; as long as it does,
        // Fire gives organ power to every animal it collects.
        isFatalShoot = false;
        if (!isTrap && scope != nullptr) {
            scope->AimCircleToggle(false, false);
        }
        // On level 1 the tutorial drops back to state 3 once no animal is targeted. State 5, which
        // Fire asks for on a hit, is outside this test and is therefore not undone.
        if (LevelsBrain::LevelNumber() == 1) {
            TutorialBrain* tutorial = TutorialBrain::Instance();
            if (tutorial != nullptr && (tutorial->tutorialCurrentState == 3 || tutorial->tutorialCurrentState == 4)) {
                tutorial->JumpToState(3);
            }
        }
    }
    // Raised on every playing frame, target or not; the number is the one HandToBullet stored
    // last.
    LevelsBrain::OnUpdateDistance.Raise(static_cast<bool>(_animal), distance);
}

bool SniperShoot::CanFire() const {
    // GetKeyUp holds only for the frame in which the button goes up, so a release refused here is
    // lost, not queued for later.
    if (!Engine::Input::GetKeyUp(Engine::KeyCode::Mouse0) || _onShoot || GameUtilities::IsPointerOverUIObject() ||
        !ScopeCamera::isScopeReady || PointerUpHandler::isMouseEnter) {
        return false;
    }
    // While walking the scope may still read ready after a clearing kill; a shot then would reach
    // the next station's animals.
    const Character* player = character();
    return player == nullptr || (!player->_onStageDelay && !player->isWalk);
}

// True implies that a current level manager exists, which is why the callers read its stationIndex
// without a null check. Jeep levels do not run out of bullets by this test.
bool SniperShoot::ShouldFailForAmmo() const {
    const LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    if (manager == nullptr || manager->bulletCount >= 1 || manager->isJeepLevel) {
        return false;
    }
    // A last station left without a main target ends in success (a trap's is still pending).
    return !(manager->IsLastStation() && LevelsBrain::GetAnimalCount() == 0);
}

std::vector<SniperShoot::Collected> SniperShoot::CollectAnimals() {
    hitPoints.clear();
    glm::vec3 origin;
    glm::vec3 direction;
    if (CameraRay(origin, direction)) {
        hitPoints = Engine::Physics::RaycastAll(origin, direction, Engine::Physics::Infinity, animalAndEnv);
    }
    // Sorting comes before the walk because the first blocker ends it. With animal A's leg at 10
    // m, its body at 10.4 m, terrain at 25 m and animal B at 40 m, the result is A alone, with the
    // leg hit.
    SortNearestFirst(hitPoints);
    std::vector<Collected> collected;
    for (const Engine::RaycastHit& hit : hitPoints) {
        const int layer = LayerOf(hit);
        if (layer == GameLayers::Terrain || layer == GameLayers::Trap) {
            break;
        }
        Animal* animal = layer == GameLayers::Animal ? AnimalOf(hit.collider) : nullptr;
        if (animal == nullptr) {
            continue;
        }
        if (animal->animalType == AnimalType::FailAnimal) {
            // The bullet stops in the animal that must not be shot, and hits it: the kill is what
            // loses the level.
            if (!animal->isDeath() &&
                std::none_of(collected.begin(), collected.end(),
                             [animal](const Collected& entry) { return entry.animal == animal; })) {
                collected.push_back({animal, hit});
            }
            break;
        }
        // Several colliders of one animal can lie on the ray; the nearest one is kept, so an
        // animal takes at most one hit per shot. A dead animal is passed through: it is neither
        // hit nor stops the bullet.
        const bool known = std::any_of(collected.begin(), collected.end(),
                                       [animal](const Collected& entry) { return entry.animal == animal; });
        if (known || animal->isDeath()) {
            continue;
        }
        collected.push_back({animal, hit});
    }
    return collected;
}

SniperShoot::OrganHit SniperShoot::OrganRay(const Animal* animal) const {
    OrganHit found;
    glm::vec3 origin;
    glm::vec3 direction;
    if (animal == nullptr || !CameraRay(origin, direction)) {
        return found;
    }
    // Organs are not in the default animalAndEnv mask, so they need a cast of their own. This cast
    // does not see terrain, so whether the bullet can reach the animal at all has to be settled
    // beforehand, as CollectAnimals does for Fire.
    std::vector<Engine::RaycastHit> organs = Engine::Physics::RaycastAll(origin, direction, Engine::Physics::Infinity,
                                                                         Engine::LayerMask::Of(GameLayers::Organ));
    SortNearestFirst(organs);
    // Only an organ of this animal counts: a body hit through to another animal's heart is no heart
    // shot for the first one.
    for (const Engine::RaycastHit& hit : organs) {
        if (AnimalOf(hit.collider) == animal) {
            found.found = true;
            found.hit = hit;
            break;
        }
    }
    return found;
}

void SniperShoot::Fire() {
    using QuillmereGames::VibrationModule::VibrationPreset;
    using QuillmereGames::VibrationModule::Vibrator;
    if (Vibrator::CanVibrate() && GameSettings::CanVibrate()) {
        Vibrator::VibratePreset(VibrationPreset::Warning);
    }
    if (AudioBrain* audio = AudioBrain::Instance()) {
        audio->PlaySound("RifleShot", AudioType::General, 0.0f, true);
    }
    // The bullet is counted through this event, and the ammo tests further down rely on that.
    // Raised after them, the last bullet would still read as 1 and the level would not fail.
    OnPlayerShoot.Raise();
    _onShoot = true;
    // Kept in a local because isTrap is cleared at once, while the miss test at the end still has
    // to know that a trap was shot.
    const bool trapShot = isTrap;
    if (trapShot) {
        isTrap = false;
        if (Engine::Collider* collider = _trapCollider.Get()) {
            if (Trap* trap = collider->GetObject()->GetComponent<Trap>()) {
                trap->ActivateTrap();
            }
        }
        DifficultyManager::OnPlayerShoot(true);
    }
    const std::vector<Collected> collected = CollectAnimals();
    bool toBullet = false;
    LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    const bool jeep = manager != nullptr && manager->isJeepLevel;
    // Main animals on this ray that the shot has yet to kill. The loop lowers it with each kill so
    // that it stays comparable with the current animal count.
    std::int32_t mainLeft =
        static_cast<std::int32_t>(std::count_if(collected.begin(), collected.end(), [](const Collected& entry) {
            return entry.animal->animalType == AnimalType::MainAnimal;
        }));
    // Every collected animal's own power: an organ on the ray counts only for its animal.
    std::vector<std::int32_t> powers;
    std::vector<OrganHit> organs;
    // Worked out for the whole list before the first hit, because the allDie test looks ahead at
    // animals the loop has not reached yet.
    for (const Collected& entry : collected) {
        organs.push_back(OrganRay(entry.animal));
        powers.push_back(organs.back().found || isFatalShoot ? OrganHitPower : BodyHitPower);
    }
    const bool hasMain = mainLeft > 0;
    for (std::size_t i = 0; i < collected.size(); ++i) {
        Animal* animal = collected[i].animal;
        _animal = Engine::Handle<Animal>(animal);
        TutorialBrain::JumpOnFirstLevel(5);
        // Counted per animal the loop reaches, not per bullet: plain hits on three animals in a
        // row add 3 shots and 3 hits to the success rate.
        DifficultyManager::OnPlayerShoot(true);
        const BossAnimal* boss = StationBoss();
        // Applies on levels divisible by ten when the station's boss is dead and exactly two
        // animals are counted. It replaces the ordinary final tests and goes to the bullet camera
        // without asking for allDie.
        const bool bossCase = LevelsBrain::LevelNumber() % 10 == 0 && boss != nullptr && boss->isDeath() &&
                              LevelsBrain::GetAnimalCount() == 2;
        bool allDie = true;
        for (std::size_t j = 0; j < collected.size(); ++j) {
            // A main animal survives when its life less its power is at least 1. Lives of 3 with
            // an organ hit (3 - 3) and 1 with a body hit (1 - 1) both reach 0, so allDie holds; a
            // life of 2 with a body hit leaves 1 and clears it.
            if (collected[j].animal->animalType == AnimalType::MainAnimal &&
                collected[j].animal->lifeCount - powers[j] >= 1) {
                allDie = false;
            }
        }
        bool final = false;
        if (!bossCase && manager != nullptr) {
            // At the last station the shot is final when the main animals still on the ray are all
            // that is left: 2 counted and mainLeft 2 qualifies, 3 counted does not. Elsewhere the
            // station must be one that completes with its missions. Jeep levels keep to plain hits
            // either way.
            if (manager->IsLastStation() && LevelsBrain::GetAnimalCount() == mainLeft) {
                final = !jeep;
            } else if (const StationAndTarget* station = manager->CurrentStation();
                       station != nullptr && station->completeWhenMissionsEnd && MissionEndOrOneLeft()) {
                final = !jeep;
            }
        }
        // Without a main animal the bullet camera has nothing to follow: plain hits then.
        if (hasMain && (bossCase || (final && allDie)) && HandToBullet(collected, powers[i])) {
            toBullet = true;
            break;
        }
        const bool wasAlive = !animal->isDeath();
        // A cleared station ends the loop, so animals farther along the ray are not hit after the
        // character has been sent on.
        if (PlainHit(collected[i], powers[i], organs[i])) {
            break;
        }
        // Only the step from alive to dead lowers the count; a main animal that survives its hit
        // stays in mainLeft.
        if (wasAlive && animal->isDeath() && animal->animalType == AnimalType::MainAnimal) {
            --mainLeft;
        }
    }
    // Depends on how many different animals the ray met, not on how many died, and applies to a
    // bullet camera shot as well.
    if (collected.size() > 1) {
        Animal::OnInLevelAchivement.Raise(std::string(PiercingShotArchivement), PiercingShotReward);
    }
    // A bullet handed over has not delivered its hits yet, so an empty magazine does not fail the
    // level here in that case.
    if (!toBullet && ShouldFailForAmmo()) {
        LevelsBrain::FailLevel(manager->stationIndex, std::string(OutOfAmmo));
    }
    if (manager != nullptr) {
        // The loop leaves _animal on the last animal it reached; with nothing collected it is
        // still what Target set.
        manager->AnimalsRun(_animal.Get());
    }
    Recoil();
    if (collected.empty() && !trapShot) {
        DifficultyManager::OnPlayerShoot(false);
    }
}

bool SniperShoot::PlainHit(const Collected& collected, std::int32_t power, const OrganHit& organ) {
    if (ShouldFailForAmmo()) {
        const LevelManager* manager = LevelsBrain::currentLevelManager.Get();
        LevelsBrain::FailLevel(manager->stationIndex, std::string(OutOfAmmo));
    }
    Animal* animal = collected.animal;
    Engine::Object* blood = bloodParticle.empty() ? nullptr : Engine::Prototypes::Instantiate(bloodParticle);
    if (blood != nullptr) {
        const ScopeCamera* scope = Scope();
        const glm::vec3 back = scope != nullptr ? scope->GetTransform()->Forward() : glm::vec3(0.0f);
        // Drawn back 0.1 along the scope's view, or left at the hit point without a scope. It is
        // placed in world space first and then attached to the root bone, so that it moves with
        // the animal.
        blood->GetTransform().SetPosition(collected.hit.point - back * BloodBack);
        blood->GetTransform().SetRotation(GetTransform()->Rotation());
        if (Engine::Object* bone = animal->animalRootBone.Get()) {
            blood->SetParent(bone, true);
        }
        if (auto* effect = blood->GetComponent<Engine::ParticleSystem>()) {
            effect->Play();
        }
    }
    // Power and organ type are settled separately: an organ without a FatalShoot marker still hits
    // with power 3 but is reported as OrganType::All.
    OrganType organType = OrganType::All;
    if (organ.found && organ.hit.collider != nullptr) {
        if (const FatalShoot* marker = organ.hit.collider->GetObject()->GetComponent<FatalShoot>()) {
            if (UIBrain* labels = UIBrain::Instance()) {
                labels->ExecuteFatalShoot(marker->name, organ.hit.collider->GetObject());
            }
            organType = Bullet::OrganOf(marker->name);
        }
    }
    animal->Hit(power, organType);
    if (blood != nullptr) {
        Engine::Object::Destroy(blood, BloodLifetime);
    }
    LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    // Tested after Hit so that this kill is taken into account. Without a level manager the
    // overall animal count stands in for the station's own test.
    if (manager != nullptr ? manager->IsStationCleared() : LevelsBrain::GetAnimalCount() == 0) {
        OnGoToNextStation.Raise(false);
        if (Character* player = character()) {
            player->GoToTarget(GoToNextStationDelay);
        }
        return true;
    }
    return false;
}

bool SniperShoot::HandToBullet(const std::vector<Collected>& animals, std::int32_t power) {
    // Made first: without its template the shot stays a plain one, with nothing frozen or switched.
    Engine::Object* made = Engine::Prototypes::Instantiate(bullet);
    Bullet* flight = made != nullptr ? made->GetComponent<Bullet>() : nullptr;
    if (flight == nullptr) {
        if (made != nullptr) {
            Engine::Object::Destroy(made);
        }
        return false;
    }
    // The recoil runs in game time, so while time stands still it cannot finish, and _onShoot goes
    // on blocking further shots.
    Engine::Time::SetTimeScale(0.0);
    // The list runs nearest first, so searching from the back finds the farthest main animal. The
    // result is used without an end check; the caller must make sure a main animal is in the list,
    // as Fire does with hasMain.
    auto picked = std::find_if(animals.rbegin(), animals.rend(), [](const Collected& entry) {
        return entry.animal->animalType == AnimalType::MainAnimal;
    });
    Animal* last = picked->animal;
    const Engine::RaycastHit& hit = picked->hit;
    Character* player = character();
    if (player != nullptr) {
        player->LookAtGun(hit.point);
    }
    if (CameraManager* cameras = CameraManager::Instance()) {
        cameras->OffAllCamera();
        cameras->OnShootCamera();
    }
    // An empty object attached to the animal carries the hit point, so the point follows the
    // animal instead of staying fixed in the world.
    Engine::Object* marker = Engine::Object::Create("BulletTarget");
    marker->GetTransform().SetPosition(hit.point);
    marker->SetParent(last->GetObject(), true);
    if (const Engine::Object* muzzle = shootPoint.Get()) {
        made->GetTransform().SetPosition(muzzle->GetTransform().Position());
        made->GetTransform().SetRotation(muzzle->GetTransform().Rotation());
    }
    const glm::vec3 from = player != nullptr ? player->GetTransform()->Position() : glm::vec3(0.0f);
    const float metres = glm::distance(from, hit.collider->GetObject()->GetTransform().Position());
    // Whole metres, cut off and not rounded: 87.9 gives 87. The cap at a million keeps the
    // conversion within the integer's range, and a distance that is not finite becomes 0.
    distance = std::isfinite(metres) ? static_cast<std::int32_t>(std::min(metres, 1.0e6f)) : 0;
    const OrganHit organ = OrganRay(last);
    std::vector<Engine::Handle<Animal>> targets;
    targets.reserve(animals.size());
    for (const Collected& entry : animals) {
        targets.emplace_back(entry.animal);
    }
    std::string name;
    if (organ.found) {
        if (const FatalShoot* panel = organ.hit.collider->GetObject()->GetComponent<FatalShoot>()) {
            name = panel->name;
        }
    }
    // An organ hit is passed in place of the body hit when there is one; the name stays empty
    // unless that organ has a FatalShoot marker.
    flight->BulletInstance(organ.found ? organ.hit : hit, std::move(targets), last, organ.found, shootParticles,
                           distance, power, marker, std::move(name));
    OnSlowmotionExecuted.Raise();
    return true;
}

void SniperShoot::Recoil() {
    if (CameraManager* cameras = CameraManager::Instance()) {
        cameras->ResetExtraZoom();
    }
    // Recoil is public, so an earlier kick may still be running; it is ended first so that two
    // sequences do not drive the same pivot and scope.
    _recoil.Kill();
    _recoil = Engine::Tweens::NewSequence();
    // The completion callback captures this, so the sequence is tied to the component's lifetime.
    _recoil.SetLink(GetLifetime());
    const Character* player = character();
    Engine::Object* pivot = player != nullptr ? player->followObject.Get() : nullptr;
    ScopeCamera* scope = Scope();
    Engine::Transform* scopeTransform = scope != nullptr ? scope->GetTransform() : nullptr;
    if (pivot != nullptr) {
        Engine::Transform* transform = &pivot->GetTransform();
        const glm::vec3 start = transform->LocalEulerAngles();
        _recoil.Append(
            Engine::TransformTweens::LocalRotate(transform, start + glm::vec3(-1.0f, 0.0f, 0.0f), RecoilKickTime)
                .SetEase(Engine::Ease::InSine));
        _recoil.Append(
            Engine::TransformTweens::LocalRotate(transform, start, RecoilReturnTime).SetEase(Engine::Ease::OutSine));
    } else {
        // Without a pivot the same 0.35 s passes empty, which keeps the pause between shots
        // unchanged.
        _recoil.AppendInterval(RecoilKickTime + RecoilReturnTime);
    }
    if (scopeTransform != nullptr) {
        // Inserted at fixed times to run beside the pivot's turn: the scope grows to 1.1 times its
        // size by 0.1 s and is back by 0.2 s, while the pivot settles until 0.35 s.
        _recoil.Insert(0.0, Engine::TransformTweens::Scale(scopeTransform, _originalScopeUIScale * RecoilScopeScale,
                                                           RecoilKickTime)
                                .SetEase(Engine::Ease::InSine));
        _recoil.Insert(RecoilKickTime,
                       Engine::TransformTweens::Scale(scopeTransform, _originalScopeUIScale, RecoilKickTime)
                           .SetEase(Engine::Ease::InSine));
    }
    // Releases the lock once the longest track is over, so that CanFire can accept the next
    // release.
    _recoil.OnComplete([this] { _onShoot = false; });
}

} // namespace Kestrine
