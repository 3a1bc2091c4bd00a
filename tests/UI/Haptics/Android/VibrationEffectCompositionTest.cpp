/*
 * Turns lists of vibration primitives into platform compositions on the simulated phone and checks
 * the result three ways: the recorded vibrate(...) text, the number of platform objects still
 * alive, and the logged errors. The phone starts at level 34. A test that wants another level sets
 * it before its first request, because the level is kept once it has been read.
 */
#include "UI/Haptics/Android/VibrationEffectComposition.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UI/Haptics/HapticsFixture.h"

namespace {

using LongshotTests::HapticsFixture;
using Platform::AndroidHaptics::CallKind;
using QuillmereGames::VibrationModule::Android::CompositeVibration;
using QuillmereGames::VibrationModule::Android::VibrationEffectComposition;
using Primitive = QuillmereGames::VibrationModule::Android::VibrationEffectCompositionConstants;

using Texts = std::vector<std::string>;

class VibrationEffectCompositionTest : public HapticsFixture {};

TEST_F(VibrationEffectCompositionTest, ElementsArePassedWithWhatTheyHave) {
    const std::vector<CompositeVibration> items = {
        {Primitive::PRIMITIVE_CLICK, std::nullopt, std::nullopt},
        {Primitive::PRIMITIVE_TICK, 0.5f, std::nullopt},
        {Primitive::PRIMITIVE_THUD, 0.75f, 20},
        // A delay without a scale is not passed on.
        {Primitive::PRIMITIVE_SPIN, std::nullopt, 30},
    };
    VibrationEffectComposition::VibrateComposite(items);

    EXPECT_EQ(device->Outputs(), (Texts{"vibrate(startComposition().addPrimitive(1).addPrimitive(7, 0.5)"
                                        ".addPrimitive(2, 0.75, 20).addPrimitive(3).compose())"}));
    // The cast to VibrationEffect is recorded as a lookup and not as an output, so the whole
    // composed text has to be searched for here.
    const Texts lookups = device->Calls(CallKind::Lookup);
    EXPECT_NE(std::find(lookups.begin(), lookups.end(),
                        "cast(startComposition().addPrimitive(1).addPrimitive(7, 0.5).addPrimitive(2, 0.75, 20)"
                        ".addPrimitive(3).compose(), android.os.VibrationEffect)"),
              lookups.end());
    EXPECT_EQ(device->LiveObjects(), 0u);
}

TEST_F(VibrationEffectCompositionTest, BelowLevel30NothingHappens) {
    device->SetSdkLevel(29);
    VibrationEffectComposition::VibrateComposite(
        std::vector<CompositeVibration>{{Primitive::PRIMITIVE_CLICK, std::nullopt, std::nullopt}});
    // The attempt ends before any effect call is recorded, not merely before the final vibrate.
    EXPECT_TRUE(device->Calls(CallKind::Effect).empty());
    EXPECT_TRUE(device->Outputs().empty());
}

TEST_F(VibrationEffectCompositionTest, APrimitiveTheSystemLacksEndsTheAttemptAndReleasesWhatWasMade) {
    // PRIMITIVE_LOW_TICK arrived with level 31, so at 30 the first primitive is accepted and the
    // second throws. A half-built composition therefore exists at that point and must still be
    // released.
    device->SetSdkLevel(30);
    Engine::LogCapture capture;
    VibrationEffectComposition::VibrateComposite(
        std::vector<CompositeVibration>{{Primitive::PRIMITIVE_CLICK, std::nullopt, std::nullopt},
                                        {Primitive::PRIMITIVE_LOW_TICK, std::nullopt, std::nullopt}});

    EXPECT_TRUE(device->Outputs().empty());
    EXPECT_EQ(device->LiveObjects(), 0u);
    EXPECT_TRUE(capture.Contains(Line("Error occurred while calling \"addPrimitive\"")));
}

TEST_F(VibrationEffectCompositionTest, AnEmptyCompositionIsRefusedByThePlatform) {
    Engine::LogCapture capture;
    // An empty list is not turned away up front: the work gets as far as compose(), and its
    // refusal is logged instead of reaching the caller.
    VibrationEffectComposition::VibrateComposite({});
    EXPECT_TRUE(device->Outputs().empty());
    EXPECT_EQ(device->LiveObjects(), 0u);
    EXPECT_TRUE(capture.Contains(Line("Error occurred while calling \"compose\"")));
}

TEST_F(VibrationEffectCompositionTest, CastAndClassLookup) {
    EXPECT_TRUE(VibrationEffectComposition::ClassForName("android.os.VibrationEffect"));
    Engine::LogCapture capture;
    // An unknown class gives a null result plus a log line under the Java method's name, not an
    // exception.
    EXPECT_FALSE(VibrationEffectComposition::ClassForName("android.os.Teleporter"));
    EXPECT_TRUE(capture.Contains(Line("Error occurred while calling \"forName\"")));
    // Null stays null.
    EXPECT_FALSE(VibrationEffectComposition::Cast({}, "android.os.VibrationEffect"));
}

} // namespace
