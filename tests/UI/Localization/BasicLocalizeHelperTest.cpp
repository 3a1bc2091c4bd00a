/*
 * Checks how BasicLocalizeHelper picks a language and finds texts in a small in-memory store,
 * including the fallback to the default language en. The tests build helpers over Store(), over an
 * empty store or over none, select a language, and read it back through TryGet, Get and
 * ActiveLanguage. The saved preference and the device language are process-wide state, so a test
 * sets them before it initializes the helper that should pick them up.
 */
#include "UI/Localization/BasicLocalizeHelper.h"

#include <gtest/gtest.h>

#include "LocalizationTestSupport.h"
#include "UI/Localization/Polyglen.h"

namespace QuillmereGames::Localization {
namespace {

using LocalizationTesting::LocalizationFixture;
using LocalizationTesting::Logged;

// Each call builds a separate store, so helpers share no data. The four keys cover both languages,
// either one alone, and a key that exists but has no texts.
std::shared_ptr<BaseDataStore> Store() {
    auto store = std::make_shared<BaseDataStore>();
    store->Data = {
        {"Both", {{"en", "both-en"}, {"tr", "both-tr"}}},
        {"EnglishOnly", {{"en", "only-en"}}},
        {"TurkishOnly", {{"tr", "only-tr"}}},
        {"NoTexts", {}},
    };
    return store;
}

class BasicLocalizeHelperTest : public LocalizationFixture {};

TEST_F(BasicLocalizeHelperTest, LooksUpTheActiveLanguageThenTheDefault) {
    BasicLocalizeHelper turkish(Store());
    turkish.Change("tr");
    BasicLocalizeHelper english(Store());
    english.Change("en");
    struct Case {
        const BasicLocalizeHelper& helper;
        const char* key;
        bool found;
        const char* text;
    };
    // Turkish falls back to en for EnglishOnly, but en is itself the default, so TurkishOnly is
    // not found from English. A key without texts gives the same result as a missing key.
    const Case cases[] = {
        {turkish, "Both", true, "both-tr"},        {turkish, "EnglishOnly", true, "only-en"},
        {turkish, "TurkishOnly", true, "only-tr"}, {turkish, "NoTexts", false, ""},
        {turkish, "Missing", false, ""},           {english, "Both", true, "both-en"},
        {english, "TurkishOnly", false, ""},
    };
    for (const auto& c : cases) {
        // Starting from a non-empty value shows that a failed TryGet clears its output rather than
        // leaving the old text in it.
        std::string text = "stale";
        EXPECT_EQ(c.helper.TryGet(c.key, text), c.found) << c.helper.ActiveLanguage() << " " << c.key;
        EXPECT_EQ(text, c.text) << c.helper.ActiveLanguage() << " " << c.key;
        EXPECT_EQ(c.helper.Get(c.key, "fallback"), c.found ? c.text : "fallback");
    }
}

TEST_F(BasicLocalizeHelperTest, WithoutStoreOrTextsNothingIsFound) {
    BasicLocalizeHelper none(nullptr);
    none.Change("en");
    BasicLocalizeHelper empty(std::make_shared<BaseDataStore>());
    empty.Change("en");
    std::string text = "stale";
    EXPECT_FALSE(none.TryGet("Both", text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(empty.TryGet("Both", text));
    EXPECT_EQ(empty.Get("Both", "fallback"), "fallback");
}

TEST_F(BasicLocalizeHelperTest, ChangingSavesTheLanguageAndFallsBackFromInactiveOnes) {
    BasicLocalizeHelper helper(Store());
    EXPECT_FALSE(helper.IsInitialized());

    // The code de is not active in this configuration, so the helper selects en, and en rather
    // than the requested code is what gets saved.
    helper.Change("de");

    EXPECT_TRUE(helper.IsInitialized());
    EXPECT_FALSE(helper.IsBusy);
    EXPECT_EQ(helper.ActiveLanguage(), "en");
    EXPECT_EQ(Engine::Preferences::GetString("PrefActiveLanguage"), "en");
    EXPECT_TRUE(Logged(Log(), "Selected Language de is not among active locales, resetting to default en.",
                       Engine::LogType::Warning));
}

TEST_F(BasicLocalizeHelperTest, InitializeDefaultTakesTheSavedLanguageElseTheSystemOne) {
    Engine::Device::SetLanguage(Engine::SystemLanguage::Turkish);
    BasicLocalizeHelper fromSystem(Store());
    fromSystem.InitializeDefault();
    EXPECT_EQ(fromSystem.ActiveLanguage(), "tr");

    // The device language is still Turkish here, so ending on en shows that the saved preference
    // comes first.
    Engine::Preferences::SetString("PrefActiveLanguage", "en");
    BasicLocalizeHelper fromSaved(Store());
    fromSaved.InitializeDefault();
    EXPECT_EQ(fromSaved.ActiveLanguage(), "en");

    BasicLocalizeHelper bySystem(Store());
    // The language passed in decides, although en was saved just before.
    bySystem.ChangeBySystemLanguage(Engine::SystemLanguage::Turkish);
    EXPECT_EQ(bySystem.ActiveLanguage(), "tr");
}

TEST_F(BasicLocalizeHelperTest, HelpersJoinTheModulesListForGood) {
    auto first = std::make_unique<BasicLocalizeHelper>(Store());
    BasicLocalizeHelper second(Store());
    EXPECT_EQ(Polyglen::ActiveHelpers(), (std::vector<BaseLocalizeHelper*>{first.get(), &second}));

    // Destroying a helper leaves a null in its slot instead of shortening the list, so the
    // language change below has to step over that null to reach the second helper.
    first.reset();
    EXPECT_EQ(Polyglen::ActiveHelpers(), (std::vector<BaseLocalizeHelper*>{nullptr, &second}));

    Polyglen::InvokeLanguageChange("tr");
    EXPECT_EQ(second.ActiveLanguage(), "tr");
}

} // namespace
} // namespace QuillmereGames::Localization
