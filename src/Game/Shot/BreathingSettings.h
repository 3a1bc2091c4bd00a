#pragma once
// The scope's sway for one difficulty category.

#include <nlohmann/json_fwd.hpp>

#include "Engine/Json/AssetReference.h"

namespace Kestrine {

struct BreathingSettings {
    bool enabledScopeBeathing = true;
    float minScopeBeathingDistance = 1.0f;
    float maxScopeBeathingDistance = -1.0f;
    float scopeBeathingSpeed = 25.0f;

    bool operator==(const BreathingSettings&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("enabledScopeBeathing", self.enabledScopeBeathing);
        visit("minScopeBeathingDistance", self.minScopeBeathingDistance);
        visit("maxScopeBeathingDistance", self.maxScopeBeathingDistance);
        visit("scopeBeathingSpeed", self.scopeBeathingSpeed);
    }
};

/// The record form: one member per field, strict (Engine::ReadRecord); throws Engine::RecordError.
void from_json(const nlohmann::json& json, BreathingSettings& record);
void to_json(nlohmann::json& json, const BreathingSettings& record);

} // namespace Kestrine
