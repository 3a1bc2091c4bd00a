// The game's consent prompt: its localized texts, its links and its answer button.

#include "Analytics/Consent/DetailedConsentView.h"

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Analytics/Consent/DataConsentLocalizedView.h"
#include "Analytics/Consent/UsercentricsConsentTestSupport.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/Web/Browser.h"
#include "UI/Localization/Polyglen.h"

namespace ConsentTesting {
namespace {

// The paragraph test compares whole strings, so colour, bold tags and link id here must match what
// the view inserts, character for character. The id inside the tag is also what PointOnLink
// searches for.
const std::string PrivacyLink = R"(<link="privacy"><color=#00C000><b>Privacy Policy</b></color></link>)";
const std::string TermsLink = R"(<link="terms"><color=#00C000><b>Terms of Service</b></color></link>)";
const std::string TurkishPrivacyLink = R"(<link="privacy"><color=#00C000><b>Gizlilik Politikası</b></color></link>)";
const std::string TurkishTermsLink = R"(<link="terms"><color=#00C000><b>Hizmet Şartları</b></color></link>)";

// Boots the consent module with the privacy documents configured and opens the prompt by hand, so
// each test decides what is edited or switched before the texts are set. A test that changes
// useNativeTexts has to call Restart() before Open(), as the flag is only passed on through
// Config().
class DetailedConsentViewTest : public UsercentricsFixture {
protected:
    nlohmann::json Config() const override {
        auto config = ConsentFixture::Config();
        config["UseNativeTexts"] = useNativeTexts;
        return config;
    }

    // The base version runs first because it hands the simulated platform to the service. The two
    // addresses put here are the ones the link test expects to see opened.
    void BeforeBoot() override {
        UsercentricsFixture::BeforeBoot();
        Engine::Assets::Put("Config/PrivacyPolicyConfig",
                            {{"Mode", "OpenWebpage"},
                             {"privacyPolicyURL", {{"url", "https://legal.fernhollow.invalid/privacy.html"}}},
                             {"termsAndConditionsURL", {{"url", "https://legal.fernhollow.invalid/terms.html"}}}});
    }

    /// The prompt as the module opens it: created (its texts set on enable), then initialized.
    DetailedConsentView* Open() {
        // Gives null when the prototype can't be instantiated, which is why callers assert on the
        // result before they touch the view.
        Engine::Object* root = Engine::Prototypes::Instantiate(DetailedConsentView::PrototypePath);
        if (root == nullptr) {
            return nullptr;
        }
        auto* view = root->GetComponent<DetailedConsentView>();
        view->Initialize();
        return view;
    }

    /// The shipped texts with some replaced: {key: {code: text}}.
    static void EditTexts(const nlohmann::json& changes) {
        // Works on a copy of the stored JSON and puts it back under the same path, so keys and
        // languages that aren't named keep their shipped text. For example {"DataConsentCheck":
        // {"en": ""}} blanks the English entry and leaves the Turkish one alone. Call it before
        // Open(), since the prompt takes its texts when it is enabled.
        auto store = *Engine::Assets::FindJson(DataConsentLocalizedView::DataStorePath);
        for (const auto& [key, texts] : changes.items()) {
            for (const auto& [code, text] : texts.items()) {
                store["Data"][key][code] = text;
            }
        }
        Engine::Assets::Put(DataConsentLocalizedView::DataStorePath, store);
    }

    /// A screen point on the link `id` of the prompt's paragraph; none when it has no such link.
    static std::optional<glm::vec2> PointOnLink(const DetailedConsentView& view, const std::string& id) {
        const Engine::RichLabel* label = view.consentText.Get();
        const auto links = label->Links();
        const auto corners = Engine::RectTransform::Of(label->GetObject())->GetWorldCorners();
        // Scans the label from top to bottom and left to right in steps of 4, starting 1 inside
        // the edges. Corner 0 supplies the left and bottom edge, corner 1 the top and corner 2 the
        // right. A link narrower or lower than one step could fall between the sampled points.
        for (float y = corners[1].y - 1.0f; y > corners[0].y; y -= 4.0f) {
            for (float x = corners[0].x + 1.0f; x < corners[2].x; x += 4.0f) {
                const int index = label->FindIntersectingLink({x, y});
                // A negative index means no link lies under the point, so it has to be ruled out
                // before the index is used on the list.
                if (index >= 0 && links[static_cast<std::size_t>(index)].id == id) {
                    return glm::vec2{x, y};
                }
            }
        }
        return std::nullopt;
    }

