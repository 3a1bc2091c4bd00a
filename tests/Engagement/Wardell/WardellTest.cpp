/*
 * Drives the update check from configuration to popup: a test writes the asset's values, boots a
 * scene, gives remote configuration an outcome and starts the module, then reads the popup and the
 * reported state. A due update creates the popup and keeps the state at Initializing; skipping a
 * soft popup completes the start, while a forced one leaves it pending. The module, the active
 * interface name and the list of opened links are process-wide, so loops that start the module
 * several times call FreshProcess before each case. Other tests go straight to one part: the
 * version comparison, the remote field writers, the authoring checks or the debug panel.
 */
#include "Engagement/Wardell/Wardell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engagement/EngagementTestSupport.h"
#include "Engagement/Wardell/UpdateRequiredPopupTemplate.h"
#include "Engine/Core/Object.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RichLabel.h"
#include "Engine/Web/UrlOpener.h"
#include "Foundation/Modules/DebugPanel.h"
#include "Foundation/Runtime/GlobalEventsManager.h"
#include "Foundation/Startup/DottedVersion.h"
#include "Foundation/Startup/StartupModules.h"
#include "UI/Localization/Polyglen.h"

namespace QuillmereGames::WardellModule {
namespace {

using nlohmann::json;

/// The installed version of this build.
constexpr const char* Installed = "1.0.0";
// Has to match the link in the shipped asset, because the tests that compare opened links against
// it do not override playStoreLink.
constexpr const char* PlayStoreLink = "https://play.google.com/store/apps/details?id=com.fernhollow.longshot";

// The helpers keep nothing of their own and ask the singletons on each call, so they stay usable
// after FreshProcess and after the popup is gone.
class WardellTest : public EngagementTesting::EngagementFixture {
protected:
    /// The shipped configuration with `changes`, the first scene, and the module started with a
    /// remote configuration that already has an outcome.
    void Start(const json& changes) {
        // The asset must be in place before the scene boots, because one with AutoInitialize set
        // already starts the module during BootScene.
        PutConfig("Config/WardellConfig", changes);
        BootScene();
        // Goes before the module's own Initialize, so that the version is decided inside that
        // call. The other way round the module logs a line and waits, and no popup exists yet.
        remoteConfiguration->Initialize();
        Wardell::Instance().Initialize();
    }

