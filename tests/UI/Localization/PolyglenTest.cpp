/*
 * Launches the Polyglen module under chosen device languages, saved preferences and files on disk,
 * then compares its outcome, active code, texts, saved choice, change events, font and log lines.
 * A test arranges its preconditions first, because injecting the default service in Launch already
 * runs the start-up and the results are read straight afterwards. Relaunch stands between two
 * launches of one test, with preferences carried over from the first to the second. Two tests
 * bypass Launch: one initializes with no service, the other boots the runtime so that the
 * registered launch entry does the work.
 */
#include "UI/Localization/Polyglen.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "Engine/Core/Launch.h"
#include "Engine/Core/SceneManager.h"
#include "LocalizationTestSupport.h"
#include "UI/Localization/BasicLocalizeHelper.h"
#include "UI/Localization/DefaultLocalizeService.h"
#include "UI/Localization/LocalizationUtility.h"

namespace QuillmereGames::Localization {
namespace {

using LocalizationTesting::LocalizationFixture;
using LocalizationTesting::Logged;

class PolyglenTest : public LocalizationFixture {
protected:
    /// What the launch entry does before the first scene; records every language change.
    void Launch(Engine::SystemLanguage device) {
        // The device language and the subscription must both be in place before the injection:
        // start-up picks its language and raises its first event inside that call, and a later
        // subscriber would miss it.
        Engine::Device::SetLanguage(device);
        Polyglen::OnLanguageChange().Subscribe(recordChange);
        DefaultLocalizeService::InjectDefault();
    }

    // Dereferences the instance unchecked, so one must exist. WithoutAServiceTheModuleFails relies
    // on that even without Launch.
    static Polyglen& Module() { return *Polyglen::Instance(); }
    // The fallback is a marker that no test expects, so an absent key fails the comparison instead
    // of passing as an empty text.
    static std::string Text(std::string_view key) { return Module().MainService()->Get(key, "<missing>"); }
    static std::string Saved() { return Engine::Preferences::GetString("PrefActiveLanguage", "<none>"); }
    static InitializationResult Result() { return Module().State().Value(); }

