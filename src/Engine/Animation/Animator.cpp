/*
 * Runs a state machine per controller layer, without blending: a layer is in one state at a time.
 * Play calls only leave a request in the layer; Advance, called by the animation tick, lets
 * UpdateLayer carry it out or test transitions, then move the time, fire clip events, apply curves
 * and update the behaviours. Layers share one set of parameters. Callbacks can change the
 * animator, so anything that rebuilds its state raises version_, and each step that ran callbacks
 * asks Usable before touching layer data again. parameters_ and layers_ mirror the controller by
 * index and must be rebuilt together with it.
 */
#include "Engine/Animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SafeCall.h"
#include "Engine/Core/TickedSet.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DeviceLog.h"

namespace Engine {

namespace {

void Tick(Animator& animator) {
    const double delta = animator.updateMode == TimeKind::Real ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    animator.Advance(static_cast<float>(delta));
}

// Built on first use, so it does not depend on the order of static initialisation.
TickedSet<Animator>& Animators() {
    static TickedSet<Animator> set(TickPhase::Animation, "Animator", &Tick);
    return set;
}

// NaN, infinities and negatives become 0, so time never runs backwards.
float SafeSeconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

} // namespace

Animator::Animator() = default;

// 32-bit FNV-1a over the bytes: xor first, then multiply, with unsigned wrap-around. Names are
// case-sensitive and the signed result is often negative.
std::int32_t Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // Without the cast, bytes from 0x80 up would be sign-extended where char is signed, and
        // the hash would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}
Animator::~Animator() = default;

// The controller is replaced first because both resets read it. Parameters point into its
// definitions, so they must be rebuilt before the next lookup. Behaviours get no OnStateExit.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    ++version_;
    ResetParameters();
    ResetLayers();
}

// The same restart with the controller kept: parameters return to their defaults, queued plays are
// lost and the behaviours are created anew.
void Animator::Rebind() {
    ++version_;
    ResetParameters();
    ResetLayers();
}

void Animator::ResetParameters() {
    parameters_.clear();
    if (!controller_) {
        return;
    }
    for (const auto& definition : controller_->Parameters()) {
        // Stores the address of the definition, which is valid only as long as controller_ holds
        // this controller.
        parameters_.push_back(
            Parameter{&definition, definition.defaultFloat, definition.defaultInt, definition.defaultBool});
    }
}

void Animator::ResetLayers() {
    layers_.clear();
    if (!controller_) {
        return;
    }
    for (const auto& layer : controller_->Layers()) {
        LayerState state;
        for (const auto& definition : layer.states) {
            std::vector<std::unique_ptr<StateMachineBehaviour>> instances;
            for (const auto& make : definition.behaviours) {
                if (make) {
                    SafeCall([&] {
                        // A factory that returns null adds no instance, so later loops can call
                        // each entry without a test.
                        if (auto behaviour = make()) {
                            instances.push_back(std::move(behaviour));
                        }
                    });
                }
            }
            // Pushed even when empty: Enter, Exit and UpdateLayer index this list by state number.
            state.behaviours.push_back(std::move(instances));
        }
        layers_.push_back(std::move(state));
    }
}

Animator::Parameter* Animator::FindParameter(std::string_view name, AnimatorParameterType type, bool warn) {
    for (auto& parameter : parameters_) {
        if (parameter.definition->name == name) {
            if (parameter.definition->type == type) {
                return &parameter;
            }
            // The first parameter with the name decides; if its type differs, the search ends and
            // counts as not found.
            break;
        }
    }
    if (warn) {
        DeviceLog::Warning("Animator on \"" + Name() + "\" has no parameter \"" + std::string(name) +
                           "\" of that type");
    }
    return nullptr;
}

// The silent lookup behind the getters, which answer false or 0 when name or type does not match.
const Animator::Parameter* Animator::FindParameter(std::string_view name, AnimatorParameterType type) const {
    for (const auto& parameter : parameters_) {
        if (parameter.definition->name == name && parameter.definition->type == type) {
            return &parameter;
        }
    }
    return nullptr;
}

