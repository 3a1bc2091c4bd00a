/*
 * Checks how a view keeps its labels in step with the active language. Launch starts the
 * localization service for a device language, MakeView binds two labels to keys, and Change
 * switches the language through Polyglen. The view hands text and font to its labels when it is
 * enabled and again on each change it hears of. Most tests therefore launch first, then build the
 * view, change the language and read the labels directly.
 */
#include "UI/Localization/LocalizedView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RichLabel.h"
#include "LocalizationTestSupport.h"
#include "UI/Localization/DefaultLocalizeService.h"
#include "UI/Localization/Polyglen.h"

namespace QuillmereGames::Localization {
namespace {

using LocalizationTesting::LocalizationFixture;
using LocalizationTesting::Logged;

class LocalizedViewTest : public LocalizationFixture {
protected:
    // The device language must be set first, because injecting the service picks the start
    // language. Test-specific language files have to be shipped before this call.
    void Launch(Engine::SystemLanguage device) {
        Engine::Device::SetLanguage(device);
        DefaultLocalizeService::InjectDefault();
    }

    /// A view on an inactive "Panel" whose table binds "Greeting" and "InGame_Level" to two labels;
    /// switched on unless asked not to.
    LocalizedView* MakeView(bool enable = true) {
        panel = Engine::CreateUIObject("Panel");
        // The panel stays inactive while it is built, so the view is not enabled before its table
        // of keys and labels is filled.
        panel->SetActive(false);
        greeting = Engine::CreateUIObject("Greeting", panel)->AddComponent<Engine::RichLabel>();
        level = Engine::CreateUIObject("Level", panel)->AddComponent<Engine::RichLabel>();
        // A font that the test configuration does not contain, so a label the view left alone can
        // be told from one it changed.
        greeting->font = level->font = "Fonts/Authored";
        auto* view = panel->AddComponent<LocalizedView>();
        view->localizedTexts = {{"Greeting", greeting}, {"InGame_Level", level}};
        panel->SetActive(enable);
        return view;
    }

    static bool Change(const std::string& code) { return Polyglen::Instance()->ChangeLanguageByCode(code); }

