/*
 * Feeds Markdown to a MarkdownLabel and checks what the RichLabel on the same object ends up
 * showing. SetText turns the source into rich-text tags on the RichLabel, whose ParsedText is the
 * visible text and whose links carry the addresses. The tests cover formatting, source that
 * contains tags of its own, and which addresses reach the browser through FollowLink or a tap.
 */
#include "Engine/UI/MarkdownLabel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/UI/EventSystem.h"
#include "Engine/Web/Browser.h"
#include "Support/RuntimeFixture.h"
#include "UiTestScene.h"

namespace Engine {
namespace {

using Testing::MakeBox;
using Testing::MakeCanvas;

class MarkdownLabelTest : public RuntimeFixture {
protected:
    /// A label of 20 columns (cells of 10 x 24) at the bottom left of the screen, 100 px high.
    MarkdownLabel* MakeLabel(std::string markdown) {
        // A call builds a new canvas and label and points the fixture's label at the newest one,
        // so earlier results must be checked before calling again.
        Object* object = MakeBox("Body", MakeCanvas(), {0.0f, 0.0f}, {200.0f, 100.0f});
        label = object->AddComponent<RichLabel>();
        label->fontSize = 20.0f;
        auto* markdownLabel = object->AddComponent<MarkdownLabel>();
        markdownLabel->SetText(std::move(markdown));
        return markdownLabel;
    }

    RichLabel* label = nullptr;
};

TEST_F(MarkdownLabelTest, ShowsTheSourceFormatted) {
    const std::string source = "# Privacy Policy #\n"
                               "\n"
                               "We **keep** _little_\n"
                               "about you.\n"
                               "\n"
                               "- one\n"
                               "* two\n"
                               "1. first\n"
                               "\n"
                               "---\n"
                               "See [our site](https://example.org/p) or <https://example.org/q>.\n"
                               "Keep `a*b*c` and snake_case_name and 2 * 3 * 4 and \\*stars\\*.\n"
                               "```\n"
                               "**as is** <b>\n"
                               "```";
    MarkdownLabel* markdown = MakeLabel(source);
    EXPECT_EQ(markdown->Text(), source);
    // The heading loses its closing # as well, a single line break inside a paragraph becomes a
    // space, and both list markers give the same bullet. Asterisks and underscores stay where they
    // are in code, inside a word, between spaces or escaped.
    EXPECT_EQ(label->ParsedText(), "Privacy Policy\n"
                                   "\n"
                                   "We keep little about you.\n"
                                   "\n"
                                   "\xE2\x80\xA2 one\n"
                                   "\xE2\x80\xA2 two\n"
                                   "1. first\n"
                                   "\n"
                                   "See our site or https://example.org/q. Keep a*b*c and snake_case_name and 2 * 3 "
                                   "* 4 and *stars*.\n"
                                   "**as is** <b>");
    EXPECT_NE(label->text.find("<b>keep</b>"), std::string::npos);
    EXPECT_NE(label->text.find("<i>little</i>"), std::string::npos);
    const auto links = markdown->Links();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].id, "https://example.org/p");
    EXPECT_EQ(links[0].text, "our site");
    EXPECT_EQ(links[1].id, "https://example.org/q");
}

TEST_F(MarkdownLabelTest, MarkupInTheSourceIsShownAsText) {
    const std::string source = "<b>bold?</b> <link=\"https://evil.example\">x</link> <noparse></noparse> a<";
    MakeLabel(source);
    // The visible text must equal the source, so neither the tags, the noparse pair nor the lone <
    // at the end may be read as markup.
    EXPECT_EQ(label->ParsedText(), source);
    EXPECT_TRUE(label->Links().empty());

    // An address that would end the tag is no link.
    MakeLabel("[x](https://a.example/\"><b>)");
    EXPECT_TRUE(label->Links().empty());
    EXPECT_EQ(label->ParsedText(), "[x](https://a.example/\"><b>)");
}

TEST_F(MarkdownLabelTest, OnlyHttpsLinksAreFollowed) {
    MarkdownLabel* markdown =
        MakeLabel("[a](https://example.org/a) [b](http://example.org/b) [c](javascript:alert) [d](/relative)");
    // All four count as links; the refusal comes when one is followed. Index 4 lies past the last
    // link and is refused too.
    ASSERT_EQ(markdown->Links().size(), 4u);
    EXPECT_TRUE(markdown->FollowLink(0));
    EXPECT_FALSE(markdown->FollowLink(1));
    EXPECT_FALSE(markdown->FollowLink(2));
    EXPECT_FALSE(markdown->FollowLink(3));
    EXPECT_FALSE(markdown->FollowLink(4));
    EXPECT_EQ(Browser::OpenedUrls(), (std::vector<std::string>{"https://example.org/a"}));
}

TEST_F(MarkdownLabelTest, ATapOnALinkFollowsIt) {
    // "Read [terms](...)": "terms" takes columns 5..9 of the first line (y 76..100).
    MakeLabel("Read [terms](https://example.org/terms) or [old](http://example.org/old)");
    // x 15 falls in column 1, the "e" of "Read". The tap still returns true although no link is
    // there.
    EXPECT_TRUE(EventSystem::Tap({15.0f, 90.0f}));
    EXPECT_TRUE(Browser::OpenedUrls().empty()) << "no link under \"e\"";
    // x 65 falls in column 6, inside "terms".
    EventSystem::Tap({65.0f, 90.0f});
    EventSystem::Tap({135.0f, 90.0f});
    EXPECT_EQ(Browser::OpenedUrls(), (std::vector<std::string>{"https://example.org/terms"}));
}

} // namespace
} // namespace Engine