    std::vector<std::string> changes;
    // Captures this and appends to changes, which is declared first and so is destroyed after the
    // callback.
    Utilities::GameEvent<std::string>::Callback recordChange{
        [this](const std::string& code) { changes.push_back(code); }};
};

TEST_F(PolyglenTest, FirstLaunchLoadsTheActiveDeviceLanguage) {
    Launch(Engine::SystemLanguage::Turkish);

    EXPECT_TRUE(Polyglen::IsReady());
    EXPECT_EQ(Result(), InitializationResult::Initialized);
    EXPECT_EQ(Polyglen::ActiveLanguageCode(), "tr");
    EXPECT_EQ(Text("Greeting"), "Merhaba");
    EXPECT_EQ(Saved(), "tr");
    EXPECT_EQ(changes, std::vector<std::string>{"tr"});
    EXPECT_EQ(Polyglen::SpecialFont(), "Fonts/Turkish SDF");
    EXPECT_TRUE(Logged(Log(), "DefaultLocalizeService is registered as sole service Polyglen", Engine::LogType::Log));
}

// French has no locale at all, so the active code itself becomes "en". An existing but inactive
// locale such as German behaves differently: there the active code stays "de".
TEST_F(PolyglenTest, ADeviceLanguageWithoutLocaleGetsTheDefault) {
    Launch(Engine::SystemLanguage::French);

    EXPECT_EQ(Polyglen::ActiveLanguageCode(), "en");
    EXPECT_EQ(Text("Greeting"), "Hello");
    EXPECT_EQ(Saved(), "en");
    EXPECT_EQ(changes, std::vector<std::string>{"en"});
    EXPECT_EQ(Polyglen::SpecialFont(), "Fonts/Default SDF");
}

// Two codes part ways here. The module keeps "de", which the event and the font follow, while the
// service loads "en", which supplies the texts and is what gets saved.
TEST_F(PolyglenTest, AnInactiveDeviceLanguageShowsTheDefaultTextsInItsFont) {
    Launch(Engine::SystemLanguage::German);

    EXPECT_EQ(Result(), InitializationResult::Initialized);
    EXPECT_EQ(Polyglen::ActiveLanguageCode(), "de");
    EXPECT_EQ(Text("Greeting"), "Hello");
    EXPECT_EQ(Module().MainService()->ActiveLanguage(), "en");
    EXPECT_EQ(Saved(), "en");
    EXPECT_EQ(changes, std::vector<std::string>{"de"});
    EXPECT_EQ(Polyglen::SpecialFont(), "Fonts/German SDF");
    EXPECT_TRUE(Logged(Log(), "Selected Language de is not among active locales, resetting to default en.",
                       Engine::LogType::Warning));

    // The saved choice is what was loaded, so the next launch asks for English.
    Relaunch();
    Launch(Engine::SystemLanguage::German);
    EXPECT_EQ(Polyglen::ActiveLanguageCode(), "en");
    // The first launch logged this very message, so the check depends on the log starting afresh
    // after Relaunch.
    EXPECT_FALSE(Logged(Log(), "Selected Language de is not among active locales, resetting to default en.",
                        Engine::LogType::Warning));
}

TEST_F(PolyglenTest, TheSavedChoiceWinsOverTheDeviceLanguage) {
    Engine::Preferences::SetString("PrefActiveLanguage", "en");
    Launch(Engine::SystemLanguage::Turkish);
    EXPECT_EQ(Polyglen::ActiveLanguageCode(), "en");
    EXPECT_EQ(Text("Greeting"), "Hello");
}

// The unusable "xx" is reported, the choice falls through to the device language, and the saved
// value is overwritten with "tr".
TEST_F(PolyglenTest, ASavedCodeThatNoLocaleHasCountsAsAbsent) {
    Engine::Preferences::SetString("PrefActiveLanguage", "xx");
    Launch(Engine::SystemLanguage::Turkish);

    EXPECT_TRUE(Logged(Log(), "Cannot find a xx in existing locales."));
    EXPECT_EQ(Result(), InitializationResult::Initialized);
    EXPECT_EQ(Polyglen::ActiveLanguageCode(), "tr");
    EXPECT_EQ(Text("Greeting"), "Merhaba");
    EXPECT_EQ(Saved(), "tr");
    EXPECT_EQ(changes, std::vector<std::string>{"tr"});
}

TEST_F(PolyglenTest, OneEventPerChangeAfterEveryHelperHasChanged) {
    auto store = std::make_shared<BaseDataStore>();
    store->Data = {{"Consent", {{"en", "consent-en"}, {"tr", "consent-tr"}}}};
    // Built before Launch with a store of its own, so it has to be switched along with the main
    // service.
    BasicLocalizeHelper prompt(store);
    std::vector<std::string> seen;
    // Reads both helpers while the event is being delivered. If one changed after the event, its
    // old text would end up in the recorded string.
    Utilities::GameEvent<std::string>::Callback look{[&](const std::string& code) {
        seen.push_back(code + ":" + prompt.Get("Consent", "") + ":" + Text("Greeting"));
    }};
    Polyglen::OnLanguageChange().Subscribe(look);
    Launch(Engine::SystemLanguage::Turkish);

    EXPECT_TRUE(Module().ChangeLanguageByCode("en"));
    // Repeats the code that is already active. It must add no third entry to seen or changes.
    Polyglen::InvokeLanguageChange("en");

    // The first entry comes from start-up: code "tr", then the helper's "consent-tr", then the
    // service's "Merhaba". The second comes from the change to "en".
    EXPECT_EQ(seen, (std::vector<std::string>{"tr:consent-tr:Merhaba", "en:consent-en:Hello"}));
    EXPECT_EQ(changes, (std::vector<std::string>{"tr", "en"}));
    EXPECT_EQ(prompt.ActiveLanguage(), "en");
    // The callback refers to locals of this test, so the subscription ends before they do. The
    // checks above are EXPECTs, which do not return early, so this line is reached even when one
    // fails.
    Polyglen::OnLanguageChange().Unsubscribe(look);
}

TEST_F(PolyglenTest, AnUnknownCodeChangesNothing) {
    Launch(Engine::SystemLanguage::Turkish);

    EXPECT_FALSE(Module().ChangeLanguageByCode("fr"));

    EXPECT_TRUE(Logged(Log(), "Cannot find a fr in existing locales."));
    EXPECT_EQ(Polyglen::ActiveLanguageCode(), "tr");
    EXPECT_EQ(changes, std::vector<std::string>{"tr"});
}

// A second registration is refused with a log line. Comparing the pointers shows that the service
// object itself was not swapped.
TEST_F(PolyglenTest, TheFirstServiceStaysRegistered) {
    Launch(Engine::SystemLanguage::Turkish);
    ILocalizeService* first = Module().MainService();

    Polyglen::SetService("SecondService", std::make_shared<DefaultLocalizeService>());

    EXPECT_TRUE(Logged(Log(), "Cannot register SecondService, localization service has already been initialized."));
    EXPECT_EQ(Module().MainService(), first);
    EXPECT_EQ(Text("Greeting"), "Merhaba");
}

TEST_F(PolyglenTest, StartingAgainOnceReadyDoesNothing) {
    Launch(Engine::SystemLanguage::Turkish);
    // What a second start would act on: no saved choice, no first-run mark, another device language.
    Engine::Preferences::DeleteKey("PrefActiveLanguage");
    Engine::Preferences::DeleteKey("PlayerPrefsFirstLangInitialization");
    Engine::Device::SetLanguage(Engine::SystemLanguage::English);
    // With the first-run mark deleted, a real second start would reset the working folder and
    // remove this file.
    ASSERT_TRUE(Engine::Files::WriteAtomic(WorkingPath("extra"), "kept"));

    Module().Initialize();

    EXPECT_EQ(Polyglen::ActiveLanguageCode(), "tr");
    EXPECT_EQ(changes, std::vector<std::string>{"tr"});
    EXPECT_TRUE(Engine::Files::Exists(WorkingPath("extra")));
    // Both keys stay absent, which shows that the second call wrote neither the choice nor the
    // mark.
    EXPECT_FALSE(Engine::Preferences::HasKey("PrefActiveLanguage"));
    EXPECT_FALSE(Engine::Preferences::HasKey("PlayerPrefsFirstLangInitialization"));
    EXPECT_EQ(Result(), InitializationResult::Initialized);
}

TEST_F(PolyglenTest, AMissingConfigurationFailsBeforeTouchingFiles) {
    ASSERT_TRUE(Engine::Files::Delete(ContentPath() / "Config" / "LanguageConfig.json"));
    Launch(Engine::SystemLanguage::Turkish);

    // Ready means that start-up has finished, not that it succeeded: the result below is a
    // failure.
    EXPECT_TRUE(Polyglen::IsReady());
    EXPECT_EQ(Result(), InitializationResult::FailedToInitialize);
    EXPECT_TRUE(Logged(Log(), "LanguageConfig does not exist."));
    EXPECT_FALSE(Engine::Files::Exists(DataPath() / "Languages"));
    EXPECT_FALSE(Engine::Preferences::HasKey("PlayerPrefsFirstLangInitialization"));
    EXPECT_TRUE(changes.empty());
}

TEST_F(PolyglenTest, WithoutAServiceTheModuleFails) {
    // Cleared so that the error check below covers just this Initialize call. A missing service
    // yields a failed result without an error entry.
    Log().Clear();
    Module().Initialize();

    EXPECT_TRUE(Polyglen::IsReady());
    EXPECT_EQ(Result(), InitializationResult::FailedToInitialize);
    EXPECT_TRUE(Log().Messages(Engine::LogType::Error).empty());
}

TEST_F(PolyglenTest, TheWorkingFolderIsResetOnceOnTheFirstRun) {
    ASSERT_TRUE(Engine::Files::WriteAtomic(WorkingPath("tr"), "Greeting = left from an old install\n"));
    ASSERT_TRUE(Engine::Files::WriteAtomic(WorkingPath("old"), "stale"));
    // The stored hash matches the shipped Turkish file although the working copy differs. A hash
    // comparison alone would therefore keep the stale text, and "Merhaba" can appear only if the
    // folder was really reset.
    LocalizationUtility::SetHash("tr", DataUtility::Md5OfBytes(LocalizationTesting::TestFiles().at("tr")));

    Launch(Engine::SystemLanguage::Turkish);
    EXPECT_EQ(Text("Greeting"), "Merhaba");
    EXPECT_FALSE(Engine::Files::Exists(WorkingPath("old")));
    EXPECT_EQ(Engine::Preferences::GetInt("PlayerPrefsFirstLangInitialization"), 1);

    Relaunch();
    // Same file name as before, but the mark is now 1, so this launch must leave it alone.
    ASSERT_TRUE(Engine::Files::WriteAtomic(WorkingPath("old"), "kept"));
    Launch(Engine::SystemLanguage::Turkish);
    EXPECT_EQ(Engine::Files::ReadAll(WorkingPath("old")), "kept");
}

TEST_F(PolyglenTest, AnUnusableDataFolderStillEndsInTextsAndAnOutcome) {
    // A file where the data folder should be: nothing can be created or written under it.
    const auto blocked = DataPath() / "blocked";
    ASSERT_TRUE(Engine::Files::WriteAtomic(blocked, "a file"));
    Engine::Preferences::Close();
    Engine::DataFolder::SetPath(blocked);

    Launch(Engine::SystemLanguage::Turkish);

    // Failing to write is logged as an error but does not fail the start-up, and the Turkish text
    // is still served.
    EXPECT_EQ(Result(), InitializationResult::Initialized);
    EXPECT_EQ(Text("Greeting"), "Merhaba");
    EXPECT_FALSE(Log().Messages(Engine::LogType::Error).empty());
    EXPECT_EQ(Engine::Files::ReadAll(blocked), "a file");
}

TEST_F(PolyglenTest, AThrowingListenerDoesNotStopTheStartUp) {
    // Subscribed before Launch, so it throws during the first language event. The exception must
    // be caught and logged without reaching the caller.
    Polyglen::OnLanguageChange().Subscribe([](const std::string&) { throw std::runtime_error("listener broke"); });
    Launch(Engine::SystemLanguage::Turkish);

    EXPECT_EQ(Result(), InitializationResult::Initialized);
    EXPECT_TRUE(Log().Contains("listener broke"));
}

TEST_F(PolyglenTest, FontsAndLocalesFollowTheActiveCode) {
    Launch(Engine::SystemLanguage::English);
    EXPECT_EQ(Polyglen::SpecialFont(), "Fonts/Default SDF");
    // An ASSERT, because the next line indexes element 1 and would read out of range in a shorter
    // list.
    ASSERT_EQ(Module().ActiveLocales().size(), 2u);
    EXPECT_EQ(Module().ActiveLocales()[1]->Identifier.Code, "tr");

    // Sets the code directly, without ChangeLanguageByCode and its refusal of unknown codes. No
    // locale matches "xx", so the font is empty rather than the default one.
    Polyglen::ActiveLanguageCode("xx");
    EXPECT_EQ(Polyglen::SpecialFont(), "");
}

TEST_F(PolyglenTest, TheLaunchEntryStartsTheModuleBeforeTheFirstScene) {
    Engine::Device::SetLanguage(Engine::SystemLanguage::Turkish);
    bool readyWhenSceneLoaded = false;
    // Samples readiness while scene 0 loads. Checking after Boot alone would not show that the
    // module came first.
    Engine::SceneManager::Register(0, "Startup", [&] { readyWhenSceneLoaded = Polyglen::IsReady(); });

    ASSERT_TRUE(Engine::Runtime::Boot(0));

    EXPECT_TRUE(Engine::Launch::HasRun(Polyglen::LaunchEntryName));
    EXPECT_TRUE(readyWhenSceneLoaded);
    EXPECT_EQ(Result(), InitializationResult::Initialized);
    // The %x% placeholder comes back unfilled, as Get returns the text as written.
    EXPECT_EQ(Text("InGame_Level"), "Seviye %x%");
}

} // namespace
} // namespace QuillmereGames::Localization