    // Null when no popup was created, and null again once a closed one has been destroyed.
    static UpdateRequiredPopup* Popup() { return Wardell::ActivePopup().Get(); }
    static InitializationResult State() { return Wardell::Instance().State().Value(); }
    // An unset handle counts as not shown, and a button under an inactive parent does too. An
    // EXPECT_FALSE on this therefore does not prove that the button exists.
    static bool Shown(const Engine::Handle<Engine::Button>& button) {
        return button.Get() != nullptr && button->GetObject()->ActiveInHierarchy();
    }
    // Raises the event by hand with the name of the interface that is said to own the key, so no
    // Android device is needed.
    static void BackKey(const std::string& activeUi) {
        GlobalEventsManager::OnSystemBackButtonClickedOnAndroid().Raise(activeUi);
    }
};

// The comparison is static and takes both versions as text, so no scene or configuration is
// needed. If either side does not parse the answer is false, which means a malformed minimum never
// asks for an update.
TEST_F(WardellTest, AnUpdateIsDueOnlyWhenBothVersionsParseAndTheMinimumIsHigher) {
    struct Case {
        const char* minimum;
        const char* installed;
        bool due;
    };
    // Components are compared as numbers from the left. For "1.4.0" over "1.4" the first two are
    // equal and the installed side has no third, which ranks below 0, so an update is due;
    // swapped, it is not. 3000000000 lies above 2147483647, the largest signed 32-bit value, so
    // that version does not parse.
    for (const Case& c : std::vector<Case>{
             {"1.4.10", "1.4.2", true},      // 10 > 2, not text order
             {"1.4.0", "1.4", true},         // a missing component is below a present one
             {"1.4", "1.4.0", false},        //
             {"1.4.2", "1.4.2", false},      // equal
             {"1.4.1", "1.4.2", false},      // older minimum
             {"1.10", "1.9", true},          //
             {"1.9", "1.10", false},         //
             {"2.0.0.1", "2.0.0", true},     // four components
             {"2", "1.0.0", false},          // one component does not parse
             {"1.2-beta", "1.0", false},     // a suffix does not parse
             {"", "1.0.0", false},           // empty
             {" 2.0", "1.0", false},         // white space
             {"2.0.0.0.0", "1.0", false},    // five components
             {"2.-1", "1.0", false},         // negative
             {"3000000000.0", "1.0", false}, // beyond 32 bits
             {"2.0", "one.two", false},      // the installed version does not parse
         }) {
        SCOPED_TRACE(std::string(c.minimum) + " over " + c.installed);
        EXPECT_EQ(Wardell::IsUpdateRequired(c.minimum, c.installed), c.due);
    }
    // The minimums in the following tests are picked around this version. If the device reported
    // another one, this would fail and explain their failures.
    ASSERT_EQ(Engine::Device::Version(), Installed);
}

TEST_F(WardellTest, OnlyAnOlderInstalledVersionShowsThePopup) {
    struct Case {
        const char* minimum;
        bool popup;
    };
    for (const Case& c :
         {Case{"0.9.5", false}, Case{"1.0.0", false}, Case{"1.0", false}, Case{"2", false}, Case{"1.0.1-beta", false},
          Case{"", false}, Case{"1.0.1", true}, Case{"1.0.0.0", true}, Case{"2.0", true}}) {
        SCOPED_TRACE(c.minimum);
        // Clears what the previous case left behind; its popup and module state would otherwise
        // carry over into this one.
        FreshProcess();
        Start({{"minimumVersion", c.minimum}});
        EXPECT_EQ(Popup() != nullptr, c.popup);
        // Searches the live objects as well, which also catches a popup that exists without being
        // registered as the active one.
        EXPECT_EQ(Engine::Object::FindFirstObjectOfType<UpdateRequiredPopup>() != nullptr, c.popup);
        // With a popup up the module has not reported yet; without one it finishes within
        // Initialize, as no frame runs in between.
        EXPECT_EQ(State(), c.popup ? InitializationResult::Initializing : InitializationResult::Initialized);
    }
}

// Follows a soft popup through its whole life: shown, store page opened, skipped, destroyed. The
// module reports at the skip and does not wait for the object to go away.
TEST_F(WardellTest, TheSoftPopupLetsThePlayerSkipAndTheModuleThenReports) {
    Start({{"minimumVersion", "1.2"}, {"forceUpdate", false}});
    UpdateRequiredPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->ForceUpdate());
    // The two modes use separate update buttons: updateButton belongs to the forced layout,
    // updateSoftButton to the soft one beside the skip button.
    EXPECT_FALSE(Shown(popup->updateButton));
    EXPECT_TRUE(Shown(popup->updateSoftButton));
    EXPECT_TRUE(Shown(popup->skipVersionButton));
    // The popup claims the active interface name when it appears. The back key is matched against
    // this name.
    EXPECT_EQ(GlobalEventsManager::ActiveUI(), "UpdateRequiredPopup");
    Engine::Runtime::RunFrames(120);
    EXPECT_EQ(State(), InitializationResult::Initializing) << "the soft popup waits for the player";

    // Updating opens the store page and the popup stays.
    ASSERT_TRUE(popup->updateSoftButton->Click());
    EXPECT_EQ(Engine::UrlOpener::OpenedUrls(), std::vector<std::string>{PlayStoreLink});
    EXPECT_EQ(Popup(), popup);

    int closed = 0;
    UpdateRequiredPopup::Closed().Subscribe(Utilities::GameEvent<>::EventCallback([&closed] { ++closed; }));
    // The handler does its work inside the click: Closed is raised and the state changes before
    // any frame runs, while the object stays alive to play its closing.
    ASSERT_TRUE(popup->skipVersionButton->Click());
    EXPECT_EQ(closed, 1) << "raised at once";
    EXPECT_EQ(State(), InitializationResult::Initialized);
    ASSERT_NE(popup->animator.Get(), nullptr);
    EXPECT_TRUE(popup->IsClosing());
    // Calls the handler directly, so the check for a popup that is already closing is reached
    // whether or not the button still accepts clicks.
    popup->OnSkipVersionButton();
    EXPECT_EQ(closed, 1) << "a second skip while closing changes nothing";