// The trigger stays set until a transition that names it is taken, ResetTrigger is called or the
// parameters are reset.
void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger, true)) {
        p->boolValue = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger, true)) {
        p->boolValue = false;
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Bool, true)) {
        p->boolValue = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = FindParameter(name, AnimatorParameterType::Bool);
    return p != nullptr && p->boolValue;
}

void Animator::SetFloat(std::string_view name, float value) {
    // Keeps NaN and infinities out of the comparisons in ConditionsHold; the old value stays.
    if (!std::isfinite(value)) {
        return;
    }
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Float, true)) {
        p->floatValue = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = FindParameter(name, AnimatorParameterType::Float);
    return p != nullptr ? p->floatValue : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Int, true)) {
        p->intValue = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = FindParameter(name, AnimatorParameterType::Int);
    return p != nullptr ? p->intValue : 0;
}

// Any type counts, so a setter can still warn about a name for which this returns true.
bool Animator::HasParameter(std::string_view name) const {
    return std::any_of(parameters_.begin(), parameters_.end(),
                       [&](const Parameter& p) { return p.definition->name == name; });
}

int Animator::LayerCount() const {
    return static_cast<int>(layers_.size());
}

// A negative layer searches all layers.
bool Animator::HasState(std::string_view state, int layer) const {
    if (!controller_) {
        return false;
    }
    const auto& layers = controller_->Layers();
    for (std::size_t l = 0; l < layers.size(); ++l) {
        if ((layer < 0 || static_cast<std::size_t>(layer) == l) && layers[l].StateIndex(state) >= 0) {
            return true;
        }
    }
    return false;
}

// Negative infinity is the marker for keeping the current time if the layer is already in that
// state. Finite values are multiples of the length and are not wrapped: 1.5 on a state of 2
// seconds starts at 3. Negative ones, NaN and positive infinity start at 0.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const bool keep = std::isinf(normalizedTime) && normalizedTime < 0.0f;
    QueuePlay(state, layer, keep, [normalizedTime](float length) {
        return std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) * length : 0.0f;
    });
}

void Animator::PlayInFixedTime(std::string_view state, int layer, float seconds) {
    // The state's length is ignored, so the start may lie beyond it.
    QueuePlay(state, layer, false, [seconds](float) { return SafeSeconds(seconds); });
}

// Only records the request, which UpdateLayer carries out on the next advance. A second call for
// the same layer before then replaces the first.
void Animator::QueuePlay(std::string_view state, int layer, bool keepTime,
                         const std::function<float(float length)>& startSeconds) {
    if (!controller_) {
        return;
    }
    const auto& layers = controller_->Layers();
    for (std::size_t l = 0; l < layers.size(); ++l) {
        // With a negative layer the loop goes on to the first layer that has the state, and only
        // that one is changed.
        if (layer >= 0 && static_cast<std::size_t>(layer) != l) {
            continue;
        }
        const int index = layers[l].StateIndex(state);
        if (index < 0) {
            continue;
        }
        LayerState& ls = layers_[l];
        ls.hasPending = true;
        ls.pendingState = index;
        ls.pendingKeep = keepTime;
        // The length is that of the requested state, not of the one the layer is in now.
        ls.pendingTime = startSeconds(layers[l].states[static_cast<std::size_t>(index)].Length());
        return;
    }
    // Reached for an unknown state and also for a layer number past the end.
    DeviceLog::Warning("Animator on \"" + Name() + "\" has no state \"" + std::string(state) + "\"");
}

