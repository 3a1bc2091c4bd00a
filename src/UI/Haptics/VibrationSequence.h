#pragma once
// One step of a haptic pattern: a signal and the pause before it. Stored as
// {"VibrationType": "Light", "Delay": 0.15}.

#include <nlohmann/json_fwd.hpp>

#include "UI/Haptics/VibrationType.h"

namespace QuillmereGames::VibrationModule {

struct VibrationSequence {
    VibrationModule::VibrationType VibrationType = VibrationModule::VibrationType::Soft;
    /// Seconds of real time between the step before (or the start) and this one.
    float Delay = 0.0f;

    bool operator==(const VibrationSequence& other) const = default;
};

/// Reads a step; a missing field keeps its default. A type name that is not a VibrationType, or a
/// field of the wrong kind, throws nlohmann::json::exception.
void from_json(const nlohmann::json& json, VibrationSequence& step);
void to_json(nlohmann::json& json, const VibrationSequence& step);

} // namespace QuillmereGames::VibrationModule