    // The steps add up to 0.1 and then 0.2 seconds, one on each side of the 0.15 second delay. The
    // plain Step after them gives the removal one more frame before the popup has to be gone.
    Step(0.1);
    EXPECT_NE(Wardell::ActivePopup().Get(), nullptr) << "still there within 0.15 seconds";
    Step(0.1);
    Step();
    EXPECT_EQ(Wardell::ActivePopup().Get(), nullptr);
    EXPECT_EQ(Engine::Object::FindFirstObjectOfType<UpdateRequiredPopup>(), nullptr);
}

// A forced popup has no way out from inside the game, so the module stays at Initializing and
// holds the start for as long as the popup is up.
TEST_F(WardellTest, TheForcedPopupOffersOnlyTheUpdateIgnoresTheBackKeyAndNeverReports) {
    Start({{"minimumVersion", "1.2"}, {"forceUpdate", true}});
    UpdateRequiredPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->ForceUpdate());
    EXPECT_TRUE(Shown(popup->updateButton));
    EXPECT_FALSE(Shown(popup->updateSoftButton));
    EXPECT_FALSE(Shown(popup->skipVersionButton));
    EXPECT_TRUE(Wardell::Instance().HoldsStartup());

    // Sends the key once under the popup's literal name and once under whatever name is active, so
    // a change of the claimed name cannot make the check pass by accident.
    BackKey("UpdateRequiredPopup");
    BackKey(GlobalEventsManager::ActiveUI());
    // The button has to keep working after the first use, since the player may come back from the
    // store without updating. Two clicks give the two links expected below.
    ASSERT_TRUE(popup->updateButton->Click());
    ASSERT_TRUE(popup->updateButton->Click());
    Engine::Runtime::RunFrames(600);
    EXPECT_EQ(Popup(), popup) << "nothing closes a forced popup";
    EXPECT_FALSE(popup->IsClosing());
    EXPECT_EQ(State(), InitializationResult::Initializing);
    EXPECT_EQ(Engine::UrlOpener::OpenedUrls(), (std::vector<std::string>{PlayStoreLink, PlayStoreLink}));
}

TEST_F(WardellTest, TheBackKeySkipsTheSoftPopupOnlyWhenItOwnsTheKeyAndTheKeyIsAllowed) {
    // otherOwner has three meanings: null leaves the popup as owner, an empty string means that
    // nobody owns the key, and a name hands the key to that interface.
    struct Case {
        const char* name;
        bool backKeyEnabled;
        const char* otherOwner;
        bool skips;
    };
    for (const Case& c :
         {Case{"owner", true, nullptr, true}, Case{"another interface owns the key", true, "Shop", false},
          Case{"no owner", true, "", false}, Case{"back key switched off", false, nullptr, false}}) {
        SCOPED_TRACE(c.name);
        FreshProcess();
        Start({{"minimumVersion", "1.2"}, {"_androidSystemBackButtonEnabled", c.backKeyEnabled}});
        ASSERT_NE(Popup(), nullptr);
        // Tests the pointer and not the text, because the empty string is a case of its own and
        // has to be written to the manager.
        if (c.otherOwner != nullptr) {
            GlobalEventsManager::ActiveUI(c.otherOwner);
        }
        // The event carries the current owner's name, so in the "Shop" case both the argument and
        // the active interface differ from the popup's name.
        BackKey(GlobalEventsManager::ActiveUI());
        EXPECT_EQ(Popup()->IsClosing(), c.skips);
        EXPECT_EQ(State(), c.skips ? InitializationResult::Initialized : InitializationResult::Initializing);
    }
}

TEST_F(WardellTest, AStorePageThatCannotBeOpenedLeavesThePopupUp) {
    // The link uses plain http where the shipped one uses https, and the request for it ends
    // unopened.
    Start({{"minimumVersion", "1.2"}, {"playStoreLink", "http://play.google.com/store/apps/details?id=x"}});
    ASSERT_NE(Popup(), nullptr);
    ASSERT_TRUE(Popup()->updateSoftButton->Click());
    // A request that was not opened is still recorded, which tells a refused link apart from a
    // click that did nothing.
    ASSERT_EQ(Engine::UrlOpener::Requests().size(), 1u);
    EXPECT_FALSE(Engine::UrlOpener::Requests()[0].Opened());
    EXPECT_NE(Popup(), nullptr);
    EXPECT_FALSE(Popup()->IsClosing());
}

TEST_F(WardellTest, SkippingStoresNothingSoThePopupComesBackAtTheNextStart) {
    Start({{"minimumVersion", "1.2"}});
    ASSERT_NE(Popup(), nullptr);
    ASSERT_TRUE(Popup()->skipVersionButton->Click());
    // Lets the closing finish before the restart, so the first popup is really gone.
    Engine::Runtime::RunFrames(30);
    ASSERT_EQ(State(), InitializationResult::Initialized);

    // A new launch on the same data folder.
    Engine::Runtime::ResetForTests();
    // The reset discards the key phrase and the remote configuration, so both are set up again
    // before Start uses them.
    QuillmereGames::Encryptor::SetKeyPhrase(LongshotTests::StartupTestPhrase);
    InstallRemoteConfiguration();
    Start({{"minimumVersion", "1.2"}});
    EXPECT_NE(Popup(), nullptr);
}