// Gives a default AnimatorStateInfo when there is no controller, no such layer or no entered
// state, so callers get no error.
AnimatorStateInfo Animator::Info(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) {
        return info;
    }
    const LayerState& ls = layers_[static_cast<std::size_t>(layer)];
    if (!ls.entered || ls.state < 0) {
        return info;
    }
    const AnimatorState& state =
        controller_->Layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.state)];
    info.name = state.name;
    info.shortNameHash = StringToHash(state.name);
    info.length = state.Length();
    info.loop = state.IsLooping();
    // Not wrapped: 3 seconds into a state of 2 gives 1.5. A state without length reports 1, so an
    // exit time of up to 1 is met at once.
    info.normalizedTime = info.length > 0.0f ? ls.time / info.length : 1.0f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    return Info(layer);
}

std::uint64_t Animator::AddEventHandler(std::string functionName, EventHandler handler, Lifetime owner) {
    return handlers_.Add(std::move(functionName), std::move(handler), owner);
}

void Animator::RemoveEventHandler(std::uint64_t id) {
    handlers_.Remove(id);
}

// `version` comes from the start of Advance. A new controller, a rebind or a disable that resets
// the states makes it differ.
bool Animator::Usable(std::uint64_t version) const {
    return version == version_ && !IsPendingDestroy() && !IsDestroyed() && IsActiveAndEnabled();
}

// All conditions must hold; a transition with neither conditions nor exit time holds at once.
bool Animator::ConditionsHold(const AnimatorTransition& transition, float normalizedTime) const {
    // The time is not wrapped, so on a looping state an exit time of 0.75 stays met after the
    // first pass has gone by it.
    if (transition.hasExitTime && normalizedTime < transition.exitTime) {
        return false;
    }
    for (const auto& condition : transition.conditions) {
        const Parameter* found = nullptr;
        for (const auto& parameter : parameters_) {
            if (parameter.definition->name == condition.parameter) {
                found = &parameter;
                break;
            }
        }
        // An unknown parameter blocks the transition, even for IfNot and NotEqual.
        if (found == nullptr) {
            return false;
        }
        const auto type = found->definition->type;
        // Int parameters join the Greater and Less tests as floats; both tests are strict.
        const float number =
            type == AnimatorParameterType::Int ? static_cast<float>(found->intValue) : found->floatValue;
        // Stays false when the mode does not fit the parameter's type, such as Greater on a Bool.
        bool holds = false;
        switch (condition.mode) {
        case AnimatorConditionMode::If:
            holds = (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger) && found->boolValue;
            break;
        case AnimatorConditionMode::IfNot:
            holds =
                (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger) && !found->boolValue;
            break;
        case AnimatorConditionMode::Greater:
            holds = (type == AnimatorParameterType::Float || type == AnimatorParameterType::Int) &&
                    number > condition.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = (type == AnimatorParameterType::Float || type == AnimatorParameterType::Int) &&
                    number < condition.threshold;
            break;
        // Equality is for Int only. The threshold loses its fraction towards zero, so 2.9 compares
        // as 2.
        case AnimatorConditionMode::Equals:
            holds = type == AnimatorParameterType::Int && found->intValue == static_cast<int>(condition.threshold);
            break;
        case AnimatorConditionMode::NotEqual:
            holds = type == AnimatorParameterType::Int && found->intValue != static_cast<int>(condition.threshold);
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Clears only Trigger parameters; the lookup does not warn because conditions on other types are
// normal here. Parameters are shared, so layers updated later in the same advance no longer see
// the trigger.
void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const auto& condition : transition.conditions) {
        if (Parameter* p = FindParameter(condition.parameter, AnimatorParameterType::Trigger, false)) {
            p->boolValue = false;
        }
    }
}

// Returns false when a behaviour left the animator unusable; the caller must then stop without
// touching the layer.
bool Animator::Exit(int layer, std::uint64_t version) {
    LayerState& ls = layers_[static_cast<std::size_t>(layer)];
    if (!ls.entered) {
        return true;
    }
    // Taken before `entered` is cleared, since Info gives an empty result for a layer without an
    // entered state.
    const AnimatorStateInfo info = Info(layer);
    ls.entered = false;
    auto& behaviours = ls.behaviours[static_cast<std::size_t>(ls.state)];
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        SafeCall([&] { behaviours[i]->OnStateExit(*this, info, layer); });
        if (!Usable(version)) {
            return false;
        }
    }
    return true;
}

