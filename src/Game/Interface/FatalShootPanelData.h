#pragma once
// The fatal-shot label of one organ ("FatalShootPanelDatas/" + label).

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Json/AssetReference.h"

namespace Kestrine {

struct FatalShootPanelData {
    Engine::ResourcePath icon;
    /// A localization key.
    std::string text;

    bool operator==(const FatalShootPanelData&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("icon", self.icon);
        visit("text", self.text);
    }
};

/// The record form: one member per field, strict (Engine::ReadRecord); throws Engine::RecordError.
void from_json(const nlohmann::json& json, FatalShootPanelData& record);
void to_json(nlohmann::json& json, const FatalShootPanelData& record);

} // namespace Kestrine
