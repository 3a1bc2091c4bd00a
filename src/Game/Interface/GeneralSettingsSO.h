#pragma once
// The game's tuning asset ("GeneralSettings"); remote configuration writes into the loaded one
// through the fields RemoteSettings() lists (registered at launch, see GeneralSettings).

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Json/AssetReference.h"
#include "Foundation/RemoteConfig/RemoteSetting.h"

namespace Kestrine {

struct GeneralSettingsSO {
    static constexpr std::string_view ClassName = "GeneralSettingsSO";

    bool switchToFreelookWhenNotAction = false;
    /// Seconds.
    float switchFreelookDelay = 3.0f;
    float extraZoomFov = 18.0f;
    /// Seconds.
    float extraZoomChangeTime = 0.2f;
    float extraZoomFovSafari = 18.0f;
    float defaultZoomFovSafari = 10.0f;
    float LookSensitivity = 0.025f;
    float LookSensitivitySafari = 0.025f;
    float FreeLookSensitivity = 0.025f;
    float FreeLookSensitivitySafari = 0.025f;
    float Smooth = 8.0f;
    float SmoothSafari = 8.0f;
    std::int32_t defaultDifficultyIndex = 0;
    /// A JSON array of difficulty categories (PlayerSuccessRateClass).
    std::string playerSuccessRates;
    std::string defaultMultiplybar = "default";
    /// A JSON array of LevelMultiplybarData.
    std::string levelMultiplybarDatas;
    bool hawkEnabled = false;
    std::string intersPlace;
    bool allEnabled = false;
    bool trEnabled = false;
    bool usaEnabled = false;
    bool ukEnabled = false;
    bool caEnabled = false;
    bool auEnabled = false;

    bool operator==(const GeneralSettingsSO&) const = default;

    /// The remotely overridable fields, each under its own name but levelMultiplybarDatas
    /// ("levelMultiplybarSettings"); none offers its value as the key's default, none is parsed.
    static const QuillmereGames::RemoteFields<GeneralSettingsSO>& RemoteSettings();

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("switchToFreelookWhenNotAction", self.switchToFreelookWhenNotAction);
        visit("switchFreelookDelay", self.switchFreelookDelay);
        visit("extraZoomFov", self.extraZoomFov);
        visit("extraZoomChangeTime", self.extraZoomChangeTime);
        visit("extraZoomFovSafari", self.extraZoomFovSafari);
        visit("defaultZoomFovSafari", self.defaultZoomFovSafari);
        visit("LookSensitivity", self.LookSensitivity);
        visit("LookSensitivitySafari", self.LookSensitivitySafari);
        visit("FreeLookSensitivity", self.FreeLookSensitivity);
        visit("FreeLookSensitivitySafari", self.FreeLookSensitivitySafari);
        visit("Smooth", self.Smooth);
        visit("SmoothSafari", self.SmoothSafari);
        visit("defaultDifficultyIndex", self.defaultDifficultyIndex);
        visit("playerSuccessRates", self.playerSuccessRates);
        visit("defaultMultiplybar", self.defaultMultiplybar);
        visit("levelMultiplybarDatas", self.levelMultiplybarDatas);
        visit("hawkEnabled", self.hawkEnabled);
        visit("intersPlace", self.intersPlace);
        visit("allEnabled", self.allEnabled);
        visit("trEnabled", self.trEnabled);
        visit("usaEnabled", self.usaEnabled);
        visit("ukEnabled", self.ukEnabled);
        visit("caEnabled", self.caEnabled);
        visit("auEnabled", self.auEnabled);
    }
};

/// The record form: one member per field, strict (Engine::ReadRecord); throws Engine::RecordError.
void from_json(const nlohmann::json& json, GeneralSettingsSO& record);
void to_json(nlohmann::json& json, const GeneralSettingsSO& record);

} // namespace Kestrine
