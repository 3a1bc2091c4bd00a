/*
 * Checks the haptics configuration: its built-in defaults, how it is read from a JSON asset, and
 * whether its written form reads back. Several tests put their own JSON under
 * "Config/VibratorConfig" and let Vibrator::Config() read it while the log is captured, because a
 * faulty map entry shows up as a warning and not as a failure. Each fallback map ends up complete,
 * with defaults filling whatever the asset lacks. A map of the wrong JSON kind, by contrast, costs
 * the whole asset.
 */
#include "UI/Haptics/VibratorConfig.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Device/DeviceLog.h"
#include "UI/Haptics/HapticsFixture.h"
#include "UI/Haptics/Vibrator.h"

namespace {

using LongshotTests::HapticsFixture;
using QuillmereGames::VibrationModule::VibrationPreset;
using QuillmereGames::VibrationModule::VibrationSequence;
using QuillmereGames::VibrationModule::VibrationType;
using QuillmereGames::VibrationModule::Vibrator;
using QuillmereGames::VibrationModule::VibratorConfig;
using QuillmereGames::VibrationModule::Android::HapticFeedbackConstants;
using QuillmereGames::VibrationModule::Android::VibrationEffectConstants;
namespace IOS = QuillmereGames::VibrationModule::IOS;

class VibratorConfigTest : public HapticsFixture {
protected:
    // Keeps warnings alone, so log lines of other types captured in the same span cannot disturb
    // the counts.
    static std::vector<std::string> Warnings(const Engine::LogCapture& capture) {
        return capture.Messages(Engine::LogType::Warning);
    }
};

TEST_F(VibratorConfigTest, ANewAssetHoldsTheDocumentedValues) {
    const VibratorConfig config;
    EXPECT_TRUE(config.Enabled());
    EXPECT_FALSE(config.AutoInitialize);
    EXPECT_FALSE(config.InternetRequired());
    EXPECT_EQ(config.DefaultVibrationDuration, 150);

    const std::vector<std::pair<VibrationType, VibrationEffectConstants>> effects = {
        {VibrationType::Soft, VibrationEffectConstants::EFFECT_TICK},
        {VibrationType::Selection, VibrationEffectConstants::EFFECT_TICK},
        {VibrationType::Light, VibrationEffectConstants::EFFECT_TICK},
        {VibrationType::Medium, VibrationEffectConstants::EFFECT_CLICK},
        {VibrationType::Rigid, VibrationEffectConstants::EFFECT_HEAVY_CLICK},
        {VibrationType::Heavy, VibrationEffectConstants::EFFECT_HEAVY_CLICK},
    };
    // The loop below visits only the expected types, so the size check is what would reveal an
    // extra entry in the map.
    EXPECT_EQ(config.AndroidVibrationEffectFallbacks.size(), effects.size());
    for (const auto& [type, effect] : effects) {
        EXPECT_EQ(config.EffectFor(type), effect) << static_cast<int>(type);
        // iOS: each type to the impact feedback of the same number and name.
        EXPECT_EQ(static_cast<int>(config.ImpactFeedbackFor(type)), static_cast<int>(type));
    }
    EXPECT_EQ(config.HapticFeedbackFor(VibrationEffectConstants::EFFECT_TICK), HapticFeedbackConstants::LONG_PRESS);
    for (const auto effect : {VibrationEffectConstants::EFFECT_CLICK, VibrationEffectConstants::EFFECT_DOUBLE_CLICK,
                              VibrationEffectConstants::EFFECT_HEAVY_CLICK}) {
        EXPECT_EQ(config.HapticFeedbackFor(effect), HapticFeedbackConstants::VIRTUAL_KEY);
    }
    EXPECT_EQ(config.PresetSteps(VibrationPreset::Success),
              (std::vector<VibrationSequence>{{VibrationType::Light, 0.0f}, {VibrationType::Heavy, 0.15f}}));
    EXPECT_EQ(config.PresetSteps(VibrationPreset::Warning),
              (std::vector<VibrationSequence>{{VibrationType::Heavy, 0.0f}, {VibrationType::Light, 0.15f}}));
    // Each delay counts from the step before it, so 0, 0.15 and 0.15 put the three steps at 0,
    // 0.15 and 0.30 seconds.
    EXPECT_EQ(config.PresetSteps(VibrationPreset::Error),
              (std::vector<VibrationSequence>{
                  {VibrationType::Heavy, 0.0f}, {VibrationType::Heavy, 0.15f}, {VibrationType::Heavy, 0.15f}}));
    EXPECT_EQ(config.NotificationFeedbackFor(VibrationPreset::Warning), IOS::NotificationFeedback::Warning);
    EXPECT_EQ(config.NotificationFeedbackFor(VibrationPreset::Error), IOS::NotificationFeedback::Error);
    EXPECT_EQ(config.NotificationFeedbackFor(VibrationPreset::Success), IOS::NotificationFeedback::Success);
}

TEST_F(VibratorConfigTest, TheShippedAssetReadsWithoutWarningsAndHoldsTheNewAssetValues) {
    // The capture has to be open before Config() is called, because reading the asset is what logs
    // the warnings.
    Engine::LogCapture capture;
    const auto shipped = Vibrator::Config();
    ASSERT_NE(shipped, nullptr);
    EXPECT_TRUE(Warnings(capture).empty());
    // Comparing the JSON forms covers all written fields in one go. A field that the JSON form
    // left out would not be compared.
    EXPECT_EQ(nlohmann::json(*shipped), nlohmann::json(VibratorConfig::NewAsset()));
}

TEST_F(VibratorConfigTest, AKeyMissingFromAMapGetsItsDefaultWithAWarning) {
    // The JSON library makes an object from a braced list of pairs that start with a string. The
    // extra braces around the step keep "Success" an array holding one step object.
    Engine::Assets::Put(
        "Config/VibratorConfig",
        {{"Enabled", true},
         {"AndroidVibrationEffectFallbacks", {{"Soft", "EFFECT_DOUBLE_CLICK"}, {"Medium", "EFFECT_TICK"}}},
         {"AndroidHapticFeedbackFallbacks", {{"EFFECT_TICK", "CLOCK_TICK"}}},
         {"AndroidVibrationPresetFallbacks", {{"Success", {{{"VibrationType", "Rigid"}, {"Delay", 0.5}}}}}},
         {"DefaultVibrationDuration", 80}});
    Engine::LogCapture capture;
    const auto config = Vibrator::Config();
    ASSERT_NE(config, nullptr);

    EXPECT_EQ(config->EffectFor(VibrationType::Soft), VibrationEffectConstants::EFFECT_DOUBLE_CLICK);
    EXPECT_EQ(config->EffectFor(VibrationType::Medium), VibrationEffectConstants::EFFECT_TICK);
    EXPECT_EQ(config->EffectFor(VibrationType::Heavy), VibrationEffectConstants::EFFECT_HEAVY_CLICK);
    // The map has all six types again: two from the asset and four filled in.
    EXPECT_EQ(config->AndroidVibrationEffectFallbacks.size(), 6u);
    EXPECT_EQ(config->HapticFeedbackFor(VibrationEffectConstants::EFFECT_TICK), HapticFeedbackConstants::CLOCK_TICK);
    EXPECT_EQ(config->HapticFeedbackFor(VibrationEffectConstants::EFFECT_CLICK), HapticFeedbackConstants::VIRTUAL_KEY);
    // A preset given in the asset replaces the default list as a whole. Success normally has two
    // steps; here the single Rigid step is all that remains.
    EXPECT_EQ(config->PresetSteps(VibrationPreset::Success),
              (std::vector<VibrationSequence>{{VibrationType::Rigid, 0.5f}}));
    EXPECT_EQ(config->PresetSteps(VibrationPreset::Error).size(), 3u);
    EXPECT_EQ(config->DefaultVibrationDuration, 80);

    // One warning per key that was left out: 4 types, 3 effects, 2 presets.
    const auto warnings = Warnings(capture);
    // AutoInitialize is absent from the asset too, yet the nine are used up by map keys, so a
    // missing plain field adds no warning.
    EXPECT_EQ(warnings.size(), 9u);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        Line("VibratorConfig.AndroidVibrationEffectFallbacks has no entry for Rigid; it gets its "
                             "default.")),
              warnings.end());
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        Line("VibratorConfig.AndroidVibrationPresetFallbacks has no entry for Error; it gets its "
                             "default.")),
              warnings.end());
}