// Sets the layer's fields before the behaviours run, so both `info` and their own queries describe
// the new state. Returns false as Exit does.
bool Animator::Enter(int layer, int state, float time, std::uint64_t version) {
    LayerState& ls = layers_[static_cast<std::size_t>(layer)];
    ls.state = state;
    ls.time = time;
    ls.entered = true;
    // Lets the first step include events that lie exactly at the start time.
    ls.startPending = true;
    const AnimatorStateInfo info = Info(layer);
    auto& behaviours = ls.behaviours[static_cast<std::size_t>(state)];
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        SafeCall([&] { behaviours[i]->OnStateEnter(*this, info, layer); });
        if (!Usable(version)) {
            return false;
        }
    }
    return true;
}

// A state without clip has nothing to fire and counts as success; false means a handler made the
// animator unusable.
bool Animator::FireEvents(const AnimatorState& state, float from, float to, bool includeFrom, std::uint64_t version) {
    if (!state.clip) {
        return true;
    }
    return state.clip->VisitEvents(from, to, includeFrom, [&](const AnimationEvent& event) {
        return handlers_.Dispatch(event, Name(), [&] { return Usable(version); });
    });
}

void Animator::ApplyCurves(const AnimatorState& state, float time) {
    if (!state.clip || state.clip->Curves().empty()) {
        return;
    }
    const float length = state.clip->Length();
    float clipTime = time;
    if (length > 0.0f) {
        // The layer's time keeps growing, so it is brought into the clip first: with a length of
        // 2, time 5 becomes 1 when looping and 2 when not.
        clipTime = state.clip->IsLooping() ? std::fmod(time, length) : std::min(time, length);
    }
    for (const auto& binding : state.clip->Curves()) {
        if (binding.apply) {
            const float value = binding.curve.Evaluate(clipTime);
            SafeCall([&] { binding.apply(*this, value); });
        }
    }
}

