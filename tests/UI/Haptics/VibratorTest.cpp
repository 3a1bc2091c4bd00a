/*
 * Follows haptic requests from the public entry point through configuration, platform and system
 * level down to the calls the simulated phone records. The enabled flag, the system level and the
 * platform objects are kept between requests, so tests that change the level after a request reset
 * the runtime and set the bridge again. A single vibration plays within the call, while the steps
 * of presets and sequences wait for the scheduler and need frames to pass. Start-up, the launch
 * entry and the behaviour on other platforms are covered as well.
 */
#include "UI/Haptics/Vibrator.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Launch.h"
#include "Engine/Core/Time.h"
#include "Foundation/Logging/LogManager.h"
#include "UI/Haptics/HapticsFixture.h"

namespace {

using LongshotTests::HapticsFixture;
using Platform::AndroidHaptics::CallKind;
using QuillmereGames::InitializationResult;
using QuillmereGames::VibrationModule::VibrationPreset;
using QuillmereGames::VibrationModule::VibrationSequence;
using QuillmereGames::VibrationModule::VibrationType;
using QuillmereGames::VibrationModule::Vibrator;

using Texts = std::vector<std::string>;

class VibratorTest : public HapticsFixture {};

// What one request makes the phone do, by system level.
struct LevelCase {
    int level;
    bool amplitudeControl;
    VibrationType type;
    Texts outputs;
};

TEST_F(VibratorTest, EachSystemLevelTakesItsOwnBranch) {
    // Below level 29 the feedback number comes through two configured maps. Soft gives
    // EFFECT_TICK, which gives LONG_PRESS, so 0 is expected; Rigid gives EFFECT_HEAVY_CLICK, then
    // VIRTUAL_KEY, so 1. The 150 is DefaultVibrationDuration.
    const std::vector<LevelCase> cases = {
        // 29 and above: the predefined effect, nothing else.
        {34, true, VibrationType::Medium, {"vibrate(createPredefined(0))"}},
        {29, true, VibrationType::Medium, {"vibrate(createPredefined(0))"}},
        {29, true, VibrationType::Heavy, {"vibrate(createPredefined(5))"}},
        {30, false, VibrationType::Selection, {"vibrate(createPredefined(2))"}},
        // 26 to 28: the view feedback that ignores the global setting, then 150 ms at the default
        // amplitude, or at 255 without amplitude control.
        {28, true, VibrationType::Soft, {"performHapticFeedback(0, 2)", "vibrate(createOneShot(150, -1))"}},
        {26, true, VibrationType::Soft, {"performHapticFeedback(0, 2)", "vibrate(createOneShot(150, -1))"}},
        {27, false, VibrationType::Soft, {"performHapticFeedback(0, 2)", "vibrate(createOneShot(150, 255))"}},
        {28, true, VibrationType::Rigid, {"performHapticFeedback(1, 2)", "vibrate(createOneShot(150, -1))"}},
        // Below 26: the same, with the legacy timed vibration.
        {25, true, VibrationType::Soft, {"performHapticFeedback(0, 2)", "vibrate(150)"}},
        {21, false, VibrationType::Medium, {"performHapticFeedback(1, 2)", "vibrate(150)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " type " << static_cast<int>(c.type));
        device->SetSdkLevel(c.level);
        device->SetHasAmplitudeControl(c.amplitudeControl);
        Engine::Runtime::ResetForTests();
        Platform::AndroidHaptics::AndroidBridge::Set(device);
        Engine::Device::SetPlatform(Engine::RuntimePlatform::Android);
        // The record is cleared last, so nothing from an earlier case or from the set-up counts as
        // output of this request.
        device->ClearRecord();

        Vibrator::Vibrate(c.type);

        EXPECT_EQ(device->Outputs(), c.outputs);
        EXPECT_EQ(device->LiveObjects(), 0u);
    }
}

TEST_F(VibratorTest, BelowLevel26TheEffectClassIsNeverLookedUp) {
    device->SetSdkLevel(25);
    Vibrator::Vibrate(VibrationType::Light);
    // All calls are searched, not only outputs. android.os.VibrationEffect does not exist before
    // level 26, so even looking it up would fail. The text "create" covers createOneShot,
    // createWaveform and createPredefined at once.
    for (const auto& call : device->Calls()) {
        EXPECT_EQ(call.find("forName"), std::string::npos) << call;
        EXPECT_EQ(call.find("create"), std::string::npos) << call;
    }
}

TEST_F(VibratorTest, PlatformObjectsAreLookedUpOnceAndKept) {
    Vibrator::Vibrate(VibrationType::Light);
    Vibrator::Vibrate(VibrationType::Heavy);
    Vibrator::VibratePreset(VibrationPreset::Error);
    // The preset's steps run in later frames, and they have to be done before the lookups are
    // counted.
    Frames(30);

    Texts lookups = device->Calls(CallKind::Lookup);
    for (const char* once :
         {"SDK_INT", "currentActivity", "getSystemService(vibrator)", "forName(android.os.VibrationEffect)"}) {
        EXPECT_EQ(std::count(lookups.begin(), lookups.end(), once), 1) << once;
    }
    // Two single vibrations and three preset steps make five, which proves that the lookups were
    // shared by requests that really played.
    EXPECT_EQ(device->Outputs().size(), 5u);
}

TEST_F(VibratorTest, AThrowingPredefinedEffectIsCaughtAndTheFallbackRuns) {
    // The second argument becomes the message of the exception the phone throws, which is searched
    // for in the log below.
    device->FailCalls("createPredefined", "vibrator HAL died");
    Engine::LogCapture capture;

    // At level 34 Medium would normally be createPredefined(0). When that fails, the request takes
    // the path of the lower levels: view feedback first, then the timed vibration.
    Vibrator::Vibrate(VibrationType::Medium);

    // Level 34 asks the view without the flag the platform no longer honours.
    EXPECT_EQ(device->Outputs(), (Texts{"performHapticFeedback(1)", "vibrate(createOneShot(150, -1))"}));
    EXPECT_TRUE(capture.Contains(Line("Error occurred while calling \"createPredefined\"")));
    EXPECT_TRUE(capture.Contains("java.lang.RuntimeException: vibrator HAL died"));
}

TEST_F(VibratorTest, AFailedHapticFeedbackIsLoggedAndNoTimedVibrationFollows) {
    device->SetSdkLevel(27);
    device->FailCalls("performHapticFeedback");
    Engine::LogCapture capture;

    Vibrator::Vibrate(VibrationType::Soft);

    EXPECT_TRUE(device->Outputs().empty());
    const auto errors = capture.Messages(Engine::LogType::Error);
    // Exactly one error means the timed vibration was not even attempted after the feedback threw.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], Line("Error occurred while calling \"performHapticFeedback\""));
}

TEST_F(VibratorTest, AFeedbackTheViewDeclinesStillCountsAsDone) {
    device->SetSdkLevel(27);
    // A view that answers false is not the same as a call that throws: the answer is ignored, and
    // the timed vibration follows just as it does after true.
    device->SetHapticFeedbackAnswer(false);
    Vibrator::Vibrate(VibrationType::Soft);
    EXPECT_EQ(device->Outputs(), (Texts{"performHapticFeedback(0, 2)", "vibrate(createOneShot(150, -1))"}));
}

TEST_F(VibratorTest, WithoutAVibratorNothingIsFeltAndNoFallbackRunsAboveLevel28) {
    device->SetHasVibrator(false);
    EXPECT_FALSE(Vibrator::CanVibrate());

    Vibrator::Vibrate(VibrationType::Heavy);
    EXPECT_TRUE(device->Outputs().empty());

    // Below, the view feedback is tried; the timed vibration finds no vibrator.
    device->SetSdkLevel(27);
    // The requests above have already read level 34, so the change to 27 takes effect only after
    // this reset.
    Engine::Runtime::ResetForTests();
    Platform::AndroidHaptics::AndroidBridge::Set(device);
    Vibrator::Vibrate(VibrationType::Heavy);
    EXPECT_EQ(device->Outputs(), (Texts{"performHapticFeedback(1, 2)"}));
}

TEST_F(VibratorTest, CanVibrateIsTheServicesAnswerOnAndroidAndFalseElsewhere) {
    EXPECT_TRUE(Vibrator::CanVibrate());
    // The platform is switched without a reset, so it is looked at on each request and not kept
    // like the system level.
    Engine::Device::SetPlatform(Engine::RuntimePlatform::IPhonePlayer);
    EXPECT_FALSE(Vibrator::CanVibrate());
    Engine::Device::SetPlatform(Engine::RuntimePlatform::Other);
    EXPECT_FALSE(Vibrator::CanVibrate());
    Engine::Device::SetPlatform(Engine::RuntimePlatform::Android);
    device->FailCalls("hasVibrator");
    // A service call that throws counts as having no vibrator.
    EXPECT_FALSE(Vibrator::CanVibrate());
}

// The steps of a preset on Android, at their real times, whatever the game's time scale.
struct PresetCase {
    VibrationPreset preset;
    double timeScale;
    Texts outputs;
    // Seconds from the request to each step, with the delays already added up.
    std::vector<double> times;
};

TEST_F(VibratorTest, PresetStepsPlayOnRealTime) {
    const std::vector<PresetCase> cases = {
        {VibrationPreset::Error,
         1.0,
         {"vibrate(createPredefined(5))", "vibrate(createPredefined(5))", "vibrate(createPredefined(5))"},
         {0.0, 0.15, 0.30}},
        {VibrationPreset::Error,
         0.0,
         {"vibrate(createPredefined(5))", "vibrate(createPredefined(5))", "vibrate(createPredefined(5))"},
         {0.0, 0.15, 0.30}},
        {VibrationPreset::Success,
         0.005,
         {"vibrate(createPredefined(2))", "vibrate(createPredefined(5))"},
         {0.0, 0.15}},
        {VibrationPreset::Warning, 0.0, {"vibrate(createPredefined(5))", "vibrate(createPredefined(2))"}, {0.0, 0.15}},
    };
    constexpr double frame = 0.01;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "preset " << static_cast<int>(c.preset) << " scale " << c.timeScale);
        Engine::Runtime::ResetForTests();
        Platform::AndroidHaptics::AndroidBridge::Set(device);
        Engine::Device::SetPlatform(Engine::RuntimePlatform::Android);
        device->ClearRecord();
        // A scale of 0 stops game time, so a wait measured on it would never end. At 0.005 a wait
        // of 0.15 s would take 30 real seconds, far beyond the frames run below.
        Engine::Time::SetTimeScale(c.timeScale);
        Step(frame);
        // All offsets are measured from this reading, so it has to be taken right before the
        // request.
        const double start = Engine::Time::UnscaledTime();

        Vibrator::VibratePreset(c.preset);
        EXPECT_TRUE(device->Outputs().empty()) << "the first step waits for the scheduler";
        // Fifty frames cover 0.5 s, past the last step at 0.30 s, so a surplus step shortly after
        // the last one would show up too.
        Frames(50, frame);

        const auto outputs = device->OutputRecords();
        Texts texts;
        for (const auto& output : outputs) {
            texts.push_back(output.text);
        }
        EXPECT_EQ(texts, c.outputs);
        // The loop uses the same index for both lists, so a mismatch in size has to end the test
        // here.
        ASSERT_EQ(outputs.size(), c.times.size());
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            // Each step plays in the first frame at or after its time.
            const double offset = outputs[i].realTime - start;
            // The small tolerance absorbs the rounding from adding up 0.01 s frames. A step due at
            // 0.15 s may play from 0.15 up to, but not including, 0.16.
            EXPECT_GE(offset, c.times[i] - 1e-6) << i;
            EXPECT_LT(offset, c.times[i] + frame + 1e-6) << i;
        }
    }
}