    // Tries a single point, 2 units in from the bottom left corner. If a longer text ever puts a
    // link there the result is empty, and the test stops at its assertion instead of tapping a
    // link by mistake.
    static std::optional<glm::vec2> PointOffLinks(const DetailedConsentView& view) {
        const Engine::RichLabel* label = view.consentText.Get();
        const auto corners = Engine::RectTransform::Of(label->GetObject())->GetWorldCorners();
        const glm::vec2 point{corners[0].x + 2.0f, corners[0].y + 2.0f};
        if (label->FindIntersectingLink(point) >= 0) {
            return std::nullopt;
        }
        return point;
    }

    bool useNativeTexts = true;
};

// Each case needs its own boot for the native flag, then the language, then the prompt. Changing
// the language after Open() would test the retexting of an open prompt instead, which has its own
// test below.
TEST_F(DetailedConsentViewTest, TextsFollowUseNativeTextsAndTheLanguage) {
    struct Case {
        bool native;
        const char* language;
        std::string paragraph;
        std::string caption;
    };
    const Case cases[] = {
        {true, "en",
         "Longshot uses your data to show ads and to improve the game. By tapping OK you accept our " + PrivacyLink +
             " and " + TermsLink + ".",
         "OK"},
        {false, "en",
         "We use your data to personalise ads and to improve the game, as described in our " + PrivacyLink + " and " +
             TermsLink +
             ".\n\nBy tapping Confirm and Play you confirm that you are at least 16 years old and agree that "
             "Fernhollow processes your data.",
         "Confirm and Play"},
        {true, "tr",
         "Longshot, reklam göstermek ve oyunu geliştirmek için verilerini kullanır. Tamam'a dokunarak " +
             TurkishPrivacyLink + " ve " + TurkishTermsLink + " metinlerimizi kabul edersin.",
         "Tamam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.native ? " native" : " old"));
        useNativeTexts = c.native;
        Restart();
        ASSERT_TRUE(Localization::Polyglen::Instance()->ChangeLanguageByCode(c.language));
        DetailedConsentView* view = Open();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->consentText.Get()->text, c.paragraph);
        EXPECT_EQ(view->okButton.Get()->GetObject()->FindChild("Caption")->GetComponent<Engine::Label>()->text,
                  c.caption);
        // Equal text alone doesn't prove that the label understood the tags; this checks that it
        // parsed both of them as links.
        EXPECT_EQ(view->consentText.Get()->Links().size(), 2u);
    }
    // Still runs in the state the last case left behind, so the language is Turkish. A newly
    // opened prompt has the game's name filled into its greeting.
    EXPECT_EQ(Open()->thanksForDownloadingText.Get()->text, "Longshot oyununu indirdiğin için teşekkürler!");
}

// The blanked key feeds the paragraph but not the native button caption, so the two must be looked
// up independently. The fixture's default of native texts applies here.
TEST_F(DetailedConsentViewTest, AnEmptyCheckTextLeavesTheParagraphButTheNativeCaptionIsStillOk) {
    EditTexts({{"DataConsentCheck", {{"en", ""}}}});
    DetailedConsentView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->consentText.Get()->text, "") << "the template's own text is kept";
    EXPECT_EQ(view->okButton.Get()->GetObject()->FindChild("Caption")->GetComponent<Engine::Label>()->text, "OK");
}

TEST_F(DetailedConsentViewTest, AParagraphWithAPlaceholderBeyondItsValuesIsLoggedAndShownAsWritten) {
    // The index 4 lies beyond the values the view supplies. Formatting is all or nothing: {0} does
    // have a value, yet it too stays unreplaced in the expected text.
    EditTexts({{"NativeConsentParagraph", {{"en", "{0} keeps your data, see {4}."}}}});
    DetailedConsentView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->consentText.Get()->text, "{0} keeps your data, see {4}.");
    bool logged = false;
    // Tag and message must match within one entry, so the same words from another logger don't
    // count. Only the start of the message is compared, which leaves the rest of the logged text
    // free to change.
    for (const auto& entry : capture.Entries()) {
        logged = logged || (entry.tag == DataUsageConsentManager::ClassName &&
                            entry.message.starts_with("[!] Format error in: By tapping Confirm and Play"));
    }
    EXPECT_TRUE(logged) << "Fatal on the consent module's logger";
}

