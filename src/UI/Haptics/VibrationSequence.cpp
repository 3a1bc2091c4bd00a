#include "UI/Haptics/VibrationSequence.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

namespace QuillmereGames::VibrationModule {

void from_json(const nlohmann::json& json, VibrationSequence& step) {
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(302, "a vibration step must be an object", &json);
    }
    if (auto it = json.find("VibrationType"); it != json.end()) {
        const auto name = it->get<std::string>();
        const auto type = Utilities::ParseEnum<VibrationType>(name);
        if (!type) {
            throw nlohmann::json::other_error::create(501, "unknown VibrationType \"" + name + "\"", &json);
        }
        step.VibrationType = *type;
    }
    if (auto it = json.find("Delay"); it != json.end()) {
        const float delay = it->get<float>();
        // Too large for a float reads as infinity; a step that never comes is no step.
        if (!std::isfinite(delay)) {
            throw nlohmann::json::other_error::create(501, "a vibration step's Delay must be finite", &json);
        }
        step.Delay = delay;
    }
}

void to_json(nlohmann::json& json, const VibrationSequence& step) {
    json = {{"VibrationType", Utilities::EnumName(step.VibrationType)}, {"Delay", step.Delay}};
}

} // namespace QuillmereGames::VibrationModule