TEST_F(WardellTest, StartUpWaitsForRemoteConfigurationWhateverItsOutcome) {
    // Does the steps of Start by hand, because this test needs the module started before remote
    // configuration has an outcome.
    PutConfig("Config/WardellConfig", {{"minimumVersion", "1.2"}});
    BootScene();
    Engine::LogCapture log;
    Wardell::Instance().Initialize();
    EXPECT_TRUE(log.ContainsPart(std::string(Wardell::RemoteConfigRequiredLine)));
    EXPECT_EQ(Popup(), nullptr) << "the minimum is read once remote configuration has an outcome";
    // A failed remote configuration leaves the asset's values to decide.
    remoteConfiguration->answerAtOnce = InitializationResult::FailedToInitialize;
    // The waiting module takes up the outcome inside this call, as no frames run before the check.
    // The asset's 1.2 is above the installed 1.0.0, so the popup appears although the fetch
    // failed.
    remoteConfiguration->Initialize();
    EXPECT_NE(Popup(), nullptr);
}

TEST_F(WardellTest, TheLaunchEntryStartsTheModuleWhenTheAssetSaysAutoInitialize) {
    // Capturing has to begin before BootScene, since the line looked for is written while the
    // scene boots.
    Engine::LogCapture log;
    PutConfig("Config/WardellConfig", {{"AutoInitialize", true}, {"minimumVersion", "1.2"}});
    BootScene();
    bool autoLine = false;
    for (const auto& entry : log.Entries()) {
        autoLine = autoLine || (entry.tag == "Wardell" && entry.message.starts_with("Auto Initializing"));
    }
    EXPECT_TRUE(autoLine);
    // The module has started but is still waiting for remote configuration, so no popup is needed
    // to explain this state.
    EXPECT_EQ(State(), InitializationResult::Initializing);
    remoteConfiguration->Initialize();
    EXPECT_NE(Popup(), nullptr);
}

TEST_F(WardellTest, AnOfflineStartFailsAndChecksOnceTheConnectionReturns) {
    // Set before the module starts, because the failure is decided in Initialize. Remote
    // configuration already has its outcome here, so the missing connection is the sole reason to
    // fail.
    Engine::Device::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    PutConfig("Config/WardellConfig", {{"minimumVersion", "1.2"}});
    BootScene();
    remoteConfiguration->Initialize();
    Wardell::Instance().Initialize();
    EXPECT_EQ(Wardell::Instance().FailureReason(), FailureReason::NoInternet);
    EXPECT_EQ(Popup(), nullptr);
    Engine::Device::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The returned connection is noticed while frames run, not inside the setter, so the test runs
    // up to 600 frames and stops as soon as the popup exists.
    Engine::Runtime::RunUntil([] { return Wardell::ActivePopup().Get() != nullptr; }, 600);
    EXPECT_NE(Popup(), nullptr);
    EXPECT_TRUE(Wardell::Instance().LateInitialized());
}

// Without a popup there is no skip button to wait for, so the module has to log the problem and
// report at once; otherwise the start would hang. forceUpdate is left out, and the shipped value
// is soft.
TEST_F(WardellTest, ASoftUpdateWithoutItsTemplateDoesNotHoldTheStartUp) {
    Engine::LogCapture log;
    Start({{"minimumVersion", "1.2"}, {"popupPrefab", "Wardell/NoSuchPopup"}});
    EXPECT_EQ(State(), InitializationResult::Initialized);
    EXPECT_TRUE(log.ContainsPart("The update popup cannot be created: Wardell/NoSuchPopup"));
}

