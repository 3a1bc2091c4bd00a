#pragma once
// Small pieces level objects are built from: a trigger the player walks through (at once and,
// when asked, again some seconds later), a relay for animation events, the effect templates the
// aggressive animals show, and the length of an animator's current clip. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Physics/Physics.h"
#include "Foundation/Modules/GameEvent.h"
#include "Game/Startup/Singleton.h"

namespace Engine {
class Animator;
} // namespace Engine

namespace Kestrine {

/// Calls its level objects when the player enters, and once more `delay` seconds later when
/// useDelayedTrigger is set.
class CharacterTrigger : public Engine::Component, public Engine::ITriggerEnterHandler {
public:
    QuillmereGames::Utilities::GameEvent<> OnPlayerTrigged;
    bool useDelayedTrigger = false;
    /// Seconds.
    float delay = 0.0f;
    QuillmereGames::Utilities::GameEvent<> DelayedTriggerEvent;

    /// The fields a level object sets.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("useDelayedTrigger", self.useDelayedTrigger);
        visit("delay", self.delay);
    }

    void OnTriggerEnter(Engine::Collider* other) override;

private:
    void DelayedTrigger();
};

/// Bound to an animation event: Execute raises OnExecuted.
class AnimationEventExecuter : public Engine::Component {
public:
    QuillmereGames::Utilities::GameEvent<> OnExecuted;

    void Execute() { OnExecuted.Raise(); }
};

/// The effects an aggressive animal shows when it notices the player and when it targets it.
class ParticleManager : public Helpers::Singleton<ParticleManager> {
public:
    static constexpr std::string_view ClassName = "ParticleManager";

    /// Prototype paths of the two marks.
    std::string exclamationParticle;
    std::string senseParticle;
};

class AnimationHelper {
public:
    /// Seconds of the first clip of the animator's controller named after the decimal text of the
    /// current layer-0 state's short name hash; 0 when none is.
    static float GetCurrentAnimationDuration(const Engine::Animator* animator);
};

/// True when the collider's object carries the player's tag.
bool IsPlayer(const Engine::Collider* collider);

} // namespace Kestrine
