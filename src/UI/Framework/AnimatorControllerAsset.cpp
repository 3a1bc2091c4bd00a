/*
 * Builds an animator controller from a JSON record. from_json reads the parameters, then each
 * layer with its states and transitions, and hands names from the closed lists to small lookup
 * functions that throw through Refuse on an unknown one. Required fields are read with at, which
 * throws when they are absent, and optional ones with value and a default. Load goes through the
 * asset system and returns just the controller inside the record.
 */
#include "UI/Framework/AnimatorControllerAsset.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "UI/Framework/CloseBehaviour.h"
#include "UI/Framework/OpenBehaviour.h"

namespace QuillmereGames::RavenskCore {

namespace {

// Being noreturn, it can end the lookup functions below without a return value after it.
[[noreturn]] void Refuse(const std::string& what) {
    throw std::invalid_argument("Animator controller record: " + what);
}

// Names must match exactly, case included: "Trigger" is accepted, "trigger" is refused.
Engine::AnimatorParameterType ParameterType(const std::string& name) {
    if (name == "Float") {
        return Engine::AnimatorParameterType::Float;
    }
    if (name == "Int") {
        return Engine::AnimatorParameterType::Int;
    }
    if (name == "Bool") {
        return Engine::AnimatorParameterType::Bool;
    }
    if (name == "Trigger") {
        return Engine::AnimatorParameterType::Trigger;
    }
    Refuse("unknown parameter type \"" + name + "\"");
}

Engine::AnimatorConditionMode ConditionMode(const std::string& name) {
    using Mode = Engine::AnimatorConditionMode;
    if (name == "If") {
        return Mode::If;
    }
    if (name == "IfNot") {
        return Mode::IfNot;
    }
    if (name == "Greater") {
        return Mode::Greater;
    }
    if (name == "Less") {
        return Mode::Less;
    }
    if (name == "Equals") {
        return Mode::Equals;
    }
    if (name == "NotEqual") {
        return Mode::NotEqual;
    }
    Refuse("unknown condition mode \"" + name + "\"");
}

// The name picks a C++ type at compile time, so a new behaviour class needs its own branch here
// before records can use it.
void AddBehaviour(Engine::AnimatorState& state, const std::string& name) {
    if (name == "OpenBehaviour") {
        state.AddBehaviour<OpenBehaviour>();
    } else if (name == "CloseBehaviour") {
        state.AddBehaviour<CloseBehaviour>();
    } else {
        Refuse("unknown behaviour \"" + name + "\"");
    }
}

// Returns a setter that the clip calls with the animator and the curve's value. The target
// component is looked up on each call instead of being captured, because one controller may serve
// many animators. An object without the component is left unchanged.
std::function<void(Engine::Animator&, float)> CurveTarget(const std::string& property) {
    // The axis is captured by value, since the returned setter outlives this call: 0 is x, 1 is y
    // and 2 is z.
    auto scaleAxis = [](int axis) {
        return [axis](Engine::Animator& animator, float value) {
            if (auto* rect = Engine::RectTransform::Of(animator.GetObject())) {
                rect->localScale[axis] = value;
            }
        };
    };
    if (property == "localScale.x") {
        return scaleAxis(0);
    }
    if (property == "localScale.y") {
        return scaleAxis(1);
    }
    if (property == "localScale.z") {
        return scaleAxis(2);
    }
    if (property == "alpha") {
        return [](Engine::Animator& animator, float value) {
            if (Engine::Object* object = animator.GetObject()) {
                if (auto* group = object->GetComponent<Engine::CanvasGroup>()) {
                    group->alpha = value;
                }
            }
        };
    }
    Refuse("unknown curve property \"" + property + "\"");
}

// Name, length and loop may be left out, giving an empty name, length 0 and no looping. An event
// must have its time and functionName; its parameters default to 0 or empty text.
std::shared_ptr<Engine::AnimationClip> ReadClip(const nlohmann::json& json) {
    auto clip = Engine::AnimationClip::Make(json.value("name", std::string()), json.value("length", 0.0f),
                                            json.value("loop", false));
    for (const auto& event : json.value("events", nlohmann::json::array())) {
        Engine::AnimationEvent read;
        read.time = event.at("time").get<float>();
        read.functionName = event.at("functionName").get<std::string>();
        read.intParameter = event.value("intParameter", 0);
        read.floatParameter = event.value("floatParameter", 0.0f);
        read.stringParameter = event.value("stringParameter", std::string());
        clip->AddEvent(std::move(read));
    }
    for (const auto& binding : json.value("curves", nlohmann::json::array())) {
        // The property is resolved while loading, so an unknown one rejects the record here and
        // not during playback.
        clip->AddCurve(binding.at("curve").get<Engine::AnimationCurve>(),
                       CurveTarget(binding.at("property").get<std::string>()));
    }
    return clip;
}

void ReadTransition(const nlohmann::json& json, Engine::AnimatorTransition& transition) {
    for (const auto& condition : json.value("conditions", nlohmann::json::array())) {
        // The threshold defaults to 0, so conditions that have no use for one, such as If on a
        // trigger, can omit it.
        transition.When(ConditionMode(condition.at("mode").get<std::string>()),
                        condition.at("parameter").get<std::string>(), condition.value("threshold", 0.0f));
    }
    // Tested for presence instead of defaulted, because a missing exit time is not the same as an
    // exit time of 0.
    if (json.contains("exitTime")) {
        transition.AtExitTime(json.at("exitTime").get<float>());
    }
    transition.offset = json.value("offset", 0.0f);
    transition.canTransitionToSelf = json.value("canTransitionToSelf", false);
}

} // namespace

std::shared_ptr<const Engine::AnimatorController> AnimatorControllerAsset::Load(std::string_view resourcePath) {
    // A failed load gives an empty asset pointer, which is passed on as a null controller for the
    // caller to handle.
    auto asset = Engine::Assets::Load<AnimatorControllerAsset>(resourcePath);
    return asset ? asset->controller : nullptr;
}

void from_json(const nlohmann::json& json, AnimatorControllerAsset& asset) {
    auto controller = std::make_shared<Engine::AnimatorController>(json.value("name", std::string()));
    for (const auto& parameter : json.value("parameters", nlohmann::json::array())) {
        Engine::AnimatorParameter read;
        read.name = parameter.at("name").get<std::string>();
        read.type = ParameterType(parameter.at("type").get<std::string>());
        // Without a default the parameter keeps the initial values of AnimatorParameter.
        if (parameter.contains("default")) {
            const auto& value = parameter.at("default");
            // The JSON value decides which fields are filled, not the declared type. For example,
            // true gives float 0, int 0 and bool true, while 1.5 gives float 1.5, int 1 and bool
            // false. A string throws.
            read.defaultFloat = value.is_boolean() ? 0.0f : value.get<float>();
            read.defaultInt = value.is_boolean() ? 0 : value.get<int>();
            read.defaultBool = value.is_boolean() ? value.get<bool>() : false;
        }
        controller->AddParameter(std::move(read));
    }
    const auto layers = json.value("layers", nlohmann::json::array());
    for (std::size_t index = 0; index < layers.size(); ++index) {
        const auto& layerJson = layers[index];
        const std::string name = layerJson.value("name", index == 0 ? std::string("Base Layer") : std::string());
        // The first layer record fills the layer at index 0 that the controller already has; later
        // records add their own. The name is assigned afterwards because the first path has not
        // passed it on.
        Engine::AnimatorLayer& layer = index == 0 ? controller->Layer(0) : controller->AddLayer(name);
        layer.name = name;
        layer.defaultState = layerJson.value("defaultState", std::string());
        // States first, so that transitions may name states that come later.
        const auto states = layerJson.value("states", nlohmann::json::array());
        for (const auto& stateJson : states) {
            // A state may have no clip, in which case it is added with a null one.
            const auto clip = stateJson.contains("clip") ? ReadClip(stateJson.at("clip")) : nullptr;
            Engine::AnimatorState& state = controller->AddState(stateJson.at("name").get<std::string>(), clip, index);
            state.speed = stateJson.value("speed", 1.0f);
            for (const auto& behaviour : stateJson.value("behaviours", nlohmann::json::array())) {
                AddBehaviour(state, behaviour.get<std::string>());
            }
        }
        // Second pass over the same records, now that all the layer's states exist. An "Open"
        // state listed first can thus lead to an "Idle" listed after it.
        for (const auto& stateJson : states) {
            const std::string from = stateJson.at("name").get<std::string>();
            for (const auto& transition : stateJson.value("transitions", nlohmann::json::array())) {
                ReadTransition(transition,
                               controller->AddTransition(from, transition.at("destination").get<std::string>(), index));
            }
        }
        // These transitions have no source state, so they hang on the layer and name just a
        // destination.
        for (const auto& transition : layerJson.value("anyStateTransitions", nlohmann::json::array())) {
            ReadTransition(transition,
                           controller->AddAnyStateTransition(transition.at("destination").get<std::string>(), index));
        }
    }
    // Assigned last, so an error thrown while reading leaves the asset without a half-built
    // controller.
    asset.controller = std::move(controller);
}

} // namespace QuillmereGames::RavenskCore