TEST_F(DetailedConsentViewTest, LinksOpenThePrivacyDocumentsWithoutChangingTheAnswer) {
    DetailedConsentView* view = Open();
    ASSERT_NE(view, nullptr);
    // The tap beside the links comes first, while the list of opened addresses is still empty. The
    // list grows with each tap, so the later checks expect the full history in order: one entry
    // after the privacy link, two after the terms link.
    const auto off = PointOffLinks(*view);
    ASSERT_TRUE(off);
    Engine::EventSystem::Tap(*off);
    EXPECT_TRUE(Engine::Browser::OpenedUrls().empty()) << "a tap beside the links does nothing";

    const auto privacy = PointOnLink(*view, "privacy");
    ASSERT_TRUE(privacy);
    Engine::EventSystem::Tap(*privacy);
    EXPECT_EQ(Engine::Browser::OpenedUrls(),
              (std::vector<std::string>{"https://legal.fernhollow.invalid/privacy.html"}));
    EXPECT_EQ(DataUsageConsentManager::UserConsent(), UserResponse::Unknown);

    const auto terms = PointOnLink(*view, "terms");
    ASSERT_TRUE(terms);
    Engine::EventSystem::Tap(*terms);
    EXPECT_EQ(Engine::Browser::OpenedUrls(), (std::vector<std::string>{"https://legal.fernhollow.invalid/privacy.html",
                                                                       "https://legal.fernhollow.invalid/terms.html"}));
    EXPECT_EQ(DataUsageConsentManager::UserConsent(), UserResponse::Unknown);
}

TEST_F(DetailedConsentViewTest, OkRecordsYesAndDismissesOnceTheClosingAnimationHasPlayed) {
    DetailedConsentView* view = Open();
    ASSERT_NE(view, nullptr);
    int dismissed = 0;
    // Has to be set before the click. A counter rather than a flag also catches a callback that is
    // raised twice.
    view->OnPromptDismissed = [&] { ++dismissed; };
    EXPECT_EQ(view->thanksForDownloadingText.Get()->text, "Thanks for downloading Longshot!");
    ASSERT_TRUE(view->okButton.Get()->Click());
    // The answer is stored at the click itself, before a single frame has run; only the dismissal
    // waits for the animator.
    EXPECT_EQ(DataUsageConsentManager::UserConsent(), UserResponse::Yes);
    EXPECT_TRUE(view->popupAnimator.Get()->GetBool(DetailedConsentView::close));
    EXPECT_EQ(dismissed, 0) << "the prompt is still closing";
    // 30 frames of 1/30 s make one second, and the closing animation must finish within it. A
    // longer animation needs more frames here.
    Frames(30, 1.0 / 30.0);
    EXPECT_EQ(dismissed, 1);
}

TEST_F(DetailedConsentViewTest, ALanguageChangeRetextsAnOpenPromptButNotItsGreeting) {
    DetailedConsentView* view = Open();
    ASSERT_NE(view, nullptr);
    // The prompt is already open and isn't reopened, so the Turkish caption and link can only come
    // from the view reacting to the language change.
    ASSERT_TRUE(Localization::Polyglen::Instance()->ChangeLanguageByCode("tr"));
    EXPECT_EQ(view->okButton.Get()->GetObject()->FindChild("Caption")->GetComponent<Engine::Label>()->text, "Tamam");
    EXPECT_NE(view->consentText.Get()->text.find(TurkishPrivacyLink), std::string::npos);
    EXPECT_EQ(view->thanksForDownloadingText.Get()->text, "{0} oyununu indirdiğin için teşekkürler!");
}

TEST_F(DetailedConsentViewTest, TheButtonIsReleasedWhenThePromptIsDisabled) {
    DetailedConsentView* view = Open();
    ASSERT_NE(view, nullptr);
    view->GetObject()->SetActive(false);
    // Raises the event directly instead of going through Click(), so the result depends on whether
    // the view's handler is still attached and not on whether a disabled button accepts clicks.
    view->okButton.Get()->onClick.Raise();
    EXPECT_EQ(DataUsageConsentManager::UserConsent(), UserResponse::Unknown);
}

TEST_F(DetailedConsentViewTest, TheTemplateCheckNamesWhatIsMissing) {
    // A bare object gives both components none of their references, so every check in the two
    // OnValidate methods has something to report.
    Engine::Object* root = Engine::CreateUIObject("Bare");
    auto* view = root->AddComponent<DetailedConsentView>();
    auto* texts = root->AddComponent<DataConsentLocalizedView>();
    // Drops whatever was logged while the components were added, so the lines found below come
    // from the explicit OnValidate calls.
    capture.Clear();
    view->OnValidate();
    texts->OnValidate();
    for (const char* line :
         {"thanksForDownloadingText is null, is there a missing reference?", "consentText cannot be null.",
          "okButton; 'Confirm Button' cannot be null.", "popupAnimator component is missing."}) {
        EXPECT_TRUE(capture.Contains(line)) << line;
    }
    for (const char* line :
         {"dataStore is needed for localization, cannot be null.", "ThanksForDownloadingText is null.",
          "ConfirmAndPlayText is null.", "DataConsentCheckText is needed for localization, cannot be null."}) {
        EXPECT_TRUE(capture.ContainsPart(line)) << line;
    }
}

} // namespace
} // namespace ConsentTesting