TEST_F(VibratorTest, ASequenceWithANegativeDelayStartsItsLaterStepsAtOnce) {
    // Delays add up along the list: Light is due at 0.2 s and Heavy at 0.2 - 0.5 = -0.3 s, which
    // is already past. Heavy therefore plays in the first frame, ahead of Light, so the order of
    // the list is not always the order of play.
    const std::vector<VibrationSequence> steps = {{VibrationType::Light, 0.2f}, {VibrationType::Heavy, -0.5f}};
    Vibrator::VibrateSequence(steps);

    Step(0.01);
    EXPECT_EQ(device->Outputs(), (Texts{"vibrate(createPredefined(5))"}));
    // With the frame before, this makes 0.26 s, which is past Light's 0.2 s.
    Frames(25, 0.01);
    EXPECT_EQ(device->Outputs(), (Texts{"vibrate(createPredefined(5))", "vibrate(createPredefined(2))"}));
}

TEST_F(VibratorTest, DisablingAtRunTimeSilencesLaterRequestsAndWaitingSteps) {
    Vibrator::VibratePreset(VibrationPreset::Error);
    Step(0.01);
    // The first step has played, and the two due at 0.15 and 0.30 s are still waiting when the
    // flag is switched off.
    ASSERT_EQ(device->Outputs().size(), 1u);

    Vibrator::Enabled(false);
    // Both remaining steps come due within this half second, so the flag has to be looked at when
    // a step plays and not only when the preset is requested.
    Frames(50, 0.01);
    Vibrator::Vibrate(VibrationType::Heavy);
    Vibrator::VibratePreset(VibrationPreset::Success);
    Frames(50, 0.01);
    EXPECT_EQ(device->Outputs().size(), 1u);

    // The written value lives for this run only.
    EXPECT_TRUE(Vibrator::Config()->Enabled());
    Vibrator::Enabled(true);
    Vibrator::Vibrate(VibrationType::Heavy);
    // Only the new request is added: steps that were silenced are not made up for once vibration
    // is enabled again.
    EXPECT_EQ(device->Outputs().size(), 2u);
}

