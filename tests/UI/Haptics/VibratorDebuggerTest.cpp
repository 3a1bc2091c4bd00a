/*
 * Checks the haptics section of the debug panel by finding entries by name, pressing the buttons
 * and comparing what the simulated phone recorded. The panel is populated once per test, after the
 * phone is in place, and one table holds the expected name, priority and outputs of each optional
 * button.
 */
#include "UI/Haptics/VibratorDebugger.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Foundation/Modules/DebugPanel.h"
#include "UI/Haptics/HapticsFixture.h"

namespace {

using LongshotTests::HapticsFixture;
using QuillmereGames::DebugEntry;
using QuillmereGames::DebugPanel;
using QuillmereGames::VibrationModule::VibratorDebugger;

using Texts = std::vector<std::string>;

class VibratorDebuggerTest : public HapticsFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since it makes the fresh runtime and the phone that the
        // entries act on.
        HapticsFixture::SetUp();
        VibratorDebugger::Instance().PopulatePanel();
    }

    static DebugEntry Entry(const std::string& name) {
        // A missing entry is recorded as a failure and an empty one is returned. ASSERT macros
        // cannot be used in a function that returns a value, and reading an empty optional would
        // be undefined.
        const auto entry = DebugPanel::Find("Vibrator", name);
        EXPECT_TRUE(entry.has_value()) << name;
        return entry.value_or(DebugEntry{});
    }
};

TEST_F(VibratorDebuggerTest, CanVibrateIsARequiredReadOnlyView) {
    const DebugEntry view = Entry("CanVibrate");
    EXPECT_EQ(view.kind, DebugEntry::Kind::View);
    EXPECT_TRUE(view.required);
    // This is the smallest 32-bit number plus 5, far below the buttons' 1 to 41.
    EXPECT_EQ(view.sortPriority, -2147483643);
    EXPECT_FALSE(view.setter);
    EXPECT_EQ(view.ValueText(), "True");
    device->SetHasVibrator(false);
    // The same entry gives a new answer, so its text is worked out on each request and not stored
    // when the panel is populated.
    EXPECT_EQ(view.ValueText(), "False");
    // The shared entries are there too, the start button with them (the asset does not start the
    // module by itself).
    EXPECT_EQ(Entry("Initialize").kind, DebugEntry::Kind::Button);
}

struct ButtonCase {
    const char* name;
    std::int32_t priority;
    Texts outputs;
};

TEST_F(VibratorDebuggerTest, EveryButtonHasItsPriorityAndPlaysWhatItNames) {
    // Priorities come in blocks: types from 1, presets from 10, predefined effects from 20, view
    // feedback from 30. The feedback rows have a single argument because the phone is at level 34,
    // where the override flag is not sent.
    const std::vector<ButtonCase> cases = {
        {"VibrateSoft", 1, {"vibrate(createPredefined(2))"}},
        {"VibrateSelection", 2, {"vibrate(createPredefined(2))"}},
        {"VibrateLight", 3, {"vibrate(createPredefined(2))"}},
        {"VibrateMedium", 4, {"vibrate(createPredefined(0))"}},
        {"VibrateRigid", 5, {"vibrate(createPredefined(5))"}},
        {"VibrateHeavy", 6, {"vibrate(createPredefined(5))"}},
        {"VibratePresetSuccess", 10, {"vibrate(createPredefined(2))", "vibrate(createPredefined(5))"}},
        {"VibratePresetWarning", 11, {"vibrate(createPredefined(5))", "vibrate(createPredefined(2))"}},
        {"VibratePresetError",
         12,
         {"vibrate(createPredefined(5))", "vibrate(createPredefined(5))", "vibrate(createPredefined(5))"}},
        {"EFFECT_CLICK", 20, {"vibrate(createPredefined(0))"}},
        {"EFFECT_TICK", 21, {"vibrate(createPredefined(2))"}},
        {"EFFECT_HEAVY_CLICK", 22, {"vibrate(createPredefined(5))"}},
        {"EFFECT_DOUBLE_CLICK", 23, {"vibrate(createPredefined(1))"}},
        {"HF_LONG_PRESS", 30, {"performHapticFeedback(0)"}},
        {"HF_VIRTUAL_KEY", 31, {"performHapticFeedback(1)"}},
        {"HF_CONTEXT_CLICK", 32, {"performHapticFeedback(6)"}},
        {"HF_KEYBOARD_TAP", 33, {"performHapticFeedback(3)"}},
        {"HF_CLOCK_TICK", 34, {"performHapticFeedback(4)"}},
        {"HF_KEYBOARD_RELEASE", 35, {"performHapticFeedback(7)"}},
        {"HF_TEXT_HANDLE_MOVE", 36, {"performHapticFeedback(9)"}},
        {"HF_GESTURE_START", 37, {"performHapticFeedback(12)"}},
        {"HF_GESTURE_END", 38, {"performHapticFeedback(13)"}},
        {"HF_CONFIRM", 39, {"performHapticFeedback(16)"}},
        {"HF_REJECT", 40, {"performHapticFeedback(17)"}},
        {"HF_VIRTUAL_KEY_RELEASE", 41, {"performHapticFeedback(8)"}},
    };
    std::size_t optional = 0;
    for (const auto& entry : DebugPanel::Entries("Vibrator")) {
        optional += entry.required ? 0 : 1;
    }
    // The count catches a new optional entry that has no row in the table, which the loop below
    // would miss.
    EXPECT_EQ(optional, cases.size());

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DebugEntry button = Entry(c.name);
        EXPECT_EQ(button.kind, DebugEntry::Kind::Button);
        EXPECT_FALSE(button.required);
        EXPECT_EQ(button.sortPriority, c.priority);
        device->ClearRecord();
        ASSERT_TRUE(button.callback);
        button.callback();
        // Forty frames of 0.01 s make 0.4 s, enough for the last step of the error preset at 0.30
        // s.
        Frames(40, 0.01);
        EXPECT_EQ(device->Outputs(), c.outputs);
    }
}

} // namespace
