/*
 * Checks a simulated Android device that stands behind the haptics code: which calls exist at
 * which API level, which Java exceptions bad arguments raise, and what is recorded. A caller first
 * looks up the activity, then the view and the vibrator from it, and the effect class from API
 * level 26 on. Effects are made from that class, played on the vibrator and released. The device
 * keeps a list of calls, a list of outputs with their times, and a count of live objects, and the
 * tests compare these.
 */
#include "Platform/AndroidHaptics/SimulatedAndroidDevice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Time.h"
#include "Platform/AndroidHaptics/AndroidBridge.h"
#include "Platform/AndroidHaptics/AndroidVibrationConstants.h"
#include "Support/RuntimeFixture.h"

namespace {

using namespace Platform::AndroidHaptics;

using Texts = std::vector<std::string>;

class SimulatedAndroidDeviceTest : public RuntimeFixture {
protected:
    /// The objects a caller looks up before it vibrates.
    struct Objects {
        PlatformObject activity, view, vibrator, effectClass;
    };

    // The order matters to the test that compares the recorded calls. The view and the vibrator
    // are both asked for through the activity, so it comes first.
    Objects LookUp() {
        Objects objects;
        objects.activity = device.CurrentActivity();
        objects.view = device.PlayerView(objects.activity);
        objects.vibrator = device.GetSystemService(objects.activity, AndroidNames::VibratorService);
        // Below this level the class lookup raises ClassNotFoundException, so effectClass stays
        // null there. SdkLevel() leaves no entry in the call list, whereas SdkInt() is recorded as
        // SDK_INT.
        if (device.SdkLevel() >= AndroidApiLevel::VibrationEffect) {
            objects.effectClass = device.ClassForName(AndroidNames::VibrationEffectClass);
        }
        return objects;
    }

    /// The Java class of what `call` raised; empty when it raised nothing.
    static std::string Raised(const std::function<void()>& call) {
        try {
            call();
        } catch (const PlatformException& error) {
            return error.JavaClass();
        }
        return {};
    }

    SimulatedAndroidDevice device;
};

TEST_F(SimulatedAndroidDeviceTest, ANewDeviceIsARecentPhoneWithAnAmplitudeControlledVibrator) {
    const Objects objects = LookUp();
    EXPECT_EQ(device.SdkInt(), SimulatedAndroidDevice::DefaultSdkLevel);
    EXPECT_TRUE(device.HasVibrator(objects.vibrator));
    EXPECT_TRUE(device.HasAmplitudeControl(objects.vibrator));
    // The first four entries come from LookUp and the last three from the checks above.
    EXPECT_EQ(device.Calls(),
              (Texts{"currentActivity", "playerView", "getSystemService(vibrator)",
                     "forName(android.os.VibrationEffect)", "SDK_INT", "hasVibrator()", "hasAmplitudeControl()"}));
    // Lookups give the same objects again; an unknown service is null.
    EXPECT_EQ(device.CurrentActivity(), objects.activity);
    // A null PlatformObject converts to false.
    EXPECT_FALSE(device.GetSystemService(objects.activity, "teleporter"));
}

// One call and the level it needs. belowLevel is the first level at which the call works: the test
// expects the exception at belowLevel - 1 and none at belowLevel.
struct LevelCase {
    const char* what;
    int belowLevel;
    std::function<void(SimulatedAndroidDevice&, const PlatformObject& vibrator, const PlatformObject& effectClass)>
        call;
    const char* raised;
};

TEST_F(SimulatedAndroidDeviceTest, WhatALevelLacksIsMissingThere) {
    const std::vector<LevelCase> cases = {
        {"hasAmplitudeControl", 26, [](auto& d, const auto& vibrator, const auto&) { d.HasAmplitudeControl(vibrator); },
         "java.lang.NoSuchMethodError"},
        {"createPredefined", 29,
         [](auto& d, const auto&, const auto& cls) { d.CreatePredefined(cls, VibrationEffectApi::EFFECT_CLICK); },
         "java.lang.NoSuchMethodError"},
        {"startComposition", 30, [](auto& d, const auto&, const auto& cls) { d.StartComposition(cls); },
         "java.lang.NoSuchMethodError"},
        {"PRIMITIVE_THUD", 31,
         [](auto& d, const auto&, const auto& cls) {
             // Compositions already exist at level 30, so only the primitive is unknown there.
             // That makes it a bad argument and not a missing method.
             d.AddPrimitive(d.StartComposition(cls), CompositionApi::PRIMITIVE_THUD);
         },
         "java.lang.IllegalArgumentException"},
    };
    // The objects come from a recent level, so that each call itself meets the older one.
    const Objects o = LookUp();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // For hasAmplitudeControl this means level 25, which must raise, and then level 26, which
        // must not.
        device.SetSdkLevel(c.belowLevel - 1);
        EXPECT_EQ(Raised([&] { c.call(device, o.vibrator, o.effectClass); }), c.raised);
        device.SetSdkLevel(c.belowLevel);
        EXPECT_EQ(Raised([&] { c.call(device, o.vibrator, o.effectClass); }), "");
    }
    // Below 26 there is no VibrationEffect class at all.
    device.SetSdkLevel(25);
    EXPECT_EQ(Raised([&] { device.ClassForName(AndroidNames::VibrationEffectClass); }),
              "java.lang.ClassNotFoundException");
}

