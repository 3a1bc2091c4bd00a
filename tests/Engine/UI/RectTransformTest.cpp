/*
 * Checks how a RectTransform turns anchors, pivot, offsets, scale and rotation into a place on the
 * screen, and back again when a position is written or the parent changes. Expected values follow
 * from one panel at (100, 200), 400 x 600 in size, on a canvas that fills a 1000 x 2000 screen.
 */
#include "Engine/UI/RectTransform.h"

#include <gtest/gtest.h>

#include "Engine/UI/Screen.h"
#include "Support/RuntimeFixture.h"
#include "UiTestScene.h"

namespace Engine {
namespace {

using Testing::MakeBox;
using Testing::MakeCanvas;

class RectTransformTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Screen::SetSize(1000.0f, 2000.0f);
        canvas = MakeCanvas();
        panel = MakeBox("Panel", canvas, {100.0f, 200.0f}, {400.0f, 600.0f});
    }

    static void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    }

    Object* canvas = nullptr;
    Object* panel = nullptr;
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    // A side is the parent's side times the anchor span, plus sizeDelta. The pivot sits at the
    // point it picks between the anchors, plus anchoredPosition. For "stretched with a margin" the
    // width is 400 * 1 - 20 = 380 around the centre x 300, so x runs 110..490.
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        glm::vec2 lowerLeft, upperRight; // on the screen
    };
    // The panel covers x 100..500, y 200..800 of the screen.
    const Case cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 475}, {350, 525}},
        {"moved box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {260, 455}, {360, 505}},
        {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 40}, {460, 760}, {500, 800}},
        {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200}, {500, 800}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 220}, {490, 780}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {100, 210}, {500, 240}},
    };
    for (const auto& c : cases) {
        Object* box = CreateUIObject(c.name, panel);
        RectTransform* rect = RectTransform::Of(box);
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->pivot = c.pivot;
        rect->anchoredPosition = c.anchoredPosition;
        rect->sizeDelta = c.sizeDelta;
        const auto corners = rect->GetWorldCorners();
        ExpectNear(corners[0], c.lowerLeft, c.name);
        ExpectNear(corners[2], c.upperRight, c.name);
        EXPECT_TRUE(rect->ContainsScreenPoint((c.lowerLeft + c.upperRight) * 0.5f)) << c.name;
        EXPECT_FALSE(rect->ContainsScreenPoint(c.upperRight + glm::vec2(1.0f))) << c.name;
    }
}

TEST_F(RectTransformTest, RootCanvasFollowsTheScreen) {
    RectTransform* root = RectTransform::Of(canvas);
    ExpectNear(root->Size(), {1000.0f, 2000.0f}, "size");
    // No frame is run after the resize, so the root must already give the new size on the next
    // read.
    Screen::SetSize(500.0f, 800.0f);
    ExpectNear(root->Size(), {500.0f, 800.0f}, "resized");
    ExpectNear(glm::vec2(root->Position()), {250.0f, 400.0f}, "pivot in the middle");
}

TEST_F(RectTransformTest, ScaleAndRotationCarryToChildren) {
    RectTransform* panelRect = RectTransform::Of(panel);
    panelRect->localScale = glm::vec3(2.0f, 2.0f, 1.0f);
    Object* child = MakeBox("Child", panel, {10.0f, 10.0f}, {10.0f, 10.0f});
    // The panel's pivot is its lower-left corner at (100, 200); the child sits 10 units in, doubled.
    ExpectNear(glm::vec2(RectTransform::Of(child)->Position()), {120.0f, 220.0f}, "scaled");
    ExpectNear(RectTransform::Of(child)->LossyScale(), {2.0f, 2.0f}, "lossy scale");

    // The scale goes back to 1 first, so the quarter turn is checked alone: the offset (10, 10)
    // turns into (-10, 10), which puts the child at (90, 210).
    panelRect->localScale = glm::vec3(1.0f);
    panelRect->localRotationZ = 90.0f;
    ExpectNear(glm::vec2(RectTransform::Of(child)->Position()), {90.0f, 210.0f}, "rotated a quarter turn");
    EXPECT_NEAR(RectTransform::Of(child)->RotationZ(), 90.0f, 1e-3f);
    // Turned, the child covers x 80..90 and y 210..220. The second point lies where it would be
    // without the turn.
    EXPECT_TRUE(RectTransform::Of(child)->ContainsScreenPoint({85.0f, 215.0f}));
    EXPECT_FALSE(RectTransform::Of(child)->ContainsScreenPoint({115.0f, 215.0f}));

    panelRect->localScale = glm::vec3(0.0f);
    // The panel has shrunk to its pivot at (100, 200), and even that very point must not hit.
    EXPECT_FALSE(RectTransform::Of(child)->ContainsScreenPoint({100.0f, 200.0f})) << "nothing shows at scale 0";
}

