#pragma once
// The hawk of one flight, made from its template by the hawk button and destroyed after it lands.
// Activating it starts the flight: from 5 m above the character it glides down at the station's first
// living main animal in slow motion (time scale 1.25, eased down to 0.2 as it closes in, then 1),
// seen through its own camera; the strike kills with a hit of power 100 on all organs and books
// "Archivement_Hawk"; it then flies off and, when the flight cleared the station, wins the level or
// sends the character on. OnEagleStarted and OnEagleCompleted bracket every flight. Its script runs
// in game time and belongs to the hawk. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Animation/AnimationCurve.h"
#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Engine/Tween/Tween.h"
#include "Foundation/Modules/GameEvent.h"

namespace Engine {
class Transform;
class VirtualCamera;
} // namespace Engine

namespace Kestrine {

class Animal;

class EagleMechanic : public Engine::Component {
public:
    static constexpr std::string_view ClassName = "EagleMechanic";
    static constexpr std::string_view TemplatePath = "Animals/Eagle";
    static constexpr std::string_view BloodTemplatePath = "Animals/EagleBlood";
    static constexpr std::string_view Archivement = "Archivement_Hawk";
    static constexpr std::int32_t ArchivementReward = 200;
    static constexpr std::string_view HawkSound = "Hawk";
    static constexpr std::int32_t HitPower = 100;
    static constexpr double FlightTimeScale = 1.25;
    static constexpr double SlowMotionTimeScale = 0.2;
    static constexpr float StartHeight = 5.0f;
    static constexpr double ApproachDelay = 0.55;
    static constexpr float ApproachDuration = 2.0f;
    static constexpr double FreezeDelay = 1.3;
    static constexpr float FrozenSpeed = 0.01f;
    static constexpr double AttackDelay = 0.7;
    static constexpr float AttackSpeed = 3.0f;
    static constexpr double KillAfterAttack = 0.27756414;
    static constexpr float DiveAt = 0.14f;
    static constexpr float SlowMotionAt = 0.9f;
    static constexpr double SlowMotionExtra = 0.12;
    static constexpr double LeaveDuration = 1.2;
    static constexpr double LeaveTurnDuration = 0.2;
    static constexpr float LeaveHeight = 6.0f;
    static constexpr float LeaveAhead = 4.0f;
    static constexpr float BloodScale = 1.8f;
    static constexpr double BloodLifetime = 3.0;
    /// The character's wait before it walks on from a station the hawk cleared.
    static constexpr float GoToTargetDelay = 1.3f;

    Engine::Handle<Engine::AnimationPlayer> animationPlayer;
    Engine::ClipTransition attack;
    Engine::ClipTransition fly;
    Engine::ClipTransition glide;
    Engine::ClipTransition dive;
    /// The blood burst's object template.
    std::string bloodParticle{BloodTemplatePath};
    Engine::ObjectHandle virtualCam;
    Engine::ObjectHandle eagleObj;
    static QuillmereGames::Utilities::GameEvent<> OnEagleStarted;
    static QuillmereGames::Utilities::GameEvent<> OnEagleCompleted;
    bool isDiveAnimation = true;
    bool isSlowMotion = true;
    Engine::Sequence seq;
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::Handle<Animal> _animal;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("animationPlayer", self.animationPlayer);
        visit("bloodParticle", self.bloodParticle);
        visit("virtualCam", self.virtualCam);
        visit("eagleObj", self.eagleObj);
    }

    /// Sets the game time scale and writes it to the log (a tuning aid).
    static void TimeScaleFon(float timeScale);

    /// The station's animal the hawk flies at: its first living main animal, else its first listed
    /// animal; null without a station or animals.
    static Animal* FindTarget();

    static void RegisterTemplate();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    Engine::Transform* Hawk() const;
    Engine::VirtualCamera* Camera() const;
    Engine::Routine CalculatePos(float duration);
    void Freeze();
    void Attack();
    void ParticleFon();
    void Finish();
    void Play(const Engine::ClipTransition& transition, float speed) const;
    float AttackLength() const;

    Engine::RoutineHandle approach_;
    Engine::Tween timeScaleTween_;
};

} // namespace Kestrine