TEST_F(SimulatedAndroidDeviceTest, FactoriesCheckTheirArgumentsAsThePlatformDoes) {
    const Objects o = LookUp();
    // Three entries, so 0 to 2 are valid repeat indexes, and 3 is the first one past the end.
    const std::vector<std::int64_t> timings = {0, 100, 50};
    const std::vector<std::int64_t> silent = {0, 0};
    const std::vector<std::int64_t> negative = {-1, 100};
    // Matches the timings in length. An amplitude of 0 is accepted inside a waveform, although a
    // one-shot refuses it.
    const std::vector<int> three = {0, 255, 0};
    const std::vector<int> two = {0, 255};
    // 256 is one above the highest amplitude allowed.
    const std::vector<int> tooStrong = {0, 256, 0};
    struct Case {
        const char* what;
        std::function<void()> call;
        bool refused;
    };
    // The rows sit on both sides of each limit: a one-shot takes amplitude -1 or 255 but neither 0
    // nor 256, and a waveform needs as many amplitudes as timings and at least one timing above
    // zero.
    const std::vector<Case> cases = {
        {"one-shot", [&] { device.CreateOneShot(o.effectClass, 100, -1); }, false},
        {"one-shot 255", [&] { device.CreateOneShot(o.effectClass, 100, 255); }, false},
        {"one-shot amplitude 0", [&] { device.CreateOneShot(o.effectClass, 100, 0); }, true},
        {"one-shot amplitude 256", [&] { device.CreateOneShot(o.effectClass, 100, 256); }, true},
        {"one-shot of 0 ms", [&] { device.CreateOneShot(o.effectClass, 0, -1); }, true},
        {"unknown effect id", [&] { device.CreatePredefined(o.effectClass, 3); }, true},
        {"waveform", [&] { device.CreateWaveform(o.effectClass, timings, three, 0); }, false},
        {"waveform lengths differ", [&] { device.CreateWaveform(o.effectClass, timings, two, -1); }, true},
        {"waveform all zero", [&] { device.CreateWaveform(o.effectClass, silent, -1); }, true},
        {"waveform negative timing", [&] { device.CreateWaveform(o.effectClass, negative, -1); }, true},
        {"waveform amplitude 256", [&] { device.CreateWaveform(o.effectClass, timings, tooStrong, -1); }, true},
        {"waveform repeat past the end", [&] { device.CreateWaveform(o.effectClass, timings, 3); }, true},
        {"scale above 1", [&] { device.AddPrimitive(device.StartComposition(o.effectClass), 1, 1.5f); }, true},
        {"negative delay", [&] { device.AddPrimitive(device.StartComposition(o.effectClass), 1, 0.5f, -1); }, true},
        {"legacy repeat past the end", [&] { device.Vibrate(o.vibrator, timings, 3); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string raised = Raised(c.call);
        // The older pattern call reports a bad repeat index with an exception class of its own, so
        // this row is checked apart and its refused value is not used. The conversion to
        // std::string compares the text and not the pointers.
        if (std::string(c.what) == "legacy repeat past the end") {
            EXPECT_EQ(raised, "java.lang.ArrayIndexOutOfBoundsException");
        } else {
            EXPECT_EQ(raised, c.refused ? "java.lang.IllegalArgumentException" : "");
        }
    }
}

TEST_F(SimulatedAndroidDeviceTest, OutputsAreRecordedWithTheirRealTimeAndWhetherTheyWereFelt) {
    const Objects o = LookUp();
    // Time moves before each output, so that the recorded times 0.25 and 0.5 tell them apart.
    Step(0.25);
    const PlatformObject effect = device.CreatePredefined(o.effectClass, VibrationEffectApi::EFFECT_HEAVY_CLICK);
    device.Vibrate(o.vibrator, effect);
    // The output is already recorded, and releasing the effect does not change its text.
    device.Release(effect);
    Step(0.25);
    // Without a vibrator the call still succeeds and is recorded, but is marked as not felt.
    device.SetHasVibrator(false);
    device.Vibrate(o.vibrator, 150);
    device.Cancel(o.vibrator);

    const auto outputs = device.OutputRecords();
    ASSERT_EQ(outputs.size(), 3u);
    EXPECT_EQ(outputs[0].text, "vibrate(createPredefined(5))");
    EXPECT_DOUBLE_EQ(outputs[0].realTime, 0.25);
    EXPECT_TRUE(outputs[0].felt);
    EXPECT_EQ(outputs[1].text, "vibrate(150)");
    EXPECT_DOUBLE_EQ(outputs[1].realTime, 0.5);
    EXPECT_FALSE(outputs[1].felt);
    EXPECT_EQ(outputs[2].text, "cancel()");
    // Filtered by kind: making and releasing the effect are listed here, playing it is not.
    EXPECT_EQ(device.Calls(CallKind::Effect), (Texts{"createPredefined(5)", "release(createPredefined(5))"}));
    // The objects from LookUp are not counted, only the effect was, and it has been released.
    EXPECT_EQ(device.LiveObjects(), 0u);
}

TEST_F(SimulatedAndroidDeviceTest, AReleasedEffectCannotBePlayed) {
    const Objects o = LookUp();
    const PlatformObject effect = device.CreateOneShot(o.effectClass, 10, -1);
    EXPECT_EQ(device.LiveObjects(), 1u);
    device.Release(effect);
    // A second release does nothing: the count goes from 1 to 0 and stays there.
    device.Release(effect);
    EXPECT_EQ(device.LiveObjects(), 0u);
    // A released effect and a null one are refused with different exceptions, and neither attempt
    // leaves an output.
    EXPECT_EQ(Raised([&] { device.Vibrate(o.vibrator, effect); }), "java.lang.IllegalArgumentException");
    EXPECT_EQ(Raised([&] { device.Vibrate(o.vibrator, PlatformObject{}); }), "java.lang.NullPointerException");
    EXPECT_TRUE(device.Outputs().empty());
}

TEST_F(SimulatedAndroidDeviceTest, TheViewPerformsOnlyTheFeedbacksItsLevelKnows) {
    device.SetSdkLevel(29);
    const Objects o = LookUp();
    EXPECT_TRUE(device.PerformHapticFeedback(o.view, HapticFeedbackApi::LONG_PRESS, 2));
    EXPECT_TRUE(device.PerformHapticFeedback(o.view, HapticFeedbackApi::TEXT_HANDLE_MOVE));
    // CONFIRM needs level 30. At 29 the view answers false and raises nothing, and the same call
    // succeeds once the level is raised.
    EXPECT_FALSE(device.PerformHapticFeedback(o.view, HapticFeedbackApi::CONFIRM));
    device.SetSdkLevel(30);
    EXPECT_TRUE(device.PerformHapticFeedback(o.view, HapticFeedbackApi::CONFIRM));
    // From here on the view refuses even a feedback that its level knows.
    device.SetHapticFeedbackAnswer(false);
    EXPECT_FALSE(device.PerformHapticFeedback(o.view, HapticFeedbackApi::LONG_PRESS));
    // All five requests are listed, the two refused ones included. The flags appear in the text
    // only where they were passed.
    EXPECT_EQ(device.Outputs(),
              (Texts{"performHapticFeedback(0, 2)", "performHapticFeedback(9)", "performHapticFeedback(16)",
                     "performHapticFeedback(16)", "performHapticFeedback(0)"}));
}

TEST_F(SimulatedAndroidDeviceTest, CompositionsComposeAndCastToTheEffectClass) {
    const Objects o = LookUp();
    const PlatformObject composition = device.StartComposition(o.effectClass);
    // An empty composition cannot be composed, but the failed attempt leaves it usable for the
    // primitives added next.
    EXPECT_EQ(Raised([&] { device.Compose(composition); }), "java.lang.IllegalStateException");
    device.AddPrimitive(composition, CompositionApi::PRIMITIVE_SLOW_RISE, 0.5f);
    device.AddPrimitive(composition, CompositionApi::PRIMITIVE_TICK, 1.0f, 100);
    const PlatformObject composed = device.Compose(composition);
    // Only the result of Compose is an effect; the composition it was built from cannot be cast to
    // the effect class.
    EXPECT_EQ(Raised([&] { device.Cast(composition, o.effectClass); }), "java.lang.ClassCastException");
    const PlatformObject effect = device.Cast(composed, o.effectClass);
    device.Vibrate(o.vibrator, effect);
    // The text keeps the whole chain of calls, with the delay shown only for the primitive that
    // was given one.
    EXPECT_EQ(device.Outputs(),
              (Texts{"vibrate(startComposition().addPrimitive(5, 0.5).addPrimitive(7, 1, 100).compose())"}));
    // Three handles were given out but two objects are counted: the cast adds none of its own.
    EXPECT_EQ(device.LiveObjects(), 2u);
}

TEST_F(SimulatedAndroidDeviceTest, FailedCallsThrowUntilCleared) {
    const Objects o = LookUp();
    // The failure is tied to the name of the call, so cancel() still works below.
    device.FailCalls("vibrate", "service died");
    try {
        device.Vibrate(o.vibrator, 100);
        // Reached only if nothing was thrown. The try block is used because both the Java class
        // and the message are checked.
        ADD_FAILURE() << "no error";
    } catch (const PlatformException& error) {
        EXPECT_EQ(error.JavaClass(), "java.lang.RuntimeException");
        EXPECT_STREQ(error.what(), "java.lang.RuntimeException: service died");
    }
    EXPECT_NO_THROW(device.Cancel(o.vibrator));
    const auto records = device.CallRecords();
    // The last record is the cancel, so the one before it is the failed vibrate. It is recorded as
    // a call that threw but does not appear among the outputs.
    EXPECT_TRUE(records[records.size() - 2].threw);
    EXPECT_EQ(device.Outputs(), (Texts{"cancel()"}));

    // Makes every call fail, even reading the SDK level, until the failures are cleared.
    device.FailCalls(std::string(SimulatedAndroidDevice::AnyCall));
    EXPECT_THROW(device.SdkInt(), PlatformException);
    EXPECT_THROW(device.CurrentActivity(), PlatformException);
    device.ClearFailures();
    EXPECT_NO_THROW(device.Vibrate(o.vibrator, 100));
}

TEST_F(SimulatedAndroidDeviceTest, TheBridgeSlotHoldsADefaultDeviceUntilOneIsInstalled) {
    const auto first = AndroidBridge::Current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->SdkInt(), SimulatedAndroidDevice::DefaultSdkLevel);
    // The default device is kept, so asking again gives the same one and not a fresh one each
    // time.
    EXPECT_EQ(AndroidBridge::Current(), first);

    auto installed = std::make_shared<SimulatedAndroidDevice>();
    AndroidBridge::Set(installed);
    EXPECT_EQ(AndroidBridge::Current(), installed);
    // Setting null takes the installed device out, and the slot supplies a default again. The
    // local pointer keeps the installed device alive, so its address cannot be reused and the
    // comparison holds.
    AndroidBridge::Set(nullptr);
    EXPECT_NE(AndroidBridge::Current(), installed);

    AndroidBridge::Set(installed);
    // A runtime reset must empty the slot too, or a device installed by one test would still be
    // there in the next.
    Engine::Runtime::ResetForTests();
    EXPECT_NE(AndroidBridge::Current(), installed);
}

} // namespace