TEST_F(VibratorConfigTest, EntriesThatDoNotReadKeepTheirDefaultsAndStrayKeysAreIgnored) {
    // Four different faults are mixed here: an effect name that does not exist, a number where a
    // name belongs, a key that is no vibration type, and a preset step with an unknown type.
    Engine::Assets::Put(
        "Config/VibratorConfig",
        {{"AndroidVibrationEffectFallbacks", {{"Soft", "EFFECT_BUZZ"}, {"Medium", 3}, {"Wobbly", "EFFECT_TICK"}}},
         {"AndroidVibrationPresetFallbacks", {{"Error", {{{"VibrationType", "Loud"}}}}}}});
    Engine::LogCapture capture;
    const auto config = Vibrator::Config();
    ASSERT_NE(config, nullptr);

    EXPECT_EQ(config->EffectFor(VibrationType::Soft), VibrationEffectConstants::EFFECT_TICK);
    EXPECT_EQ(config->EffectFor(VibrationType::Medium), VibrationEffectConstants::EFFECT_CLICK);
    // One bad step costs the whole preset, which goes back to its default list instead of keeping
    // the steps that did read.
    EXPECT_EQ(config->PresetSteps(VibrationPreset::Error),
              VibratorConfig::NewAsset().PresetSteps(VibrationPreset::Error));
    const auto warnings = Warnings(capture);
    // The expected texts are searched for and not counted, because the keys missing from these
    // maps add warnings of their own.
    for (const char* expected :
         {"VibratorConfig.AndroidVibrationEffectFallbacks has an entry for Soft that does not read; it keeps its "
          "default.",
          "VibratorConfig.AndroidVibrationEffectFallbacks has an entry for Medium that does not read; it keeps its "
          "default.",
          "VibratorConfig.AndroidVibrationEffectFallbacks has an entry for \"Wobbly\", which is no key of the map; it "
          "is ignored.",
          "VibratorConfig.AndroidVibrationPresetFallbacks has an entry for Error that does not read; it keeps its "
          "default."}) {
        EXPECT_NE(std::find(warnings.begin(), warnings.end(), Line(expected)), warnings.end()) << expected;
    }
}

