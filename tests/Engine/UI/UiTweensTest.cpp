/*
 * Runs tweens on widgets and plain floats and checks their values, when they end and that they
 * allocate nothing once under way. Tests advance time with Frames, so a value can be worked out
 * from frame count times step. The last test applies the same allocation check to taps and
 * raycasts on a crowded canvas.
 */
#include "Engine/UI/UiTweens.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Support/AllocationCounter.h"
#include "Support/RuntimeFixture.h"
#include "UiTestScene.h"

namespace Engine {
namespace {

using Testing::MakeBox;
using Testing::MakeCanvas;

class UiTweensTest : public RuntimeFixture {};

TEST_F(UiTweensTest, AnAdNoticeStyleSequenceGrowsRisesAndFades) {
    Object* canvas = MakeCanvas();
    Object* panel = MakeBox("Notice", canvas, {400.0f, 900.0f}, {200.0f, 100.0f});
    RectTransform* rect = RectTransform::Of(panel);
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    const float startY = rect->Position().y;
    rect->localScale = glm::vec3(0.0f);
    group->alpha = 0.0f;
    bool done = false;

    Sequence notice = Tweens::NewSequence();
    // Append starts after what is already queued, and Join runs beside the last appended tween. So
    // the first three start at 0 s and the last two run from 0.5 to 1 s.
    notice.Append(UiTweens::Scale(rect, 1.0f, 0.5).SetEase(Ease::OutSine));
    notice.Join(UiTweens::Fade(group, 1.0f, 0.3));
    notice.Join(UiTweens::MoveY(rect, startY + 100.0f, 0.5).SetEase(Ease::OutSine));
    notice.Append(UiTweens::MoveY(rect, startY + 150.0f, 0.5).SetEase(Ease::InSine));
    notice.Join(UiTweens::Fade(group, 0.0f, 0.5));
    notice.OnComplete([&] { done = true; });

    // 30 frames of 1/60 s reach the 0.5 s border. The fade to 1 ended at 0.3 s and must hold its
    // value until then.
    Frames(30, 1.0 / 60.0);
    EXPECT_NEAR(rect->localScale.x, 1.0f, 1e-5f);
    EXPECT_NEAR(group->alpha, 1.0f, 1e-5f);
    EXPECT_NEAR(rect->Position().y, startY + 100.0f, 1e-3f);
    Frames(30, 1.0 / 60.0);
    EXPECT_TRUE(done);
    EXPECT_NEAR(rect->Position().y, startY + 150.0f, 1e-3f);
    EXPECT_NEAR(group->alpha, 0.0f, 1e-5f);
}

TEST_F(UiTweensTest, WidgetTweensEndWithTheirWidget) {
    Object* canvas = MakeCanvas();
    Image* bar = MakeBox("Bar", canvas, {0.0f, 0.0f}, {100.0f, 10.0f})->AddComponent<Image>();
    bar->SetFillAmount(1.0f);
    // After 0.3 s the fill is 0.1 s into its 0.2 s, and linear easing makes that exactly half.
    UiTweens::FillAmount(bar, 0.0f, 0.2).SetDelay(0.2).SetEase(Ease::Linear);
    UiTweens::Fade(bar, 0.0f, 1.0);
    EXPECT_TRUE(Tweens::IsTweening(bar));
    Frames(3, 0.1);
    EXPECT_NEAR(bar->FillAmount(), 0.5f, 1e-5f) << "0.2 s delay, then half of 0.2 s";
    const float alpha = bar->color.a;
    EXPECT_LT(alpha, 1.0f);
    // Both tweens are still unfinished at 0.3 s, so it is the destruction that ends them.
    Object::Destroy(bar->GetObject());
    EXPECT_FALSE(Tweens::IsTweening(bar));
    Frames(1, 0.1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_FALSE(UiTweens::Scale(nullptr, 2.0f, 1.0).IsActive());
}

TEST_F(UiTweensTest, RunningTweensAllocateNothingPerFrame) {
    // The tweens hold references to the elements, so the vector gets its full size up front and
    // must not grow while they run.
    std::vector<float> values(1000, 0.0f);
    for (auto& value : values) {
        Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.5)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    }
    // These frames run before counting starts, so first-time allocations are left out. Endless
    // loops keep all 1000 tweens active to the end.
    Frames(3);
    ::Testing::AllocationCounter allocations;
    Frames(120);
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(Tweens::ActiveCount(), 1000u);
}

TEST_F(UiTweensTest, TapsAllocateNothing) {
    Object* canvas = MakeCanvas();
    for (int i = 0; i < 500; ++i) {
        // There are 20 cells to a row: cell 45 lands in column 5, row 2, at (250, 100). The rows
        // end at y 1250, below the button.
        Object* cell = MakeBox("Cell", canvas, {static_cast<float>(i % 20) * 50.0f, static_cast<float>(i / 20) * 50.0f},
                               {50.0f, 50.0f});
        cell->AddComponent<Image>();
    }
    Button* button = MakeBox("Button", canvas, {0.0f, 1500.0f}, {100.0f, 100.0f})->AddComponent<Button>();
    button->GetObject()->AddComponent<Image>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    // This first tap is left out of the allocation count but not out of the clicks, hence 1 + 10 =
    // 11.
    EventSystem::Tap({10.0f, 1510.0f});
    ::Testing::AllocationCounter allocations;
    for (int i = 0; i < 10; ++i) {
        EventSystem::Tap({10.0f, 1510.0f});
        EventSystem::Raycast({999.0f, 5.0f});
    }
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(clicks, 11);
}

} // namespace
} // namespace Engine
