#pragma once
// Animator controllers authored as JSON records under the content folder, loaded by resource path
// through Engine::Assets (one shared controller per path; a missing or malformed record gives none,
// with the reason in the device log). The views' default controller is "SampleAnimController".
//
//     {"parameters": [{"name": "Open", "type": "Trigger"}, {"name": "Speed", "type": "Float", "default": 1}],
//      "layers": [{"name": "Base Layer", "defaultState": "Idle",
//                  "states": [{"name": "Open", "speed": 1, "behaviours": ["OpenBehaviour"],
//                              "clip": {"name": "Open", "length": 0.25, "loop": false,
//                                       "events": [{"time": 0.25, "functionName": "Opened"}],
//                                       "curves": [{"property": "localScale.x", "curve": {"keys": [[0, 0, 0, 0]]}}]},
//                              "transitions": [{"destination": "Idle", "exitTime": 1,
//                                               "conditions": [{"mode": "If", "parameter": "Reset"}]}]}],
//                  "anyStateTransitions": [{"destination": "Open", "conditions": [{"mode": "If", "parameter": "Open"}]}]}]}
//
// Closed lists: parameter types Float, Int, Bool, Trigger; condition modes If, IfNot, Greater, Less,
// Equals, NotEqual; behaviours OpenBehaviour, CloseBehaviour; curve properties localScale.x,
// localScale.y, localScale.z (the animated object's RectTransform) and alpha (its CanvasGroup). A
// record with anything else does not load. Main thread only (the controller is read-only once
// loaded and may be shared by any number of animators).

#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Animation/AnimatorController.h"

namespace QuillmereGames::RavenskCore {

struct AnimatorControllerAsset {
    /// The resource path of the controller views get by default.
    static constexpr std::string_view DefaultController = "SampleAnimController";

    std::shared_ptr<const Engine::AnimatorController> controller;

    /// The controller at `resourcePath`, or null.
    static std::shared_ptr<const Engine::AnimatorController> Load(std::string_view resourcePath);
};

/// Throws nlohmann's errors or std::invalid_argument for a record outside the closed lists.
void from_json(const nlohmann::json& json, AnimatorControllerAsset& asset);

} // namespace QuillmereGames::RavenskCore