TEST_F(VibratorTest, EnabledIsReadFromTheConfigurationOnceAndKept) {
    // The asset has to be replaced before the first request, since that is when the flag is read
    // and kept.
    Engine::Assets::Put("Config/VibratorConfig", {{"Enabled", false}});
    EXPECT_FALSE(Vibrator::Enabled());
    Vibrator::Vibrate(VibrationType::Heavy);
    Vibrator::VibratePreset(VibrationPreset::Error);
    Frames(40, 0.01);
    // Not even the system level was read, so the flag is checked before anything is asked of the
    // phone.
    EXPECT_TRUE(device->Calls().empty());

    // Changing the configuration object now has no effect, because the value kept from the first
    // read is used. Vibrator::Enabled(bool) is the way to change it during a run.
    Vibrator::Config()->Enabled(true);
    EXPECT_FALSE(Vibrator::Enabled());
}

TEST_F(VibratorTest, WithoutAConfigurationNothingVibratesAndStartUpFails) {
    Engine::Assets::Remove("Config/VibratorConfig");
    // A missing asset counts as disabled, so requests stay silent and do not throw. The failure
    // becomes visible only through Initialize(), as InvalidConfig.
    EXPECT_FALSE(Vibrator::Enabled());
    Vibrator::Vibrate(VibrationType::Heavy);
    EXPECT_TRUE(device->Calls().empty());

    Vibrator::Instance().Initialize();
    EXPECT_EQ(Vibrator::Instance().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(Vibrator::Instance().FailureReason(), QuillmereGames::FailureReason::InvalidConfig);
}

TEST_F(VibratorTest, StartUpIsReadyAtOnce) {
    Engine::LogCapture capture;
    InitializationResult reported = InitializationResult::NotInitialized;
    // The callback is registered before the start, and its variable holds a value that success
    // never reports, so a callback that did not run would be noticed.
    Vibrator::Instance().WhenReady([&](InitializationResult result) { reported = result; });

    Vibrator::Instance().Initialize();

    // No frame is run between the start and this check: start-up finishes inside Initialize(),
    // which is also why the log gives 0 seconds.
    EXPECT_EQ(reported, InitializationResult::Initialized);
    EXPECT_TRUE(Vibrator::Instance().Ready());
    EXPECT_FALSE(Vibrator::Config()->InternetRequired());
    EXPECT_TRUE(capture.Contains("Initialization completed in 0 seconds.\n[com.fernhollow.longshot] "));
}

TEST_F(VibratorTest, TheLaunchEntryStartsTheModuleOnlyWhenTheAssetSaysSo) {
    EXPECT_TRUE(Engine::Launch::IsRegistered(Vibrator::LaunchEntryName));
    const auto before = Engine::Launch::Names(Engine::LaunchPhase::BeforeSceneLoad);
    EXPECT_NE(std::find(before.begin(), before.end(), "Vibrator"), before.end());

    // The shipped asset leaves the start to the start-up chain.
    Vibrator::RunLaunchEntry(QuillmereGames::RemoteConfigRegistration::Skip);
    EXPECT_EQ(Vibrator::Instance().State().Value(), InitializationResult::NotInitialized);

    // The second half needs a module that has not started and an asset that has not been read, so
    // the reset comes first, then the new asset, then the entry.
    Engine::Runtime::ResetForTests();
    Engine::Assets::Put("Config/VibratorConfig", {{"AutoInitialize", true}, {"Enabled", true}});
    Engine::LogCapture capture;
    Vibrator::RunLaunchEntry(QuillmereGames::RemoteConfigRegistration::Skip);
    EXPECT_TRUE(capture.Contains(Line("Auto Initializing")));
    EXPECT_TRUE(Vibrator::Instance().Ready());
}

TEST_F(VibratorTest, OnOtherPlatformsRequestsAreOnlyLoggedAtDebugLevel) {
    Engine::Device::SetPlatform(Engine::RuntimePlatform::Other);
    Engine::LogCapture capture;

    Vibrator::Vibrate(VibrationType::Light);
    Vibrator::VibratePreset(VibrationPreset::Warning);
    // The frames give the preset's steps time to log lines of their own. Two entries in the end
    // mean that a preset is logged once as a whole, not once per step.
    Frames(30, 0.01);

    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, Line("Vibrated: Light"));
    EXPECT_EQ(entries[1].message, Line("Vibration preset: Warning"));
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.type, Engine::LogType::Log);
        EXPECT_EQ(entry.tag, "Vibrator");
    }
    EXPECT_TRUE(device->Calls().empty());

    // Debug lines follow the logger's level.
    QuillmereGames::Logging::LogManager::GlobalLevel(QuillmereGames::Logging::LogLevel::Info);
    capture.Clear();
    Vibrator::Vibrate(VibrationType::Light);
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(VibratorTest, OnIPhoneRequestsGoToTheHapticEngineAndTouchNoAndroidObject) {
    Engine::Device::SetPlatform(Engine::RuntimePlatform::IPhonePlayer);
    Engine::LogCapture capture;

    Vibrator::Vibrate(VibrationType::Heavy);
    Vibrator::VibratePreset(VibrationPreset::Error);
    Frames(30, 0.01);

    // The empty phone record shows that no Android call was made, and the empty log tells this
    // platform apart from the others, where a request leaves a debug line.
    EXPECT_TRUE(device->Calls().empty());
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(VibratorTest, APlatformThatThrowsOnEveryCallNeverReachesTheCaller) {
    // From here on every call to the phone throws, including the read of the system level.
    device->FailCalls(std::string(Platform::AndroidHaptics::SimulatedAndroidDevice::AnyCall));
    Engine::LogCapture capture;

    EXPECT_NO_THROW(Vibrator::Vibrate(VibrationType::Heavy));
    EXPECT_NO_THROW(Vibrator::VibratePreset(VibrationPreset::Error));
    // The preset's steps run in these frames, outside the EXPECT_NO_THROW above, so an error
    // escaping from the scheduler would fail the test here.
    Frames(40, 0.01);
    EXPECT_FALSE(Vibrator::CanVibrate());

    EXPECT_TRUE(device->Outputs().empty());
    // Both errors appear because a failed level read does not end the work: the activity is still
    // asked for, and that failure is logged as well.
    EXPECT_TRUE(capture.Contains(Line("Error occurred while calling \"SDK_INT\"")));
    EXPECT_TRUE(capture.Contains(Line("Error occurred while calling \"currentActivity\"")));
}

} // namespace
