/*
 * Steps a counting number by hand and compares the texts it writes. InitializeValue writes at
 * once, UpdateValue merely sets a new target, and Tick writes the number for the time elapsed
 * before that tick, so the first tick after an update repeats the starting number. Most tests
 * collect the texts in shown through Make; the last two write to labels and text objects and check
 * that writing stops once the target's life has ended.
 */
#include "Foundation/Runtime/NumberAnimator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RichLabel.h"
#include "Foundation/FreshProcess.h"
#include "Foundation/Modules/TestLifetime.h"

namespace QuillmereGames {
namespace {

class NumberAnimatorTest : public LongshotTests::FreshProcess {
protected:
    // Leaving the formatter empty selects the default one with grouped thousands. The writer
    // captures the fixture, so the animator must not outlive it.
    NumberAnimator Make(float duration, NumberAnimator::TextFormatter formatter = {}) {
        return NumberAnimator([this](const std::string& text) { shown.push_back(text); }, duration,
                              std::move(formatter));
    }
    static std::string Plain(std::int32_t value) { return std::to_string(value); }

    std::vector<std::string> shown;
};

TEST_F(NumberAnimatorTest, CountsUpInQuarterSecondsWithHalvesToEven) {
    auto animator = Make(1.0f, &Plain);
    animator.InitializeValue(0);
    animator.UpdateValue(10);
    // Each quarter second is worth 10 * 0.25 = 2.5, and the first tick still shows 0, so the
    // target 10 appears on the fifth tick.
    for (int tick = 0; tick < 6; ++tick) {
        animator.Tick(0.25f);
    }
    // 2.5 shows 2 and 7.5 shows 8; the sixth tick finds the animation over and shows nothing.
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "0", "2", "5", "8", "10"}));
    EXPECT_FALSE(animator.IsAnimating());
    EXPECT_EQ(animator.Value(), 10);
}

TEST_F(NumberAnimatorTest, UpdateShowsNothingUntilTheNextTick) {
    auto animator = Make(1.0f, &Plain);
    animator.InitializeValue(7);
    animator.UpdateValue(50);
    EXPECT_EQ(shown, (std::vector<std::string>{"7"}));
    EXPECT_TRUE(animator.IsAnimating());
}

TEST_F(NumberAnimatorTest, UpdateDuringAnAnimationStartsFromTheNumberShown) {
    auto animator = Make(1.0f, &Plain);
    animator.InitializeValue(0);
    animator.UpdateValue(100);
    animator.Tick(0.25f);
    animator.Tick(0.25f);
    // The first tick showed 0 and the second 100 * 0.25 = 25. Half a second has been passed in,
    // yet the number on display is 25, and the next count must start there.
    ASSERT_EQ(animator.Value(), 25);
    animator.UpdateValue(0);
    // Drops the texts of the first count so that the check sees the second one alone.
    shown.clear();
    animator.Tick(0.25f);
    animator.Tick(0.25f);
    // 25 - 25 * 0.25 = 18.75.
    EXPECT_EQ(shown, (std::vector<std::string>{"25", "19"}));
}

TEST_F(NumberAnimatorTest, ZeroDurationEndsOnTheSecondTick) {
    auto animator = Make(0.0f, &Plain);
    animator.InitializeValue(3);
    animator.UpdateValue(9);
    // Even without a duration the starting number gets its one tick; the target follows on the
    // second, whatever the tick length.
    animator.Tick(0.016f);
    animator.Tick(0.016f);
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "3", "9"}));
    EXPECT_FALSE(animator.IsAnimating());
}

TEST_F(NumberAnimatorTest, LargeCountsKeepEveryDigit) {
    // Beyond 2^24 a float cannot hold every integer; the count must still start where it stands.
    auto animator = Make(1.0f, &Plain);
    // This is 2^24 + 1, which a float would round to 16777216. The halfway value of the count is
    // 16777218, so a lost digit would show in either text.
    animator.InitializeValue(16777217);
    animator.UpdateValue(16777219);
    animator.Tick(0.5f);
    animator.Tick(0.5f);
    EXPECT_EQ(shown, (std::vector<std::string>{"16777217", "16777217", "16777218"}));
}

TEST_F(NumberAnimatorTest, DefaultFormatterGroupsThousands) {
    struct Case {
        std::int32_t value;
        const char* text;
    };
    // 999 is the longest number without a separator, and -4321 checks that the minus sign is not
    // counted as a digit when grouping.
    for (const auto& [value, text] :
         {Case{0, "0"}, Case{999, "999"}, Case{1234567, "1,234,567"}, Case{-4321, "-4,321"}}) {
        EXPECT_EQ(NumberAnimator::DefaultFormatter(value), text) << value;
    }
    // Without a formatter of its own the animator must end up with the same grouping.
    auto animator = Make(1.0f);
    animator.InitializeValue(25000);
    EXPECT_EQ(shown, (std::vector<std::string>{"25,000"}));
}

TEST_F(NumberAnimatorTest, WritesTheTextOfEitherLabelKindWhileItLives) {
    // The labels are engine objects, so the runtime is reset before they are made and again at the
    // end to leave none behind.
    Engine::Runtime::ResetForTests();
    auto* plain = Engine::CreateUIObject("Coins")->AddComponent<Engine::Label>();
    auto* rich = Engine::CreateUIObject("Gems")->AddComponent<Engine::RichLabel>();
    NumberAnimator coins(*plain, 1.0f);
    // ParsedText gives the text without its tags, so the plain 7 below shows that the markup
    // reached the label as markup.
    NumberAnimator gems(*rich, 1.0f, [](std::int32_t value) { return "<b>" + std::to_string(value) + "</b>"; });
    coins.InitializeValue(1200);
    gems.InitializeValue(7);
    EXPECT_EQ(plain->text, "1,200");
    EXPECT_EQ(rich->ParsedText(), "7");

    // From here on plain must not be read. The animator is still ticked and has to notice by
    // itself that its label is gone.
    Engine::Object::DestroyImmediate(plain->GetObject());
    coins.UpdateValue(1300);
    EXPECT_NO_FATAL_FAILURE(coins.Tick(0.5f));
    Engine::Runtime::ResetForTests();
}

// Offers SetText and nothing about its lifetime, so whoever binds it to an animator has to keep it
// alive for as long as the animator writes.
struct TextBox {
    std::string text;
    void SetText(const std::string& value) { text = value; }
};

// Adds a lifetime that can be ended while the C++ object still exists, which lets the test read
// text after End and see that the 6 was dropped.
struct Widget : TextBox, LongshotTests::TestLifetime {};

TEST_F(NumberAnimatorTest, WritesToAnyTextElementOnlyWhileItLives) {
    TextBox box;
    NumberAnimator plain(box, 1.0f);
    plain.InitializeValue(1200);
    EXPECT_EQ(box.text, "1,200");

    Widget widget;
    NumberAnimator bound(widget, 1.0f);
    bound.InitializeValue(5);
    widget.End();
    bound.InitializeValue(6);
    EXPECT_EQ(widget.text, "5");
}

} // namespace
} // namespace QuillmereGames