// Carries out one step of a layer; false tells Advance to stop altogether. The references to the
// definition and the layer state hold only while the version is unchanged, which is why each
// callback stage is followed by a way out.
bool Animator::UpdateLayer(int layer, float seconds, std::uint64_t version) {
    const AnimatorLayer& definition = controller_->Layers()[static_cast<std::size_t>(layer)];
    // Without states there is no default to enter and no index that would be valid below.
    if (definition.states.empty()) {
        return true;
    }
    LayerState& ls = layers_[static_cast<std::size_t>(layer)];
    bool played = false;
    if (ls.hasPending) {
        // Cleared before any callback, so a Play made by a behaviour during Exit or Enter stays
        // queued for the next update.
        ls.hasPending = false;
        played = true;
        // Keeping the time applies only if the layer is already in that state; then neither Exit
        // nor Enter runs. Otherwise the state starts at pendingTime, which is 0 for such a
        // request.
        const bool keep = ls.pendingKeep && ls.entered && ls.state == ls.pendingState;
        if (!keep) {
            // Copied because a behaviour in Exit may queue another play and overwrite these
            // fields.
            const int target = ls.pendingState;
            const float time = ls.pendingTime;
            if (!Exit(layer, version) || !Enter(layer, target, time, version)) {
                return false;
            }
        }
    } else if (!ls.entered) {
        if (!Enter(layer, definition.DefaultStateIndex(), 0.0f, version)) {
            return false;
        }
    }
    // After a requested play no transition is tested in this update, so the state gets at least
    // one step. A default state entered just above has no such grace and can be left at once.
    if (!played) {
        // Read before this step's seconds are added, so an exit time crossed now takes effect in
        // the next update.
        const float normalized = Info(layer).normalizedTime;
        const AnimatorTransition* chosen = nullptr;
        int destination = -1;
        // Any-state transitions come before the state's own, and within each list the first match
        // wins.
        for (const auto& transition : definition.anyStateTransitions) {
            const int to = definition.StateIndex(transition.destination);
            // An unknown destination is skipped. Without the self test, a Bool that stays true
            // would restart the same state on each update.
            if (to < 0 || (to == ls.state && !transition.canTransitionToSelf)) {
                continue;
            }
            if (ConditionsHold(transition, normalized)) {
                chosen = &transition;
                destination = to;
                break;
            }
        }
        if (chosen == nullptr) {
            for (const auto& transition : definition.states[static_cast<std::size_t>(ls.state)].transitions) {
                const int to = definition.StateIndex(transition.destination);
                // A state's own transition may lead back to itself; canTransitionToSelf is not
                // asked here.
                if (to >= 0 && ConditionsHold(transition, normalized)) {
                    chosen = &transition;
                    destination = to;
                    break;
                }
            }
        }
        if (chosen != nullptr) {
            // Before Exit and Enter, so that a trigger set again by a behaviour in either is kept
            // for a later transition.
            ConsumeTriggers(*chosen);
            const float length = definition.states[static_cast<std::size_t>(destination)].Length();
            // The offset is a fraction of the destination's length: 0.25 of 2 seconds starts at
            // 0.5.
            const float offset = std::isfinite(chosen->offset) ? std::max(chosen->offset, 0.0f) * length : 0.0f;
            if (!Exit(layer, version) || !Enter(layer, destination, offset, version)) {
                return false;
            }
        }
    }

    // Looked up only now, since a play or transition above may have changed ls.state.
    const AnimatorState& state = definition.states[static_cast<std::size_t>(ls.state)];
    const float stateSpeed = std::isfinite(state.speed) && state.speed > 0.0f ? state.speed : 0.0f;
    const float from = ls.time;
    // Not capped at the length, so normalizedTime of a non-looping state goes on past 1. It is
    // written before events fire, so that handlers asking for the state info see the new time.
    ls.time += seconds * stateSpeed;
    const bool includeFrom = ls.startPending;
    // Cleared before the handlers run, so the start events are offered only once per entry.
    ls.startPending = false;
    if (!FireEvents(state, from, ls.time, includeFrom, version)) {
        return false;
    }
    // Curves come after the events and before OnStateUpdate, so behaviours run with this step's
    // curve values already applied.
    ApplyCurves(state, ls.time);
    if (!Usable(version)) {
        return false;
    }
    const AnimatorStateInfo info = Info(layer);
    auto& behaviours = ls.behaviours[static_cast<std::size_t>(ls.state)];
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        SafeCall([&] { behaviours[i]->OnStateUpdate(*this, info, layer); });
        if (!Usable(version)) {
            return false;
        }
    }
    return true;
}

// Updates the layers in index order with one scaled time. The version is read once for all of
// them, so a change made by a callback in one layer also ends the step for the layers after it.
void Animator::Advance(float seconds) {
    if (!controller_ || !IsActiveAndEnabled() || IsPendingDestroy()) {
        return;
    }
    const float scaled = SafeSeconds(seconds) * (std::isfinite(speed) && speed > 0.0f ? speed : 0.0f);
    const std::uint64_t version = version_;
    for (std::size_t layer = 0; layer < layers_.size(); ++layer) {
        if (!UpdateLayer(static_cast<int>(layer), scaled, version)) {
            return;
        }
    }
}

void Animator::OnEnable() {
    Animators().Add(this);
}

// With keepStateOnDisable the parameters, state times and queued plays remain and go on at the
// next enable.
void Animator::OnDisable() {
    Animators().Remove(this);
    if (!keepStateOnDisable) {
        // Back to the start without telling behaviours: a disabled animator leaves its states
        // silently, as the engine's does.
        ++version_;
        ResetParameters();
        ResetLayers();
    }
}

// Drops the registered event handlers together with whatever their callbacks hold.
void Animator::OnDestroy() {
    handlers_.Clear();
}

} // namespace Engine
