/*
 * Calls the wrappers for one-shot, predefined and waveform vibrations, view feedback and
 * cancelling, and compares what the simulated phone recorded. The branch taken depends on the
 * system level and on amplitude control. The level is read once and kept, so a test that changes
 * it midway resets the runtime and sets the bridge again. The returned booleans matter as much as
 * the output, since false is what tells a caller that nothing was played.
 */
#include "UI/Haptics/Android/VibrationEffect.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UI/Haptics/Android/CommonClasses.h"
#include "UI/Haptics/Android/HapticFeedback.h"
#include "UI/Haptics/Android/LegacyVibration.h"
#include "UI/Haptics/ArgumentOutOfRangeException.h"
#include "UI/Haptics/HapticsFixture.h"

namespace {

using LongshotTests::HapticsFixture;
using Platform::AndroidHaptics::CallKind;
using QuillmereGames::VibrationModule::ArgumentOutOfRangeException;
using QuillmereGames::VibrationModule::Android::CommonClasses;
using QuillmereGames::VibrationModule::Android::HapticFeedback;
using QuillmereGames::VibrationModule::Android::HapticFeedbackConstants;
using QuillmereGames::VibrationModule::Android::LegacyVibration;
using QuillmereGames::VibrationModule::Android::VibrationEffect;
using QuillmereGames::VibrationModule::Android::VibrationEffectConstants;

using Texts = std::vector<std::string>;

class VibrationEffectTest : public HapticsFixture {};

TEST_F(VibrationEffectTest, SystemLevelTests) {
    struct Case {
        int level;
        bool effect, predefined, composition, overrideGlobal;
    };
    // The levels sit on both sides of each threshold: 25 and 26 for effects, 28 and 29 for
    // predefined ones, 32 and 33 for overriding the global setting. That last one is the only
    // column that turns from true to false as the level rises.
    for (const Case c :
         {Case{21, false, false, false, true}, Case{25, false, false, false, true}, Case{26, true, false, false, true},
          Case{28, true, false, false, true}, Case{29, true, true, false, true}, Case{30, true, true, true, true},
          Case{32, true, true, true, true}, Case{33, true, true, true, false}}) {
        SCOPED_TRACE(c.level);
        device->SetSdkLevel(c.level);
        // Without the reset, each later case would still see the level read in the first one.
        Engine::Runtime::ResetForTests();
        Platform::AndroidHaptics::AndroidBridge::Set(device);
        EXPECT_EQ(CommonClasses::SDKVersion(), c.level);
        EXPECT_EQ(CommonClasses::SupportVibrationEffect(), c.effect);
        EXPECT_EQ(CommonClasses::SupportPredefinedEffect(), c.predefined);
        EXPECT_EQ(CommonClasses::SupportVibrationCompositionEffect(), c.composition);
        EXPECT_EQ(CommonClasses::SupportOverrideGlobalSetting(), c.overrideGlobal);
        EXPECT_EQ(static_cast<bool>(CommonClasses::VibrationEffectClass()), c.effect);
        // Amplitude control needs level 26 and a vibrator.
        EXPECT_EQ(CommonClasses::HasAmplitudeControl(), c.effect);
    }
    // No reset is needed here: the vibrator's answers are asked for again each time, unlike the
    // level. The level is still 33 from the last case, so the missing vibrator alone makes
    // amplitude control false.
    device->SetHasVibrator(false);
    EXPECT_FALSE(CommonClasses::HasAmplitudeControl());
    EXPECT_FALSE(CommonClasses::HasVibrator());
}

TEST_F(VibrationEffectTest, AFailedLevelReadIsTriedAgain) {
    device->FailCalls("SDK_INT");
    // A failed read counts as level 0, but that 0 must not be kept. If it were, every
    // minimum-level check would fail for the rest of the run.
    EXPECT_EQ(CommonClasses::SDKVersion(), 0);
    device->ClearFailures();
    EXPECT_EQ(CommonClasses::SDKVersion(), 34);
}

TEST_F(VibrationEffectTest, AnotherBridgeIsAskedAfresh) {
    EXPECT_EQ(CommonClasses::SDKVersion(), 34);
    auto older = std::make_shared<Platform::AndroidHaptics::SimulatedAndroidDevice>();
    older->SetSdkLevel(27);
    // Setting another bridge is enough to drop the kept level, with no runtime reset: 34 becomes
    // 27, which is still high enough for createOneShot.
    Platform::AndroidHaptics::AndroidBridge::Set(older);
    EXPECT_EQ(CommonClasses::SDKVersion(), 27);
    EXPECT_TRUE(VibrationEffect::VibrateOneShot(40, 100));
    EXPECT_EQ(older->Outputs(), (Texts{"vibrate(createOneShot(40, 100))"}));
}

TEST_F(VibrationEffectTest, AnAmplitudeOutsideItsRangeIsTheCallersError) {
    // 256 and -2 are the first values outside the two ends of the range; -1 is valid and stands
    // for the default amplitude.
    for (const int amplitude : {256, -2, 1000}) {
        SCOPED_TRACE(amplitude);
        // The exception is caught by hand because its message and parameter name are checked too.
        // The failure line below the call is reached only if nothing was thrown.
        try {
            VibrationEffect::VibrateOneShot(100, amplitude);
            ADD_FAILURE() << "no error";
        } catch (const ArgumentOutOfRangeException& error) {
            EXPECT_STREQ(error.what(), "amplitude must be between -1 and 255");
            EXPECT_EQ(error.ParamName(), "amplitude");
        }
    }
    const std::vector<std::int64_t> timings = {0, 100};
    const std::vector<int> amplitudes = {0, 300};
    // One bad element is enough: 0 is in range, 300 is not, and the whole waveform is refused
    // before anything plays.
    EXPECT_THROW(VibrationEffect::VibrateWaveform(timings, amplitudes, -1), ArgumentOutOfRangeException);
    EXPECT_TRUE(device->Outputs().empty());

    // Without amplitude control the amplitudes are not looked at.
    device->SetHasAmplitudeControl(false);
    EXPECT_TRUE(VibrationEffect::VibrateWaveform(timings, amplitudes, -1));
    // The form without an amplitude list is used, so the 300 never reaches the platform.
    EXPECT_EQ(device->Outputs(), (Texts{"vibrate(createWaveform([0, 100], -1))"}));
}

TEST_F(VibrationEffectTest, OneShotAmplitudesAndFallbacks) {
    struct Case {
        int level;
        bool amplitudeControl;
        int amplitude;
        Texts outputs;
    };
    // With amplitude control the value goes through unchanged, -1 included. Without it, 10 is
    // replaced by 255. Below level 26 the amplitude is dropped altogether, since the legacy call
    // takes a duration only.
    for (const auto& c : {
             Case{34, true, 255, {"vibrate(createOneShot(100, 255))"}},
             Case{34, true, -1, {"vibrate(createOneShot(100, -1))"}},
             Case{26, false, 10, {"vibrate(createOneShot(100, 255))"}},
             Case{25, true, 10, {"vibrate(100)"}},
         }) {
        SCOPED_TRACE(c.level);
        device->SetSdkLevel(c.level);
        device->SetHasAmplitudeControl(c.amplitudeControl);
        Engine::Runtime::ResetForTests();
        Platform::AndroidHaptics::AndroidBridge::Set(device);
        // The same phone serves all cases, so its record would otherwise still hold the outputs of
        // the earlier ones.
        device->ClearRecord();
        EXPECT_TRUE(VibrationEffect::VibrateOneShot(100, c.amplitude));
        EXPECT_EQ(device->Outputs(), c.outputs);
    }
}

TEST_F(VibrationEffectTest, AOneShotThePlatformRefusesFallsBackToTheLegacyCall) {
    device->FailCalls("createOneShot");
    Engine::LogCapture capture;
    // The result is true although createOneShot threw, because the legacy call did play. The error
    // is still logged.
    EXPECT_TRUE(VibrationEffect::VibrateOneShot(100, -1));
    EXPECT_EQ(device->Outputs(), (Texts{"vibrate(100)"}));
    EXPECT_TRUE(capture.Contains(Line("Error occurred while calling \"createOneShot\"")));
}

TEST_F(VibrationEffectTest, WithoutAVibratorNothingPlays) {
    device->SetHasVibrator(false);
    EXPECT_FALSE(VibrationEffect::CanVibrate());
    EXPECT_FALSE(VibrationEffect::VibrateOneShot(100, -1));
    EXPECT_FALSE(LegacyVibration::VibrateInternal(100));
    // Above level 28 a predefined effect still reports true, so no fallback runs.
    EXPECT_TRUE(VibrationEffect::VibratePredefined(VibrationEffectConstants::EFFECT_CLICK));
    // The vibrator is checked before an effect is made, so no effect object is created in vain.
    EXPECT_TRUE(device->Calls(CallKind::Effect).empty());
    EXPECT_TRUE(device->Outputs().empty());
}

TEST_F(VibrationEffectTest, PredefinedEffectsNeedLevel29) {
    device->SetSdkLevel(28);
    EXPECT_FALSE(VibrationEffect::VibratePredefined(VibrationEffectConstants::EFFECT_DOUBLE_CLICK));
    EXPECT_TRUE(device->Calls(CallKind::Effect).empty());

    device->SetSdkLevel(29);
    Engine::Runtime::ResetForTests();
    Platform::AndroidHaptics::AndroidBridge::Set(device);
    EXPECT_TRUE(VibrationEffect::VibratePredefined(VibrationEffectConstants::EFFECT_DOUBLE_CLICK));
    EXPECT_EQ(device->Outputs(), (Texts{"vibrate(createPredefined(1))"}));
    // The effect is released after a successful vibrate as well.
    EXPECT_EQ(device->LiveObjects(), 0u);
}

TEST_F(VibrationEffectTest, AFailingVibrateReleasesTheEffectAndReportsFailure) {
    device->FailCalls("vibrate");
    EXPECT_FALSE(VibrationEffect::VibratePredefined(VibrationEffectConstants::EFFECT_TICK));
    EXPECT_EQ(device->LiveObjects(), 0u);
    // The release is recorded although vibrate threw between the two calls, so clean-up does not
    // depend on success.
    EXPECT_EQ(device->Calls(CallKind::Effect), (Texts{"createPredefined(2)", "release(createPredefined(2))"}));
}

TEST_F(VibrationEffectTest, WaveformsWithTheirLegacyFallback) {
    const std::vector<std::int64_t> timings = {0, 100, 50, 100};
    const std::vector<int> amplitudes = {0, 255, 0, 128};

    // The last argument is the repeat index: 1 loops from the second timing onwards, while -1
    // plays the pattern once.
    EXPECT_TRUE(VibrationEffect::VibrateWaveform(timings, 1));
    EXPECT_TRUE(VibrationEffect::VibrateWaveform(timings, amplitudes, -1));
    EXPECT_EQ(device->Outputs(), (Texts{"vibrate(createWaveform([0, 100, 50, 100], 1))",
                                        "vibrate(createWaveform([0, 100, 50, 100], [0, 255, 0, 128], -1))"}));

    device->SetSdkLevel(25);
    Engine::Runtime::ResetForTests();
    Platform::AndroidHaptics::AndroidBridge::Set(device);
    device->ClearRecord();
    // Below level 26 the amplitudes are dropped and the same timings go to the legacy pattern
    // call, still reported as true.
    EXPECT_TRUE(VibrationEffect::VibrateWaveform(timings, amplitudes, -1));
    EXPECT_EQ(device->Outputs(), (Texts{"vibrate([0, 100, 50, 100], -1)"}));

    // A repeat index past the pattern is refused by the platform: logged, false.
    device->ClearRecord();
    // The pattern has four entries, so 3 is the last index that can repeat and 4 is the first one
    // past the end.
    EXPECT_FALSE(VibrationEffect::VibrateWaveform(timings, 4));
    EXPECT_TRUE(device->Outputs().empty());
}

TEST_F(VibrationEffectTest, AWaveformWithAmplitudesHasNoLegacyFallback) {
    device->FailCalls("createWaveform");
    const std::vector<std::int64_t> timings = {0, 100};
    const std::vector<int> amplitudes = {0, 255};
    // This differs from level 25, where the amplitudes were simply dropped. Here the platform has
    // waveforms but fails to make one, and the form with amplitudes reports false without trying
    // the legacy call.
    EXPECT_FALSE(VibrationEffect::VibrateWaveform(timings, amplitudes, -1));
    EXPECT_TRUE(device->Outputs().empty());
    // The form without amplitudes falls back.
    EXPECT_TRUE(VibrationEffect::VibrateWaveform(timings, -1));
    EXPECT_EQ(device->Outputs(), (Texts{"vibrate([0, 100], -1)"}));
}

TEST_F(VibrationEffectTest, CancelStopsThePhone) {
    VibrationEffect::Cancel();
    EXPECT_EQ(device->Outputs(), (Texts{"cancel()"}));
    device->FailCalls("cancel");
    // Cancel returns nothing, so a platform error during it is swallowed and the caller cannot
    // tell.
    EXPECT_NO_THROW(VibrationEffect::Cancel());
}

TEST_F(VibrationEffectTest, HapticFeedbackAsksForTheGlobalSettingOnlyWhereItIsHonoured) {
    EXPECT_TRUE(HapticFeedback::Feedback(HapticFeedbackConstants::CONFIRM));
    device->SetSdkLevel(32);
    Engine::Runtime::ResetForTests();
    Platform::AndroidHaptics::AndroidBridge::Set(device);
    EXPECT_TRUE(HapticFeedback::Feedback(HapticFeedbackConstants::KEYBOARD_TAP));
    // The second argument, 2, is the flag that ignores the global setting. It is sent at level 32,
    // where overriding is supported, and left out at 34, where it is not.
    EXPECT_EQ(device->Outputs(), (Texts{"performHapticFeedback(16)", "performHapticFeedback(3, 2)"}));
}

} // namespace
