/*
 * Fills the engine's table of component readers, pairing a type name with a function that reads
 * that type's fields. A static initialiser only queues the work, and Register does it when the
 * launch phase runs. Add turns each class into a plain function pointer, so a single generic
 * reader serves them all.
 */
#include "Game/Startup/GameComponents.h"

#include <string>

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/Launch.h"
#include "Engine/Effects/ParticleSystem.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Paths/PathFollower.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Prototypes/ComponentReaders.h"
#include "Engine/Prototypes/TreeFields.h"
#include "Engine/Rendering/Outline.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Timeline/PlayableDirector.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Game/Animals/AggressiveAnimal.h"
#include "Game/Animals/Animal.h"
#include "Game/Animals/AnimalAnimationController.h"
#include "Game/Animals/AnimalRagdollController.h"
#include "Game/Animals/AnimalsSplash.h"
#include "Game/Animals/RareAnimal.h"
#include "Game/Animals/RunAnimal.h"
#include "Game/Character/OnTriggerCamera.h"
#include "Game/Interface/AnimalMarkers.h"
#include "Game/Interface/ExclamationColorChange.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelPieces.h"
#include "Game/Levels/LinkAndTriggers.h"
#include "Game/Levels/Traps.h"
#include "Game/Safari/SafariMovers.h"
#include "Game/Shot/SniperShoot.h"
#include "Game/Shot/XRay.h"

namespace Kestrine {

namespace {

// The constant exists for the side effect of its initialiser. The call to Register sits inside the
// lambda, so static initialisation adds just the launch entry and the readers follow in the
// BeforeSceneLoad phase.
[[maybe_unused]] const bool launchEntry =
    Engine::Launch::Register(Engine::LaunchPhase::BeforeSceneLoad, std::string(GameComponents::LaunchEntryName),
                             [] { GameComponents::Register(); });

// Taking the address instantiates the reader for T, which is why the header of each registered
// class is included above.
template <class T>
void Add(std::string type) {
    Engine::ComponentReaders::Register(std::move(type), &Engine::ReadListedFields<T>);
}

} // namespace

// Each string is spelled exactly like its class, but the compiler does not tie the two together:
// renaming a class leaves its registered name unchanged, and a new component needs its own line
// here.
void GameComponents::Register() {
    Add<LevelManager>("LevelManager");
    Add<NonAggressiveAnimal>("NonAggressiveAnimal");
    Add<AggressiveAnimal>("AggressiveAnimal");
    Add<BossAnimal>("BossAnimal");
    Add<RareAnimal>("RareAnimal");
    Add<RunAnimal>("RunAnimal");
    Add<AnimalAnimationController>("AnimalAnimationController");
    Add<AnimalRagdollController>("AnimalRagdollController");
    Add<AnimalsSplash>("AnimalsSplash");
    Add<xRay>("xRay");
    Add<xRayObject>("xRayObject");
    Add<FatalShoot>("FatalShoot");
    Add<AnimalHealthbar>("AnimalHealthbar");
    Add<ExclamationColorChange>("ExclamationColorChange");
    Add<CageTrap>("CageTrap");
    Add<ChestTrigger>("ChestTrigger");
    Add<OpenableChest>("OpenableChest");
    Add<Movement>("Movement");
    Add<AgentJump>("AgentJump");
    Add<OnTriggerEvents>("OnTriggerEvents");
    Add<CharacterTrigger>("CharacterTrigger");
    Add<OnTriggerCamera>("OnTriggerCamera");
    Add<JeepMove>("JeepMove");
    Add<JeepTimelineAnimationEvents>("JeepTimelineAnimationEvents");
    Add<SafariTerrainController>("SafariTerrainController");
    Add<SniperShoot>("SniperShoot");
}

} // namespace Kestrine