TEST_F(WardellTest, ThePopupSpeaksThePlayersLanguage) {
    struct Case {
        Engine::SystemLanguage language;
        const char* title;
        const char* skip;
    };
    for (const Case& c : {Case{Engine::SystemLanguage::English, "Update available", "Not now"},
                          Case{Engine::SystemLanguage::Turkish, "Güncelleme var", "Şimdi değil"}}) {
        SCOPED_TRACE(c.title);
        FreshProcess();
        // Set after FreshProcess and before Start, so that the popup is created in this language.
        Engine::Device::SetLanguage(c.language);
        Start({{"minimumVersion", "1.2"}});
        ASSERT_NE(Popup(), nullptr);
        // The title is found by its path, so renaming an object of the template breaks this lookup
        // even if the popup still works.
        const Engine::Object* title = Engine::Object::Find("UpdateRequiredPopup/Panel/Title");
        ASSERT_NE(title, nullptr);
        const auto* label = title->GetComponent<Engine::RichLabel>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, c.title);
        EXPECT_EQ(label->font, Localization::Polyglen::SpecialFont());
        const auto* caption = Popup()->skipVersionButton->GetObject()->GetComponentInChildren<Engine::RichLabel>();
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text, c.skip);
    }
}

TEST_F(WardellTest, TheShippedContentPassesTheAuthoringChecks) {
    // No changes are passed: this test judges the asset as shipped.
    PutConfig("Config/WardellConfig");
    BootScene();
    const auto config = Wardell::Config();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(Engine::Prototypes::Provides<UpdateRequiredPopup>(config->PopupPrefab()));
    // Instantiates the template directly, because the shipped minimum asks for no update and the
    // module would not create a popup.
    auto* popup = Engine::Prototypes::Instantiate<UpdateRequiredPopup>(config->PopupPrefab());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Validate(), Engagement::AuthoringIssues{});
    // Worth its own check, because a minimum that does not parse raises no error in the comparison
    // and would quietly switch the update check off.
    EXPECT_TRUE(DottedVersion::Parse(config->minimumVersion).has_value());
    EXPECT_FALSE(Wardell::IsUpdateRequired(config->minimumVersion, Engine::Device::Version()))
        << "the shipped build is not outdated by its own asset";
    EXPECT_NE(Engine::UrlOpener::Classify(config->playStoreLink), Engine::UrlOpener::Target::Refused);
    EXPECT_NE(Engine::UrlOpener::Classify(config->appStoreLink), Engine::UrlOpener::Target::Refused);
    // Goes through the template's full key list, so a text missing from the localization table is
    // named here instead of showing up in the popup.
    for (const auto key : UpdateRequiredPopupTemplate::AllTextKeys) {
        std::string text;
        EXPECT_TRUE(Localization::Polyglen::Instance()->MainService()->TryGet(key, text)) << key;
    }
}

TEST_F(WardellTest, TheAuthoringChecksNameWhatAPopupLacks) {
    using Issue = Engagement::AuthoringIssue;
    // Validate looks at the configuration as well as the component, so the link is emptied to
    // provoke that issue too. The App Store link keeps its shipped value and is not reported.
    PutConfig("Config/WardellConfig", {{"playStoreLink", ""}});
    BootScene();
    Engine::Object* object = Engine::CreateUIObject("BarePopup");
    auto* bare = object->AddComponent<UpdateRequiredPopup>();
    // Lists are compared as a whole, so the order, the severity and the wording of the issues all
    // count.
    EXPECT_EQ(bare->Validate(), (Engagement::AuthoringIssues{
                                    {Issue::Severity::Error, "Animator component is missing."},
                                    {Issue::Severity::Error, "updateButton is null."},
                                    {Issue::Severity::Error, "skipVersionButton is null."},
                                    {Issue::Severity::Error, "updateSoftButton is null."},
                                    {Issue::Severity::Error, "playStoreLink is empty."},
                                }));
}

TEST_F(WardellTest, TheDebuggerShowsTheRemoteValuesAndOpensTheStores) {
    PutConfig("Config/WardellConfig", {{"minimumVersion", "1.0.3"}, {"forceUpdate", true}});
    BootScene();
    // Fills the panel without starting the module, so the values come from the configuration alone
    // and no popup gets in the way.
    WardellDebugger::Instance().PopulatePanel();
    const auto force = DebugPanel::Find("Wardell", "forceUpdate");
    ASSERT_TRUE(force.has_value());
    EXPECT_TRUE(force->required);
    // This is the smallest 32-bit integer plus 5, and minimumVersion below has plus 6, so the two
    // entries sort next to each other.
    EXPECT_EQ(force->sortPriority, -2147483643);
    EXPECT_EQ(force->getter(), DebugValue(true));
    const auto minimum = DebugPanel::Find("Wardell", "minimumVersion");
    ASSERT_TRUE(minimum.has_value());
    EXPECT_EQ(minimum->sortPriority, -2147483642);
    EXPECT_EQ(minimum->getter(), DebugValue(std::string("1.0.3")));
    const auto appStore = DebugPanel::Find("Wardell", "Open AppStore");
    const auto playStore = DebugPanel::Find("Wardell", "Open PlayStore");
    ASSERT_TRUE(appStore.has_value());
    ASSERT_TRUE(playStore.has_value());
    appStore->callback();
    playStore->callback();
    // The links are recorded in the order of the callbacks, App Store first, and are compared with
    // the asset instead of repeated here.
    EXPECT_EQ(Engine::UrlOpener::OpenedUrls(),
              (std::vector<std::string>{Wardell::Config()->appStoreLink, Wardell::Config()->playStoreLink}));
}

