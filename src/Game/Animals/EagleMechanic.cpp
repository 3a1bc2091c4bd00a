/*
 * Flies one hawk from its start above the character to the kill and away. OnEnable sets the time
 * scale, camera, scope button and target, then builds a timed sequence: CalculatePos brings the
 * model to the animal, Freeze slows the animal to FrozenSpeed, Attack strikes and schedules
 * ParticleFon for the kill, and Finish hands back the camera and scope button, settles the station
 * and raises OnEagleCompleted. The steps share _animal, picked once in OnEnable and looked up
 * again where needed, since the animal may vanish mid-flight. RegisterTemplate describes the
 * object to instantiate.
 */
#include "Game/Animals/EagleMechanic.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/Launch.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Effects/ParticleSystem.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/Tweens.h"
#include "Game/Animals/Animal.h"
#include "Game/Animals/AnimalAnimationController.h"
#include "Game/Animals/OrganType.h"
#include "Game/Audio/AudioBrain.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/ScopeCamera.h"
#include "Game/Character/Character.h"
#include "Game/Interface/GameplayUIController.h"
#include "Game/Interface/LevelMissionsBrain.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "UI/Framework/Ravensk.h"

namespace Kestrine {

QuillmereGames::Utilities::GameEvent<> EagleMechanic::OnEagleStarted;
QuillmereGames::Utilities::GameEvent<> EagleMechanic::OnEagleCompleted;

namespace {

// Templates are process state: registered again after every reset, before the scene loads.
[[maybe_unused]] const bool launchEntry = Engine::Launch::Register(
    Engine::LaunchPhase::BeforeSceneLoad, "Kestrine.EagleMechanic", [] { EagleMechanic::RegisterTemplate(); });

// Both events are static, so their listeners outlive a single hawk; a process-state reset drops
// those still subscribed.
const bool registered = [] {
    Engine::ProcessState::Register("Kestrine::EagleMechanic", [] {
        EagleMechanic::OnEagleStarted.Clear();
        EagleMechanic::OnEagleCompleted.Clear();
    });
    return true;
}();

// Clip lengths of the shipped hawk; the script reads them from the clips it is given.
constexpr float AttackClipSeconds = 1.0f;
constexpr float FlyClipSeconds = 1.0f;
constexpr float GlideClipSeconds = 1.0f;
constexpr float DiveClipSeconds = 0.8f;

Engine::Object* ScopeButton() {
    CameraManager* cameras = CameraManager::Instance();
    ScopeCamera* scope = cameras != nullptr ? cameras->_scopeCamera.Get() : nullptr;
    return scope != nullptr ? scope->sniperButton.Get() : nullptr;
}

void ShowScopeButton(bool shown) {
    if (Engine::Object* button = ScopeButton()) {
        button->SetActive(shown);
    }
}

// A missing registry, screen or missions object counts as missions not yet ended.
bool MissionsEnd() {
    auto* registry = QuillmereGames::RavenskCore::Ravensk::Instance();
    auto* screen = registry != nullptr ? registry->FindFirst<GameplayUIController>() : nullptr;
    const LevelMissionsBrain* missions = screen != nullptr ? screen->levelMissionsBrain.Get() : nullptr;
    return missions != nullptr && missions->IsMissionsEnd();
}

} // namespace

void EagleMechanic::TimeScaleFon(float timeScale) {
    Engine::Time::SetTimeScale(timeScale);
    Engine::DeviceLog::Log(fmt::format("{}", timeScale));
}

// Falls back to the first handle that still resolves, which may be a dead animal or one of another
// type, so callers that care must test the result. With a dead boss listed before a living main
// animal, the second is returned. Null means no station or no resolving handle.
Animal* EagleMechanic::FindTarget() {
    LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    StationAndTarget* station = manager != nullptr ? manager->CurrentStation() : nullptr;
    if (station == nullptr) {
        return nullptr;
    }
    // A boss stays listed after its death; the hawk goes for the first one still alive.
    const auto living = std::find_if(
        station->animalMoves.begin(), station->animalMoves.end(), [](const Engine::Handle<Animal>& animal) {
            return animal && animal->animalType == AnimalType::MainAnimal && !animal->isDeath();
        });
    if (living != station->animalMoves.end()) {
        return living->Get();
    }
    const auto first = std::find_if(station->animalMoves.begin(), station->animalMoves.end(),
                                    [](const Engine::Handle<Animal>& animal) { return static_cast<bool>(animal); });
    return first != station->animalMoves.end() ? first->Get() : nullptr;
}

// The model child is what the flight moves; the component's own transform serves when no model is
// set.
Engine::Transform* EagleMechanic::Hawk() const {
    Engine::Object* hawk = eagleObj.Get();
    return hawk != nullptr ? &hawk->GetTransform() : GetTransform();
}

Engine::VirtualCamera* EagleMechanic::Camera() const {
    Engine::Object* camera = virtualCam.Get();
    return camera != nullptr ? camera->GetComponent<Engine::VirtualCamera>() : nullptr;
}

void EagleMechanic::Play(const Engine::ClipTransition& transition, float speed) const {
    Engine::AnimationPlayer* player = animationPlayer.Get();
    if (player == nullptr || !transition.HasClip()) {
        return;
    }
    if (auto state = player->Play(transition)) {
        state->SetSpeed(speed);
    }
}

// Length at normal pace; AttackSpeed does not enter into it.
float EagleMechanic::AttackLength() const {
    return attack.HasClip() ? attack.clip->Length() : 0.0f;
}

// Works without a target too: the steps that need one return early, the leave point falls back to
// the hawk's own position, and Finish still runs, so the character camera and the scope button
// come back.
void EagleMechanic::OnEnable() {
    TimeScaleFon(static_cast<float>(FlightTimeScale));
    Play(glide, 1.0f);
    Engine::Transform* hawk = Hawk();
    if (Engine::VirtualCamera* camera = Camera()) {
        camera->follow = Engine::ObjectHandle(hawk->GetObject());
        camera->lookAt = Engine::ObjectHandle(hawk->GetObject());
    }
    if (Character* character = Character::Instance()) {
        // Has to precede the LookAt further down, which turns the hawk from this starting point
        // towards the animal.
        hawk->SetPosition(character->GetTransform()->Position() + glm::vec3(0.0f, StartHeight, 0.0f));
    }
    if (CameraManager* cameras = CameraManager::Instance()) {
        cameras->OffAllCamera();
    }
    if (Engine::Object* camera = virtualCam.Get()) {
        camera->SetActive(true);
    }
    ShowScopeButton(false);

    Animal* target = FindTarget();
    _animal = Engine::Handle<Animal>(target);
    if (AudioBrain* audio = AudioBrain::Instance()) {
        audio->PlaySound(std::string(HawkSound), AudioType::General, 0.0f, true);
    }
    if (target != nullptr) {
        hawk->LookAt(target->HighestPoint()->Position());
    }
    OnEagleStarted.Raise();

    // The shipped attack clip of 1 s gives about 0.33 s, the wait between the strike and the
    // change to the fly clip.
    const double attackThird = AttackLength() / 3.0;
    seq = Engine::Tweens::NewSequence();
    seq.SetLink(GetLifetime());
    seq.AppendInterval(ApproachDelay);
    seq.AppendCallback([this] { approach_ = StartRoutine(CalculatePos(ApproachDuration)); });
    // Counted from the start of the approach, not from its end: the callback starts the routine
    // and the sequence moves straight on while the hawk is still flying.
    seq.AppendInterval(FreezeDelay);
    seq.AppendCallback([this] { Freeze(); });
    seq.AppendInterval(AttackDelay);
    seq.AppendCallback([this] { Attack(); });
    seq.AppendInterval(attackThird);
    seq.AppendCallback([this] { Play(fly, 1.0f); });
    glm::vec3 leaveTo = hawk->Position();
    if (target != nullptr) {
        const Character* character = Character::Instance();
        const glm::vec3 forward = character != nullptr ? character->GetTransform()->Forward() : glm::vec3(0.0f);
        // Fixed now, from where the animal and the character stand at the start; later movement
        // does not shift it. With no character, forward is zero and the point lies straight above
        // the animal.
        leaveTo = target->GetTransform()->Position() + glm::vec3(0.0f, LeaveHeight, 0.0f) + LeaveAhead * forward;
    }
    seq.Append(Engine::TransformTweens::Move(hawk, leaveTo, LeaveDuration));
    seq.Join(Engine::TransformTweens::LookAt(hawk, leaveTo, LeaveTurnDuration));
    seq.AppendCallback([this] { Finish(); });
}

// Keeps the start point but reads the animal's highest point anew on each pass, so a moving animal
// is still met. At progress 0.25, a start height of 12 and a highest point at 2 give 12 + (2 - 12)
// * 0.25 = 9.5.
Engine::Routine EagleMechanic::CalculatePos(float duration) {
    Engine::Transform* hawk = Hawk();
    const glm::vec3 start = hawk->Position();
    float t = 0.0f;
    while (t < duration) {
        Animal* target = _animal.Get();
        if (target == nullptr) {
            co_return;
        }
        const glm::vec3 highest = target->HighestPoint()->Position();
        // The curve is read at elapsed seconds, not at a fraction of duration, so a longer
        // duration does not stretch it. The clamp keeps the hawk between start and target when the
        // curve overshoots.
        const float progress = std::clamp(curve.Evaluate(t), 0.0f, 1.0f);
        hawk->SetPosition(start + (highest - start) * progress);
        hawk->LookAt(highest);
        t += static_cast<float>(Engine::Time::DeltaTime());
        // The flag drops when the curve first passes DiveAt, so the clip is not started again on
        // the following frames; Finish raises it again.
        if (isDiveAnimation && curve.Evaluate(t) > DiveAt) {
            isDiveAnimation = false;
            Play(dive, 1.0f);
        }
        if (isSlowMotion && curve.Evaluate(t) > SlowMotionAt) {
            isSlowMotion = false;
            // Eases from the current time scale to SlowMotionTimeScale over a third of the attack
            // clip plus SlowMotionExtra, then jumps to 1, which also ends the scale that OnEnable
            // set.
            timeScaleTween_ =
                Engine::Tweens::Float(static_cast<float>(Engine::Time::TimeScale()),
                                      static_cast<float>(SlowMotionTimeScale), AttackLength() / 3.0 + SlowMotionExtra,
                                      [](float scale) { Engine::Time::SetTimeScale(scale); })
                    .SetLink(GetLifetime())
                    .OnComplete([] { Engine::Time::SetTimeScale(1.0); });
        }
        co_await Engine::NextFrame{};
    }
}

void EagleMechanic::Freeze() {
    Animal* target = _animal.Get();
    if (target == nullptr) {
        return;
    }
    if (const AnimalAnimationController* aac = target->aac.Get()) {
        if (Engine::AnimationPlayer* player = aac->animationPlayer.Get()) {
            if (const auto& state = player->CurrentState()) {
                state->SetSpeed(FrozenSpeed);
            }
        }
    }
    // The agent is slowed along with the clip, or the animal would slide along in a held pose.
    if (Engine::NavMeshAgent* agent = target->_agent.Get()) {
        agent->speed = FrozenSpeed;
        agent->angularSpeed = FrozenSpeed;
    }
}

// AttackSpeed alters the pace of the clip alone. KillAfterAttack has to run out before Finish,
// which judges the station by the animals left after the strike.
void EagleMechanic::Attack() {
    Play(attack, AttackSpeed);
    // Inside the script, so that the kill follows the strike however the time scale moves.
    Engine::Tweens::DelayedCall(KillAfterAttack, [this] { ParticleFon(); }).SetLink(GetLifetime());
}

void EagleMechanic::ParticleFon() {
    if (Engine::VirtualCamera* camera = Camera()) {
        // Released before the target test, so the camera stops tracking the departing hawk even
        // when there is no animal.
        camera->follow = {};
        camera->lookAt = {};
    }
    Animal* target = _animal.Get();
    if (target == nullptr) {
        return;
    }
    Engine::Transform* highest = target->HighestPoint();
    if (Engine::Object* blood = Engine::Prototypes::Instantiate(bloodParticle)) {
        blood->GetTransform().SetPosition(highest->Position());
        blood->SetParent(highest->GetObject(), true);
        // Set after SetParent because a local scale is relative to the new parent.
        blood->GetTransform().SetLocalScale(glm::vec3(BloodScale));
        Engine::Object::Destroy(blood, BloodLifetime);
    }
    target->Hit(HitPower, OrganType::All);
    // Raised for a strike on an existing target, without asking whether Hit killed it.
    Animal::OnInLevelAchivement.Raise(std::string(Archivement), ArchivementReward);
}

void EagleMechanic::Finish() {
    if (Engine::Object* camera = virtualCam.Get()) {
        camera->SetActive(false);
    }
    if (CameraManager* cameras = CameraManager::Instance()) {
        cameras->OnCharacterCamera();
    }
    ShowScopeButton(true);

    LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    const StationAndTarget* station = manager != nullptr ? manager->CurrentStation() : nullptr;
    if (station != nullptr) {
        const std::int32_t left = LevelsBrain::GetAnimalCount();
        const Animal* first = station->animalMoves.empty() ? nullptr : station->animalMoves.front().Get();
        const bool firstIsBoss = first != nullptr && first->isBossAnimal;
        // A count of 2 is done when the station closes with its missions and these have ended. A
        // count of 1 is done when a boss heads the list, since a boss stays listed after its
        // death.
        const bool done =
            left == 0 || (station->completeWhenMissionsEnd && MissionsEnd()) || (left == 1 && firstIsBoss);
        if (done) {
            // A dead boss at the head of the list ends the level even before the last station;
            // otherwise the character is sent on.
            if (manager->IsLastStation() || (left >= 1 && firstIsBoss && first->isDeath())) {
                LevelsBrain::SuccessLevel();
            } else if (Character* character = Character::Instance()) {
                character->GoToTarget(GoToTargetDelay);
            }
        }
    }
    isDiveAnimation = true;
    isSlowMotion = true;
    // Comes after SuccessLevel, so a level ending announced during that call is already known to
    // EagleButtonController when DestroyEagle runs.
    OnEagleCompleted.Raise();
    GetObject()->SetActive(false);
}

void EagleMechanic::OnDestroy() {
    seq.Kill();
    timeScaleTween_.Kill();
}

void EagleMechanic::RegisterTemplate() {
    Engine::Prototypes::Register<EagleMechanic>(
        std::string(TemplatePath),
        [](Engine::Object& root) {
            auto* hawk = root.AddComponent<EagleMechanic>();
            Engine::Object* model = Engine::Object::Create("Eagle", &root);
            hawk->eagleObj = Engine::ObjectHandle(model);
            auto* player = model->AddComponent<Engine::AnimationPlayer>();
            hawk->animationPlayer = Engine::Handle<Engine::AnimationPlayer>(player);
            // Adds the clip to the player's list and wraps the same clip in a transition, so both
            // share one object.
            auto transition = [player](const char* name, float seconds, bool loop) {
                auto clip = Engine::AnimationClip::Make(name, seconds, loop);
                player->clips.push_back(clip);
                return Engine::ClipTransition{clip};
            };
            hawk->attack = transition("attack", AttackClipSeconds, false);
            hawk->fly = transition("fly", FlyClipSeconds, true);
            hawk->glide = transition("glide", GlideClipSeconds, true);
            hawk->dive = transition("dive", DiveClipSeconds, false);
            // A child of the root and not of the model, so it tracks the hawk through its follow
            // handle instead of being carried along.
            Engine::Object* cameraObject = Engine::Object::Create("EagleCamera", &root);
            auto* camera = cameraObject->AddComponent<Engine::VirtualCamera>();
            // Above every view of the rig while the hawk is out.
            camera->priority = 100;
            camera->followOffset = {0.0f, 1.0f, -3.0f};
            cameraObject->SetActive(false);
            hawk->virtualCam = Engine::ObjectHandle(cameraObject);
        },
        false);
    Engine::Prototypes::Register(std::string(BloodTemplatePath),
                                 [](Engine::Object& root) { root.AddComponent<Engine::ParticleSystem>(); });
}

} // namespace Kestrine
