#pragma once
// The player's figure in the world, the one object of the game scene that walks from station to
// station: it leaves a station when asked (GoToTarget), walks the navigation mesh to the next stand
// point, turns towards the station's animals on arrival, takes the station's pose with the rifle
// and announces itself ready 0.3 s later (OnArriveStationMove). Its two static events are what the
// level, the cameras and the in-level interface follow. It lives in the game scene, so releasing a
// level never destroys it; the level it serves is always the level system's current manager.
// Reached as Character::Instance(). Main thread only.

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/DelayedCall.h"
#include "Engine/Core/Handle.h"
#include "Foundation/Modules/GameEvent.h"
#include "Foundation/Modules/SingletonBehaviour.h"
#include "Game/Levels/LevelManager.h"

namespace Engine {
class AimIK;
class NavMeshAgent;
class Renderer;
} // namespace Engine

namespace Kestrine {

class AgentLinkMover;
class CharacterAnimationController;
struct JumpData;

class Character : public QuillmereGames::Utilities::SingletonBehaviour<Character> {
public:
    static constexpr std::string_view ClassName = "Character";
    static constexpr std::string_view PlayerTag = "Player";
    static constexpr float ArrivalDistance = 0.1f;
    static constexpr double AnnounceDelay = 0.3;
    static constexpr float AimFade = 0.5f;
    static constexpr float DeathFade = 0.1f;
    static constexpr float ClimbEndAt = 0.75f;
    static constexpr float AutoMidpointDistance = 20.0f;

    Engine::Handle<CharacterAnimationController> cac;
    Engine::Handle<Engine::AimIK> aimIK;
    Engine::Handle<Engine::NavMeshAgent> _navMeshAgent;
    bool isWalk = false;
    float fixRotationDuration = 0.45f;
    std::vector<Engine::Handle<Engine::Renderer>> renderers;
    /// The camera pivot the look input turns and the arrival aims.
    Engine::ObjectHandle followObject;
    bool _onStageDelay = false;
    static QuillmereGames::Utilities::GameEvent<> OnArriveStationMove;
    static QuillmereGames::Utilities::GameEvent<> OnLeaveStationMove;
    Engine::ObjectHandle gun;
    glm::vec3 midPoint{0.0f};
    /// Vertical look limits at the current station (lower, upper), degrees.
    glm::vec2 _yClamps{0.0f};
    Engine::Handle<AgentLinkMover> LinkMover;
    Engine::DelayedCallHandle _jumpSequence;

    /// Leaves the current station `delay` seconds from now (through the same timer for 0).
    void GoToTarget(float delay);
    /// Puts the character on the current station's stand point.
    void SpawnToTarget();
    /// Turns the rifle towards the hit point.
    void LookAtGun(glm::vec3 target);
    void Death();
    void OnCharacterArrivedStation();
    void CalculateMidPoint();
    void CalculateYClamp();
    void FixGunPos();
    void JumpStart(const JumpData& jumpData);
    void JumpEnd(const JumpData& jumpData);

    /// The sideways push of the arrival's pivot for a draw r from [-2.5, 2.5]: never less than 0.5
    /// away from the middle (0 counts as positive).
    static float PivotOffset(float r);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Depart();
    void PlayAim(CharacterPositions pose);

    /// Set once the empty-station error of this arrival has been logged.
    bool _emptyStationLogged = false;
};

} // namespace Kestrine