    // Set by MakeView and null until then.
    Engine::Object* panel = nullptr;
    Engine::RichLabel* greeting = nullptr;
    Engine::RichLabel* level = nullptr;
};

TEST_F(LocalizedViewTest, AViewEnabledAfterStartUpShowsTheActiveLanguageAtOnce) {
    Launch(Engine::SystemLanguage::Turkish);
    // The service is already running and no change follows, so the texts checked below come from
    // enabling the view.
    auto* view = MakeView();

    EXPECT_TRUE(view->IsInitialized());
    EXPECT_EQ(view->ActiveLanguage(), "tr");
    EXPECT_EQ(greeting->text, "Merhaba");
    EXPECT_EQ(level->text, "Seviye %x%");
    EXPECT_EQ(greeting->font, "Fonts/Turkish SDF");
    EXPECT_EQ(level->font, "Fonts/Turkish SDF");
}

TEST_F(LocalizedViewTest, LabelsFollowALanguageChange) {
    Launch(Engine::SystemLanguage::English);
    auto* view = MakeView();
    ASSERT_EQ(greeting->text, "Hello");
    std::vector<std::string> heard;
    // Subscribing calls back at once with the current text and the flag set, which gives
    // "init:Hello". The later change calls with the flag clear, hence plain "Merhaba".
    view->Subscribe("Greeting",
                    [&](bool init, const std::string& text) { heard.push_back((init ? "init:" : "") + text); });

    ASSERT_TRUE(Change("tr"));
    EXPECT_EQ(greeting->text, "Merhaba");
    EXPECT_EQ(greeting->font, "Fonts/Turkish SDF");
    EXPECT_EQ(view->ActiveLanguage(), "tr");
    EXPECT_EQ(heard, (std::vector<std::string>{"init:Hello", "Merhaba"}));
}

TEST_F(LocalizedViewTest, AViewDisabledDuringAChangeCatchesUpWhenEnabled) {
    Launch(Engine::SystemLanguage::English);
    auto* view = MakeView();
    panel->SetActive(false);
    ASSERT_TRUE(Change("tr"));
    // A disabled view keeps both its text and its own language code, although the module has moved
    // on to Turkish. That older code is what shows it is behind when it is enabled again.
    EXPECT_EQ(greeting->text, "Hello");
    EXPECT_EQ(view->ActiveLanguage(), "en");

    panel->SetActive(true);
    EXPECT_EQ(greeting->text, "Merhaba");
    EXPECT_EQ(view->ActiveLanguage(), "tr");
}

TEST_F(LocalizedViewTest, AKeyWithoutTextInTheNewLanguageKeepsItsText) {
    // Replaces the Turkish file, digest included, with one that lacks "Greeting". After the change
    // that label keeps its English text while the other one is translated.
    Ship("tr", "Test texts\nInGame_Level = Seviye %x%\n");
    Launch(Engine::SystemLanguage::English);
    MakeView();

    ASSERT_TRUE(Change("tr"));
    EXPECT_EQ(greeting->text, "Hello");
    EXPECT_EQ(level->text, "Seviye %x%");
}

TEST_F(LocalizedViewTest, AKeyWithoutTextAtBindingShowsTheEmptyText) {
    Launch(Engine::SystemLanguage::English);
    auto* view = MakeView();
    // A marker that tells a callback given the empty text from one that was never called.
    std::string shown = "<untouched>";
    // Unlike a language change, which leaves the old text, binding has none to keep and passes on
    // the empty one. The key is registered all the same.
    view->Set("Farewell", [&](bool, const std::string& text) { shown = text; });
    EXPECT_EQ(shown, "");
    EXPECT_EQ(view->Text("Farewell"), "");
    EXPECT_TRUE(view->HasKey("Farewell"));
}

TEST_F(LocalizedViewTest, ARepeatedKeyLeavesTheFirstSubjectAndItsSubscribers) {
    Launch(Engine::SystemLanguage::English);
    auto* view = MakeView();
    int second = 0;
    // Set does not replace an existing key: it logs a warning and drops the new callback, which is
    // called neither now nor on the later change.
    view->Set("Greeting", [&](bool, const std::string&) { ++second; });

    EXPECT_TRUE(Logged(Log(), "Greeting already exists.", Engine::LogType::Warning));
    EXPECT_EQ(second, 0);
    ASSERT_TRUE(Change("tr"));
    EXPECT_EQ(greeting->text, "Merhaba") << "the label's subscription is still there";
    EXPECT_EQ(second, 0);
}

TEST_F(LocalizedViewTest, UnknownKeysAreReported) {
    Launch(Engine::SystemLanguage::English);
    auto* view = MakeView();
    const LocalizedView::SubscriptionCallback callback = [](bool, const std::string&) {};

    view->Subscribe("Nope", callback);
    view->Unsubscribe("Nope", callback);
    view->Remove("Nope");

    // One message for each of the three calls. They are not all of the same severity, so both log
    // types are looked for.
    EXPECT_EQ(Log().Count("Nope does not exist."), 3u);
    EXPECT_TRUE(Logged(Log(), "Nope does not exist.", Engine::LogType::Error));
    EXPECT_TRUE(Logged(Log(), "Nope does not exist.", Engine::LogType::Warning));
}

TEST_F(LocalizedViewTest, ARemovedKeyCallsNoSubscriberAgain) {
    Launch(Engine::SystemLanguage::English);
    auto* view = MakeView();
    int calls = 0;
    view->Subscribe("Greeting", [&](bool, const std::string&) { ++calls; });
    view->Remove("Greeting");
    ASSERT_TRUE(Change("tr"));
    // The single call is the immediate one made by Subscribe. Removing the key also cut off the
    // label, which is why it still reads "Hello" after the change.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(greeting->text, "Hello");
    EXPECT_FALSE(view->HasKey("Greeting"));
}

TEST_F(LocalizedViewTest, ACodeWithoutLocaleKeepsTheLabelsFonts) {
    Launch(Engine::SystemLanguage::English);
    auto* view = MakeView();
    // English has no special font in the test configuration, so the label received the default
    // one.
    ASSERT_EQ(greeting->font, "Fonts/Default SDF");
    // Puts back a distinct font, so that any font set by the next check would be noticed.
    greeting->font = "Fonts/Authored";
    // Sets the code directly instead of asking for a language change, so a code that has no locale
    // becomes the active one. The view is then told by hand and adopts the code, but finds no font
    // to apply.
    Polyglen::ActiveLanguageCode("xx");
    view->CheckLanguageChange("xx");
    EXPECT_EQ(greeting->font, "Fonts/Authored");
    EXPECT_EQ(view->ActiveLanguage(), "xx");
}

TEST_F(LocalizedViewTest, WithoutAServiceTheViewReportsTheMissingLocalizer) {
    // Launch is left out on purpose, so there is no service when the view is enabled. It logs the
    // error, shows empty text, leaves the font alone and still counts as initialized.
    auto* view = MakeView();
    EXPECT_TRUE(Logged(Log(), "localizer is null."));
    EXPECT_EQ(greeting->text, "");
    EXPECT_EQ(greeting->font, "Fonts/Authored");
    EXPECT_TRUE(view->IsInitialized());
}

} // namespace
} // namespace QuillmereGames::Localization
