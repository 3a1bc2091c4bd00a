#pragma once
// The safari level's scene pieces. The jeep sits on a rig that a path follower drives: when it
// starts it seats the character and, after a short delay, announces the arrival and speeds the rig
// up; while the level plays it closes on its target on the rig by itself. Destroying it (the
// level going) hands the character back to the game scene. The timeline's signals set the
// character's pose; the ground pieces move on ahead of the jeep, and the finish sends the charging
// predators back and wins the level. Main thread only.

#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Messages.h"
#include "Engine/Tween/Tween.h"

namespace Engine {
class PathFollower;
class PlayableDirector;
} // namespace Engine

namespace Kestrine {

class Character;

class JeepMove : public Engine::Component {
public:
    /// Where the character is put back when the jeep goes: the game scene's stand point.
    static constexpr glm::vec3 EndPosition{97.7f, 4.12f, 55.0f};
    static constexpr float CloseSpeed = 2.0f;
    static constexpr float CloseDistance = 0.5f;

    Engine::ObjectHandle jeepTarget;
    Engine::Handle<Engine::PathFollower> _pathFollower;
    Engine::Sequence _sequence;
    /// The character's seat.
    Engine::ObjectHandle characterParent;
    float startDelay = 0.5f;
    float jeepSpeed = 4.0f;
    float accelerateTime = 1.0f;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("jeepTarget", self.jeepTarget);
        visit("_pathFollower", self._pathFollower);
        visit("characterParent", self.characterParent);
        visit("startDelay", self.startDelay);
        visit("jeepSpeed", self.jeepSpeed);
        visit("accelerateTime", self.accelerateTime);
    }

    /// Seats the character: a child of the seat at its origin, its agent off, the level text hidden.
    void JeepStart();
    /// Puts the character back in the game scene at EndPosition, its agent on, the text shown.
    void JeepEnd();

protected:
    void Start() override;
    void Update() override;
    void OnDestroyRequested() override;
    void OnDestroy() override;

private:
    /// The character seated by JeepStart, until JeepEnd.
    Engine::Handle<Character> _seated;
};

/// Receives the jeep timeline's signals by name and plays the character's matching clip.
class JeepTimelineAnimationEvents : public Engine::Component, public Engine::IMessageReceiver {
public:
    static constexpr std::string_view WalkSignal = "StartWalkAnimation";
    static constexpr std::string_view JumpSignal = "StartJumpAnimation";
    static constexpr std::string_view CrouchAimSignal = "StartCrouchAimAnimation";

    /// The director whose signals are taken; none: the one on this object.
    Engine::Handle<Engine::PlayableDirector> director;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("director", self.director);
    }

    void StartWalkAnimation();
    void StartJumpAnimation();
    void StartCrouchAimAnimation();

    bool ReceiveMessage(std::string_view method) override;

protected:
    void Awake() override;
};

class SafariTerrainController : public Engine::Component, public Engine::IMessageReceiver {
public:
    static constexpr std::string_view RefreshLog = "GroundRefreshLoop";

    Engine::ObjectHandle triggerObject;
    glm::vec3 offset{};
    std::vector<Engine::ObjectHandle> groundList;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("triggerObject", self.triggerObject);
        visit("offset", self.offset);
        visit("groundList", self.groundList);
    }

    /// The first ground piece goes to the far end, one offset beyond the last; the trigger follows.
    void GroundRefreshLoop();
    /// Sends the current station's living predators back from their charge and wins the level.
    void FinishSafariLevel();

    bool ReceiveMessage(std::string_view method) override;
};

} // namespace Kestrine
