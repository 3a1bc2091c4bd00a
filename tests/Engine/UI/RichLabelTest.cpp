/*
 * Checks how a RichLabel reads tags out of its text, wraps the result into lines and finds the
 * link under a screen point. The font size fixes the character cell, so columns and lines can be
 * worked out by hand from pixels. The last test covers neighbouring widgets: fill range, one
 * graphic per object and nested group alpha.
 */
#include "Engine/UI/RichLabel.h"

#include <gtest/gtest.h>

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Support/RuntimeFixture.h"
#include "UiTestScene.h"

namespace Engine {
namespace {

using Testing::MakeBox;
using Testing::MakeCanvas;

class RichLabelTest : public RuntimeFixture {
protected:
    RichLabel* MakeLabel(std::string text, glm::vec2 size = {200.0f, 100.0f}) {
        Object* object = MakeBox("Label", MakeCanvas(), {0.0f, 0.0f}, size);
        RichLabel* label = object->AddComponent<RichLabel>();
        label->fontSize = 20.0f; // cells of 10 x 24
        label->text = std::move(text);
        return label;
    }
};

TEST_F(RichLabelTest, KeepsTheTextVerbatimAndReadsItsTags) {
    const std::string text = "Read our <link=\"privacy\"><color=#00C000><b>Privacy Policy</b></color></link> and "
                             "<link=terms>Terms</link> <sprite name=\"CoinIcon\"> 5 <unknown>x</unknown> a<b";
    RichLabel* label = MakeLabel(text);
    EXPECT_EQ(label->text, text);
    // Known tags vanish and a sprite counts as one character, while the unknown tag and the lone <
    // stay as text.
    EXPECT_EQ(label->ParsedText(), std::string("Read our Privacy Policy and Terms ") + RichLabel::SpriteCharacter +
                                       " 5 <unknown>x</unknown> a<b");
    const auto links = label->Links();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].id, "privacy");
    EXPECT_EQ(links[0].text, "Privacy Policy");
    // Positions count in the parsed text, not in the source: "Read our " is 9 characters long.
    EXPECT_EQ(links[0].firstCharacter, 9u);
    EXPECT_EQ(links[1].id, "terms");
    EXPECT_EQ(links[1].characterCount, 5u);

    // With rich text off, the same text shows its tags and has no links.
    label->richText = false;
    EXPECT_EQ(label->ParsedText(), text);
    EXPECT_TRUE(label->Links().empty());
}

TEST_F(RichLabelTest, FindsTheLinkUnderAScreenPoint) {
    // 20 columns, lines of 24 px from the top (y = 100): "Tap the <link=privacy>Privacy
    // Policy</link> or" wraps before "Policy".
    RichLabel* label = MakeLabel("Tap the <link=\"privacy\">Privacy Policy</link> or <link=\"terms\">Terms</link>");
    // The first line holds 16 characters with its trailing space. "Policy" would need columns
    // 16..21, past the last column 19.
    EXPECT_EQ(label->Lines(), (std::vector<std::string>{"Tap the Privacy ", "Policy or Terms"}));
    struct Case {
        glm::vec2 point;
        // The index into Links(), or -1 for no link.
        int link;
    };
    const Case cases[] = {
        {{5.0f, 95.0f}, -1},   // "T" of "Tap"
        {{85.0f, 90.0f}, 0},   // "P" of "Privacy", column 8
        {{145.0f, 80.0f}, 0},  // "y", column 14
        {{155.0f, 80.0f}, 0},  // the space inside the link, where the line wraps
        {{175.0f, 80.0f}, -1}, // past the end of the first line
        {{5.0f, 60.0f}, 0},    // "Policy" on the second line
        {{105.0f, 60.0f}, 1},  // "T" of "Terms", column 10
        {{105.0f, 20.0f}, -1}, // below the text
        {{500.0f, 95.0f}, -1}, // outside the label
    };
    for (const auto& c : cases) {
        EXPECT_EQ(label->FindIntersectingLink(c.point), c.link) << c.point.x << "," << c.point.y;
    }
}

TEST_F(RichLabelTest, LineBreaksAndLongWords) {
    RichLabel* label = MakeLabel("abcdefghijklmnopqrstuvwxyz<br>end\nlast", {100.0f, 100.0f});
    // At 100 px a line holds 10 columns, so the 26 letters split into 10, 10 and 6. The br tag and
    // the newline both break the line.
    EXPECT_EQ(label->Lines(), (std::vector<std::string>{"abcdefghij", "klmnopqrst", "uvwxyz", "end", "last"}));
}

TEST_F(RichLabelTest, WidgetStateStaysInRange) {
    Object* object = MakeBox("Fill", MakeCanvas(), {0.0f, 0.0f}, {10.0f, 10.0f});
    Image* image = object->AddComponent<Image>();
    image->type = Image::Type::Filled;
    const struct {
        float set;
        float read;
    } fills[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}};
    // Values beyond 0..1 clamp to the nearer end, and NaN reads as 0.
    for (const auto& f : fills) {
        image->SetFillAmount(f.set);
        EXPECT_FLOAT_EQ(image->FillAmount(), f.read) << f.set;
    }
    Label* second = object->AddComponent<Label>();
    second->text = "x";
    // The image was added first and stays the object's graphic after the label joins it.
    EXPECT_EQ(image->GetRectTransform()->GetGraphic(), image) << "one graphic per object";

    object->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Object* child = MakeBox("Child", object, {0.0f, 0.0f}, {1.0f, 1.0f});
    auto* inner = child->AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    // Group alphas multiply up the parents, 0.5 * 0.5 = 0.25. Ignoring parent groups leaves the
    // child's own 0.5.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(child), 0.25f);
    inner->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(child), 0.5f);
}

} // namespace
} // namespace Engine