TEST_F(VibratorConfigTest, AMapThatIsNoObjectMakesTheAssetUnreadable) {
    Engine::Assets::Put("Config/VibratorConfig", {{"AndroidVibrationEffectFallbacks", {"EFFECT_TICK"}}});
    // Unlike a bad entry, a map that is an array cannot be filled from defaults, so no
    // configuration comes back at all. Enabled() then answers false, which silences every request.
    EXPECT_EQ(Vibrator::Config(), nullptr);
    EXPECT_FALSE(Vibrator::Enabled());
}

TEST_F(VibratorConfigTest, ItsOwnFormReadsBack) {
    // Each value set below differs from its default, so a field that was not read back would show
    // its default and fail the comparison. Light, for example, normally maps to EFFECT_TICK.
    VibratorConfig changed;
    changed.enabled = false;
    changed.AutoInitialize = true;
    changed.DefaultVibrationDuration = 42;
    changed.AndroidVibrationEffectFallbacks[VibrationType::Light] = VibrationEffectConstants::EFFECT_DOUBLE_CLICK;
    changed.AndroidHapticFeedbackFallbacks[VibrationEffectConstants::EFFECT_CLICK] = HapticFeedbackConstants::REJECT;
    changed.AndroidVibrationPresetFallbacks[VibrationPreset::Warning] = {{VibrationType::Selection, 0.25f}};

    VibratorConfig read;
    // The reader is called directly, without the asset store, on an object that already holds the
    // defaults.
    from_json(nlohmann::json(changed), read);
    EXPECT_EQ(nlohmann::json(read), nlohmann::json(changed));
    // The two flags are also checked on the object itself: if writing left one out, both JSON
    // forms would lack it and still be equal.
    EXPECT_FALSE(read.Enabled());
    EXPECT_TRUE(read.AutoInitialize);
}

} // namespace
