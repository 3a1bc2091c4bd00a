/*
 * Builds and queries the definition of an animator's state machine. The Add calls create what they
 * need on the way: a missing layer or source state is made on demand, and adding a known parameter
 * or state updates it in place. Layers, states and transitions sit in deques filled at the back,
 * which keeps references handed out earlier usable. Names are compared exactly, and a transition's
 * destination is stored as text without a check, so it may name a state that is added later.
 */
#include "Engine/Animation/AnimatorController.h"

#include <algorithm>

namespace Engine {

AnimatorState* AnimatorLayer::FindState(std::string_view stateName) {
    for (auto& state : states) {
        if (state.name == stateName) {
            return &state;
        }
    }
    return nullptr;
}

const AnimatorState* AnimatorLayer::FindState(std::string_view stateName) const {
    for (const auto& state : states) {
        if (state.name == stateName) {
            return &state;
        }
    }
    return nullptr;
}

int AnimatorLayer::StateIndex(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A defaultState that matches no state falls back to the first one: with states Idle and Run,
// "Run" gives 1 and "Rum" gives 0. The result is -1 for a layer without states, so test for it
// before indexing.
int AnimatorLayer::DefaultStateIndex() const {
    if (states.empty()) {
        return -1;
    }
    const int named = defaultState.empty() ? -1 : StateIndex(defaultState);
    return named >= 0 ? named : 0;
}

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {
    AddLayer("Base Layer");
}

// Replacing keeps the parameter's position but swaps its type and defaults as a whole. The list is
// a vector, so a new name may move the others and leave pointers into Parameters() dangling.
AnimatorController& AnimatorController::AddParameter(AnimatorParameter parameter) {
    auto existing = std::find_if(parameters_.begin(), parameters_.end(),
                                 [&](const AnimatorParameter& p) { return p.name == parameter.name; });
    if (existing != parameters_.end()) {
        *existing = std::move(parameter);
    } else {
        parameters_.push_back(std::move(parameter));
    }
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    AnimatorParameter parameter;
    parameter.name = std::move(name);
    parameter.type = AnimatorParameterType::Trigger;
    return AddParameter(std::move(parameter));
}

AnimatorController& AnimatorController::AddBool(std::string name, bool value) {
    AnimatorParameter parameter;
    parameter.name = std::move(name);
    parameter.type = AnimatorParameterType::Bool;
    parameter.defaultBool = value;
    return AddParameter(std::move(parameter));
}

AnimatorController& AnimatorController::AddFloat(std::string name, float value) {
    AnimatorParameter parameter;
    parameter.name = std::move(name);
    parameter.type = AnimatorParameterType::Float;
    parameter.defaultFloat = value;
    return AddParameter(std::move(parameter));
}

AnimatorController& AnimatorController::AddInt(std::string name, int value) {
    AnimatorParameter parameter;
    parameter.name = std::move(name);
    parameter.type = AnimatorParameterType::Int;
    parameter.defaultInt = value;
    return AddParameter(std::move(parameter));
}

AnimatorLayer& AnimatorController::AddLayer(std::string name) {
    AnimatorLayer& layer = layers_.emplace_back();
    layer.name = std::move(name);
    return layer;
}

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                            std::size_t layer) {
    // Fills the gap up to the index asked for: layer 2 on a fresh controller adds "Layer 1" and
    // "Layer 2".
    while (layers_.size() <= layer) {
        AddLayer("Layer " + std::to_string(layers_.size()));
    }
    AnimatorLayer& target = layers_[layer];
    if (AnimatorState* existing = target.FindState(name)) {
        // Speed, transitions and behaviours stay as they were; a null clip clears the old one.
        existing->clip = std::move(clip);
        return *existing;
    }
    AnimatorState& state = target.states.emplace_back();
    state.name = std::move(name);
    state.clip = std::move(clip);
    return state;
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string destination,
                                                      std::size_t layer) {
    // Looked up first because AddState with a null clip would strip the clip from a state that
    // already exists.
    AnimatorState* source = layer < layers_.size() ? layers_[layer].FindState(from) : nullptr;
    if (source == nullptr) {
        source = &AddState(std::string(from), nullptr, layer);
    }
    return source->AddTransition(std::move(destination));
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string destination, std::size_t layer) {
    while (layers_.size() <= layer) {
        AddLayer("Layer " + std::to_string(layers_.size()));
    }
    AnimatorTransition& transition = layers_[layer].anyStateTransitions.emplace_back();
    transition.destination = std::move(destination);
    return transition;
}

std::vector<std::shared_ptr<const AnimationClip>> AnimatorController::AnimationClips() const {
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    for (const AnimatorLayer& layer : layers_) {
        for (const AnimatorState& state : layer.states) {
            // Compares clip pointers, not contents; states without a clip are skipped.
            if (state.clip && std::find(clips.begin(), clips.end(), state.clip) == clips.end()) {
                clips.push_back(state.clip);
            }
        }
    }
    return clips;
}

} // namespace Engine