TEST_F(RectTransformTest, ReparentingKeepsTheScreenPlaceOrTheLocalValues) {
    Object* other = MakeBox("Other", canvas, {600.0f, 100.0f}, {200.0f, 200.0f});
    RectTransform::Of(other)->localScale = glm::vec3(0.5f, 0.5f, 1.0f);
    RectTransform::Of(other)->localRotationZ = 30.0f;

    Object* moving = MakeBox("Moving", panel, {50.0f, 60.0f}, {20.0f, 20.0f});
    RectTransform* rect = RectTransform::Of(moving);
    const glm::vec3 before = rect->Position();
    // Keeping the place on the screen means undoing the new parent's transform: the local scale
    // has to become 1 / 0.5 = 2 and the local rotation 0 - 30 = -30.
    ASSERT_TRUE(rect->SetParent(other, true));
    EXPECT_EQ(moving->Parent(), other);
    ExpectNear(glm::vec2(rect->Position()), glm::vec2(before), "world position kept");
    ExpectNear(rect->LossyScale(), {1.0f, 1.0f}, "world scale kept");
    EXPECT_NEAR(rect->RotationZ(), 0.0f, 1e-3f);
    EXPECT_NEAR(rect->localRotationZ, -30.0f, 1e-3f);

    Object* local = MakeBox("Local", panel, {50.0f, 60.0f}, {20.0f, 20.0f});
    // With false, the offset (50, 60) now counts from the canvas corner, so the box goes from
    // (150, 260) to (50, 60).
    ASSERT_TRUE(RectTransform::Of(local)->SetParent(canvas, false));
    ExpectNear(RectTransform::Of(local)->anchoredPosition, {50.0f, 60.0f}, "local values kept");
    ExpectNear(glm::vec2(RectTransform::Of(local)->Position()), {50.0f, 60.0f}, "so it moves on the screen");

    // By now moving is a child of other.
    EXPECT_FALSE(RectTransform::Of(other)->SetParent(moving)) << "a cycle is refused";
}

TEST_F(RectTransformTest, PositionsAndOffsetsAreWritable) {
    RectTransform* rect = RectTransform::Of(MakeBox("Box", panel, {0.0f, 0.0f}, {50.0f, 50.0f}));
    rect->SetPosition({300.0f, 400.0f, 2.0f});
    ExpectNear(glm::vec2(rect->Position()), {300.0f, 400.0f}, "set on the screen");
    EXPECT_FLOAT_EQ(rect->Position().z, 2.0f);
    // The box is anchored at the panel's lower-left corner (100, 200): 300 - 100 = 200 and 400 -
    // 200 = 200.
    ExpectNear(rect->anchoredPosition, {200.0f, 200.0f}, "relative to the panel's corner");

    RectTransform* fill = RectTransform::Of(CreateUIObject("Fill", panel));
    fill->Stretch();
    fill->SetOffsetMin({10.0f, 20.0f});
    // Each offset is measured from the matching parent corner, so the upper one is negative to go
    // inwards: 500 - 30 = 470 and 800 - 40 = 760.
    fill->SetOffsetMax({-30.0f, -40.0f});
    const auto corners = fill->GetWorldCorners();
    ExpectNear(corners[0], {110.0f, 220.0f}, "lower-left inset");
    ExpectNear(corners[2], {470.0f, 760.0f}, "upper-right inset");
    // Setting the upper offset later must not have moved the lower one.
    ExpectNear(fill->OffsetMin(), {10.0f, 20.0f}, "read back");
}

} // namespace
} // namespace Engine