TEST_F(WardellTest, TheRemoteFieldsAreTheAssetsPreferredDefaults) {
    const auto& fields = WardellConfig::RemoteSettings();
    std::vector<std::string> keys;
    for (const auto& field : fields) {
        keys.push_back(field.marker.Name);
        EXPECT_TRUE(field.marker.UseAsDefault) << field.marker.Name;
        EXPECT_EQ(field.marker.ParserType, Parser::None);
    }
    // The order is part of the check, because other code in these tests reaches minimumVersion by
    // its index 2.
    EXPECT_EQ(keys, (std::vector<std::string>{"wardellEnabled", "forceUpdate", "minimumVersion"}));
    WardellConfig config;
    // The writer returns whether it took the value. On false the field keeps what it had, which
    // the repeated check of "2.1" shows.
    EXPECT_TRUE(fields[2].write(config, json("2.1")));
    EXPECT_EQ(config.minimumVersion, "2.1");
    EXPECT_FALSE(fields[2].write(config, json(2.1))) << "a number is refused";
    EXPECT_EQ(config.minimumVersion, "2.1");
}

TEST_F(WardellTest, ARemoteMinimumThatIsNoVersionIsRefusedWithAWarningAndTheConfiguredOneStays) {
    // The assertion on the name below guards the index: if the fields were reordered, the test
    // would stop there instead of testing another one.
    const auto& minimum = WardellConfig::RemoteSettings()[2];
    ASSERT_EQ(minimum.marker.Name, "minimumVersion");
    struct Case {
        json value;
        bool taken;
        // The refused value as the warning prints it, in JSON form: text keeps its quotes and a
        // number has none. Accepted values leave it empty, as no warning is expected.
        const char* shown;
    };
    // Firebase hands every value over as text, so a remote 5 or null arrives as "5" or "null".
    const Case cases[] = {
        {json("abc"), false, R"("abc")"},
        {json("5"), false, R"("5")"},
        {json("null"), false, R"("null")"},
        {json(""), false, R"("")"},
        {json(5), false, "5"},
        {json(nullptr), false, "null"},
        {json("1.2-beta"), false, R"("1.2-beta")"},
        {json("2.0.0.0.0"), false, R"("2.0.0.0.0")"},
        {json("2.1.3"), true, ""},
        {json("1.0.0.7"), true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        // A new capture and a new config for each case, so an earlier warning or an accepted
        // version cannot leak into the next one.
        Engine::LogCapture log;
        WardellConfig config;
        config.minimumVersion = "1.4";
        EXPECT_EQ(minimum.write(config, c.value), c.taken);
        // The text is read from the JSON value for accepted cases alone; get<std::string>() on the
        // 5 or null cases would throw.
        EXPECT_EQ(config.minimumVersion, c.taken ? c.value.get<std::string>() : "1.4");
        const std::string warning = "Remote minimumVersion " + std::string(c.shown) +
                                    " is refused: it is not a version of two to four dotted numbers. Keeping \"1.4\".";
        bool warned = false;
        for (const auto& entry : log.Entries()) {
            warned = warned || (entry.tag == "Wardell" && entry.type == Engine::LogType::Warning &&
                                entry.message.starts_with(warning));
        }
        // Works in both directions: a refused value must warn, and an accepted one must not.
        EXPECT_EQ(warned, !c.taken);
    }
    // The configured value handed back as the key's default is taken without a word, parseable or not.
    Engine::LogCapture log;
    WardellConfig authored;
    authored.minimumVersion = "not a version";
    // The value equals the field's current one and is accepted although it is no version, so
    // equality has to be considered before parsing can refuse it.
    EXPECT_TRUE(minimum.write(authored, json("not a version")));
    EXPECT_FALSE(log.ContainsPart("is refused"));
}

} // namespace
} // namespace QuillmereGames::WardellModule
