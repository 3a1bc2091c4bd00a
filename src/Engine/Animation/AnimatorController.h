#pragma once
// The state machine an animator runs: parameters (float, int, bool, trigger), layers of states that
// each play a clip, transitions between states (from one state, or from any state) with conditions
// on the parameters and an optional exit time, and state behaviours that hear about entering,
// staying in and leaving a state. Transitions are instant (no blending). A controller is a shared,
// read-only definition once animators use it; each animator makes its own behaviour instances.
// References the builders return stay valid while more is added.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/AnimationClip.h"

namespace Engine {

class Animator;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

/// What a behaviour sees of the state it is on.
struct AnimatorStateInfo {
    std::string_view name;
    /// Animator::StringToHash of the state's name; 0 when no state is entered.
    std::int32_t shortNameHash = 0;
    /// Seconds of the clip: the state's length at speed 1.
    float length = 0.0f;
    /// Time in the state over the clip's length, not wrapped: 1 ends the first pass of a loop.
    float normalizedTime = 0.0f;
    bool loop = false;
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {}
    /// Once per animator update while in the state, after the time has moved.
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {}
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// Normalized time of the source state from which the transition may fire.
    float exitTime = 1.0f;
    /// Normalized time at which the destination starts.
    float offset = 0.0f;
    /// Any-state transitions only: may fire while the destination is the current state.
    bool canTransitionToSelf = false;

    AnimatorTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0.0f) {
        conditions.push_back(AnimatorCondition{mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorTransition& AtExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    std::deque<AnimatorTransition> transitions;
    std::vector<std::function<std::unique_ptr<StateMachineBehaviour>()>> behaviours;

    AnimatorTransition& AddTransition(std::string destination) {
        AnimatorTransition& transition = transitions.emplace_back();
        transition.destination = std::move(destination);
        return transition;
    }
    template <class T, class... Args>
    AnimatorState& AddBehaviour(Args... args) {
        behaviours.push_back(
            [args...] { return std::unique_ptr<StateMachineBehaviour>(std::make_unique<T>(args...)); });
        return *this;
    }
    float Length() const { return clip ? clip->Length() : 0.0f; }
    bool IsLooping() const { return clip && clip->IsLooping(); }
};

struct AnimatorLayer {
    std::string name;
    std::deque<AnimatorState> states;
    std::deque<AnimatorTransition> anyStateTransitions;
    /// Empty: the first state.
    std::string defaultState;

    AnimatorState* FindState(std::string_view stateName);
    const AnimatorState* FindState(std::string_view stateName) const;
    int StateIndex(std::string_view stateName) const;
    int DefaultStateIndex() const;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = {});

    const std::string& Name() const { return name_; }

    AnimatorController& AddParameter(AnimatorParameter parameter);
    AnimatorController& AddTrigger(std::string name);
    AnimatorController& AddBool(std::string name, bool value = false);
    AnimatorController& AddFloat(std::string name, float value = 0.0f);
    AnimatorController& AddInt(std::string name, int value = 0);
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }

    /// Layer 0 ("Base Layer") exists from the start.
    AnimatorLayer& AddLayer(std::string name);
    AnimatorLayer& Layer(std::size_t index) { return layers_.at(index); }
    const std::deque<AnimatorLayer>& Layers() const { return layers_; }

    /// A state on `layer` (created when the name is new, else the existing one with its clip set).
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, std::size_t layer = 0);
    AnimatorTransition& AddTransition(std::string_view from, std::string destination, std::size_t layer = 0);
    AnimatorTransition& AddAnyStateTransition(std::string destination, std::size_t layer = 0);

    /// The clips of every state, each once, in layer then state order.
    std::vector<std::shared_ptr<const AnimationClip>> AnimationClips() const;

private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorLayer> layers_;
};

} // namespace Engine
