#pragma once
// Runs an animator controller on an object: per layer one current state whose clip time moves with
// the driven clock in the frame's animation phase (game time, or real time when asked), instant
// transitions when their conditions hold, clip events that call the callbacks registered under
// their function name, clip curves applied at the clip time, and state behaviours told about enter,
// every update (with the unwrapped normalized time) and exit. A disabled animator stands still; on
// enable it starts again from its default states and parameter values unless keepStateOnDisable is
// set. Per layer and update: the default state is entered on the first update; a pending Play is
// applied, else at most one transition fires (any-state transitions first); then the time moves.
// Main thread only.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/AnimationEventHandlers.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/DelayedCall.h"

namespace Engine {

class Animator final : public Component {
public:
    using EventHandler = std::function<void(const AnimationEvent&)>;

    Animator();
    ~Animator() override;

    /// The 32-bit hash states and parameters are known by: FNV-1a over the name's bytes (offset
    /// basis 2166136261, prime 16777619), read as a signed 32-bit number. Stable across runs and
    /// platforms, so stored hashes keep their meaning.
    static std::int32_t StringToHash(std::string_view name);

    float speed = 1.0f;
    TimeKind updateMode = TimeKind::Game;
    bool keepStateOnDisable = false;

    /// Installs `controller` (or none): parameters take their defaults, layers start in their
    /// default states at the next update.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }

    /// Parameters by name; an unknown name or a parameter of another type is ignored with a
    /// warning (reads give 0 or false).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    /// Switches `layer` (-1: the first layer with such a state) to `state` at the next update,
    /// starting at `normalizedTime`; the default (negative infinity) starts from the beginning, or
    /// keeps the time when the state is already playing. Unknown states are ignored with a warning.
    void Play(std::string_view state, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());
    /// As Play, with the start given in seconds of the clip.
    void PlayInFixedTime(std::string_view state, int layer, float seconds);
    /// Back to the default states and parameter values.
    void Rebind();

    int LayerCount() const;
    /// True when `layer` (-1: any layer) has a state named `state`.
    bool HasState(std::string_view state, int layer = -1) const;
    /// The current state of `layer`; an empty name before the first update or without a controller.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    /// Calls `handler` for clip events named `functionName` while `owner` lives. Returns an id.
    std::uint64_t AddEventHandler(std::string functionName, EventHandler handler, Lifetime owner = Lifetime::Unbound());
    void RemoveEventHandler(std::uint64_t id);

    /// Moves the animator by `seconds` (before speed) as the animation phase does.
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Queues `state` on the first layer (or `layer`) that has it, starting at
    /// startSeconds(the state's clip length), or keeping the running time when `keepTime`; warns
    /// when no layer has it.
    void QueuePlay(std::string_view state, int layer, bool keepTime,
                   const std::function<float(float length)>& startSeconds);

    struct Parameter {
        const AnimatorParameter* definition;
        float floatValue;
        int intValue;
        bool boolValue;
    };
    struct LayerState {
        int state = -1;
        float time = 0.0f; // seconds in the state
        bool entered = false;
        int pendingState = -1;
        float pendingTime = 0.0f;
        bool pendingKeep = false;
        bool hasPending = false;
        bool startPending = false; // events at the entry time still to fire
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours; // per state
    };

    Parameter* FindParameter(std::string_view name, AnimatorParameterType type, bool warn);
    const Parameter* FindParameter(std::string_view name, AnimatorParameterType type) const;
    void ResetParameters();
    void ResetLayers();
    bool ConditionsHold(const AnimatorTransition& transition, float normalizedTime) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    // The steps below return false when a callback changed the animator's set-up (controller,
    // rebind), disabled it or destroyed it: the update then ends at once.
    bool UpdateLayer(int layer, float seconds, std::uint64_t version);
    bool Enter(int layer, int state, float time, std::uint64_t version);
    bool Exit(int layer, std::uint64_t version);
    bool FireEvents(const AnimatorState& state, float from, float to, bool includeFrom, std::uint64_t version);
    bool Usable(std::uint64_t version) const;
    AnimatorStateInfo Info(int layer) const;
    void ApplyCurves(const AnimatorState& state, float time);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Parameter> parameters_;
    std::vector<LayerState> layers_;
    AnimationEventHandlers handlers_;
    std::uint64_t version_ = 0;
};

} // namespace Engine
