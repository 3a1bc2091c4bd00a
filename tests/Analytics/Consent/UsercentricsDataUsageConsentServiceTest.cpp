// The consent module's start over the consent platform: the platform's answers turned into the
// module's questions, the forms, the consent updates, and the failures of the platform's start.

#include "Analytics/Consent/UsercentricsDataUsageConsentService.h"

#include <set>
#include <string>
#include <vector>

#include "Analytics/Consent/UsercentricsConsentTestSupport.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Storage/Preferences.h"

namespace ConsentTesting {
namespace {

using namespace std::chrono_literals;

// Drives the module and the service over the simulated platform. The two reach their outcomes
// separately: the service can be Initialized while the module still waits for the player, so a
// test has to pick the wait that matches what it checks.
class UsercentricsDataUsageConsentServiceTest : public UsercentricsFixture {
protected:
    // Deleting the stored answer makes the player count as not yet asked. Tests that don't want a
    // question store an answer first and call Initialize() themselves.
    void Start() {
        Engine::Preferences::DeleteKey(DataUsageConsentManager::UserConsentKey);
        Manager().Initialize();
    }
    // Watches the service's own state, unlike UntilOutcome() in the fixture, which watches the
    // module's. Tests that start only the service, or leave a form open, need this one.
    bool UntilServiceOutcome() {
        return UntilReal([] { return IsOutcome(Service().State().Value()); });
    }
};

TEST_F(UsercentricsDataUsageConsentServiceTest, EeaPlayerIsAskedThroughTheFirstLayerAndTheAnswerIsKept) {
    Start();
    ASSERT_TRUE(UntilOutcome());
    EXPECT_EQ(State(), InitializationResult::Initialized);
    // The order is part of the check. Ids and options must be set before Initialize, and both
    // subscriptions must exist before ShowFirstLayer, or an answer given at once would reach
    // nobody.
    EXPECT_EQ(platform->CallNames(),
              (std::vector<std::string>{"SetObjectName", "SetRulesetId", "SetSettingsId", "SetOptions", "Initialize",
                                        "GetCmpData", "GetTCFData", "GetAdditionalConsentModeData", "GetUSPData",
                                        "SubscribeConsentUpdated", "SubscribeConsentMediation", "ShowFirstLayer",
                                        "PlayerAnswer"}));
    EXPECT_EQ(platform->ObjectName(), "Usercentrics");
    EXPECT_EQ(platform->SettingsId(), "android-settings");
    EXPECT_EQ(platform->RulesetId(), "android-ruleset");
    EXPECT_EQ(platform->Options().androidStatusBarColor, "#102030");
    EXPECT_EQ(DataUsageConsentManager::UserConsent(), UserResponse::Yes);
    EXPECT_EQ(DataUsageConsentManager::CurrentArea(), Area::EuropeEconomicArea);
    EXPECT_EQ(DataUsageConsentManager::CountryCode(), "DE");
    EXPECT_EQ(DataUsageConsentManager::RegionCode(), "DEBE");
    EXPECT_TRUE(ServiceWrote("Consent required: True"));
    EXPECT_TRUE(ServiceWrote("Consent required in this location: True"));
    EXPECT_TRUE(ServiceWrote("Current area: EuropeEconomicArea"));
    EXPECT_TRUE(ServiceWrote("Showing first layer..."));
    EXPECT_FALSE(capture.ContainsPart("TCF data did not arrive")) << "the platform answered at once";
    EXPECT_LT(Service().InitializationDuration(), 1.0);

    // The player's choice reaches the module through the consent-updated event.
    ASSERT_TRUE(UntilReal([] { return !DataUsageConsentManager::StoredConsentMap().empty(); }));
    EXPECT_EQ(DataUsageConsentManager::GetConsent("diWdt4yLB"), UserResponse::Yes);
    EXPECT_EQ(DataUsageConsentManager::StoredTcString(),
              UC::UsercentricsScenario::EuropeanEconomicArea().tcStringAccepted);
    EXPECT_EQ(DataUsageConsentManager::GetConsent(755, {1, 7}), UserResponse::Yes);
    EXPECT_TRUE(ServiceWrote("First layer closed."));
    EXPECT_TRUE(ServiceWrote("TC String: " + UC::UsercentricsScenario::EuropeanEconomicArea().tcStringAccepted));
    EXPECT_TRUE(ServiceWrote("Consents (3):"));
    // ServiceLines() cuts each message at its first line break, so an event logged over several
    // lines is matched by its opening line alone.
    EXPECT_TRUE(ServiceWrote("Consent mediation event: {"));
}

TEST_F(UsercentricsDataUsageConsentServiceTest, DenyingAllInTheFirstLayerStoresNoWhileTheEssentialServiceStaysOn) {
    // Set before the start, because the simulated player answers as soon as the layer is shown.
    platform->SetLayerAnswer(UC::LayerAnswer::DenyAll);
    Start();
    ASSERT_TRUE(UntilOutcome());
    ASSERT_TRUE(UntilReal([] { return !DataUsageConsentManager::StoredConsentMap().empty(); }));
    EXPECT_EQ(DataUsageConsentManager::UserConsent(), UserResponse::No);
    EXPECT_EQ(Service().EssentialTemplateIds(), std::set<std::string>{"H1Vl5NidjWX"});
    EXPECT_EQ(DataUsageConsentManager::GetConsent("Jy6PlrM3"), UserResponse::No);
    // Denying everything doesn't reach essential services: the player's overall answer is No, yet
    // this template still reads Yes.
    EXPECT_EQ(DataUsageConsentManager::GetConsent("H1Vl5NidjWX"), UserResponse::Yes) << "essential";
    EXPECT_EQ(DataUsageConsentManager::GetConsent(755, {1}), UserResponse::No);
}

TEST_F(UsercentricsDataUsageConsentServiceTest, WhileTheChoiceIsPendingTheMapStaysEmptyAndEveryTemplateIsUnknown) {
    // The ready status lists every service with its state before the decision; while the platform
    // still wants consent collected, none of that is the player's answer.
    platform->SetLayerAnswer(UC::LayerAnswer::StayOpen);
    Start();
    ASSERT_TRUE(UntilServiceOutcome());
    ASSERT_EQ(Service().State().Value(), InitializationResult::Initialized);
    ASSERT_TRUE(UntilReal([this] { return platform->LayerOpen(); }));
    // Lets background work finish and then runs one more frame, so an update that arrives late
    // would show up before the map is checked for being empty.
    Engine::Tasks::WaitIdle(5s);
    Step();
    // The map exists but holds nothing, which is a different state from having no map at all.
    ASSERT_TRUE(Service().ConsentMap().has_value());
    EXPECT_TRUE(Service().ConsentMap()->empty());
    EXPECT_TRUE(DataUsageConsentManager::StoredConsentMap().empty());
    for (const char* templateId : {"Jy6PlrM3", "diWdt4yLB", "H1Vl5NidjWX"}) {
        SCOPED_TRACE(templateId);
        EXPECT_EQ(DataUsageConsentManager::GetConsent(templateId), UserResponse::Unknown);
    }
    EXPECT_EQ(State(), InitializationResult::Initializing) << "the module waits for the form";

    // Answering the open form is what releases the module; the service had already finished before
    // it.
    ASSERT_TRUE(platform->CloseOpenLayer(UC::LayerAnswer::AcceptAll));
    ASSERT_TRUE(UntilOutcome());
    ASSERT_TRUE(UntilReal([] { return !DataUsageConsentManager::StoredConsentMap().empty(); }));
    EXPECT_EQ(DataUsageConsentManager::GetConsent("Jy6PlrM3"), UserResponse::Yes);
}

TEST_F(UsercentricsDataUsageConsentServiceTest, DefaultVariantGivesSafeWithoutGeoLookupAndTheGamePromptAsks) {
    platform->SetScenario(UC::UsercentricsScenario::Elsewhere());
    Start();
    DetailedConsentView* prompt = UntilDetailedPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(Service().CurrentArea(), Area::Safe);
    EXPECT_EQ(DataUsageConsentManager::CurrentArea(), Area::Safe);
    // The area must come from the platform's own status, so no separate location request may
    // appear in the log.
    EXPECT_FALSE(capture.ContainsPart("Request geolocation check for EEA"));
    EXPECT_TRUE(Wrote("Consent not required from CMP and UserConsent is unknown. Starting Default Consent Flow..."));
    EXPECT_EQ(State(), InitializationResult::Initializing) << "the start waits for the answer";

    ASSERT_TRUE(prompt->okButton.Get()->Click());
    EXPECT_EQ(DataUsageConsentManager::UserConsent(), UserResponse::Yes);
    ASSERT_TRUE(UntilOutcome());
    EXPECT_EQ(State(), InitializationResult::Initialized);
    EXPECT_TRUE(Wrote("Dismissed at prompt instantiated at OpenDefaultPopup"));
    // One more frame is needed before the search below, as the prompt's object may still be found
    // in the frame in which it is dismissed.
    Step();
    EXPECT_EQ(Engine::Object::FindFirstObjectOfType<DetailedConsentView>(), nullptr) << "the prompt is gone";
    // Consent is not required here: every template answers Yes, and the map stays empty.
    EXPECT_EQ(DataUsageConsentManager::GetConsent("diWdt4yLB"), UserResponse::Yes);
    EXPECT_TRUE(Service().ConsentMap()->empty());
}

TEST_F(UsercentricsDataUsageConsentServiceTest, RequiredButCollectedConsentFillsTheMapBeforeTheServiceIsInitialized) {
    platform->SetScenario(UC::UsercentricsScenario::California());
    // With an answer already stored, the game's own prompt has no reason to open, and the start
    // can finish without player input.
    Engine::Preferences::SetInt(std::string(DataUsageConsentManager::UserConsentKey), 1);
    std::vector<InitializationResult> statesAtUpdate;
    // Registered before the start so that the first update isn't missed. It records the state the
    // service is in at the moment of the update.
    Service().AddConsentUpdated(
        IDataUsageConsentService::Callback([&] { statesAtUpdate.push_back(Service().State().Value()); }));
    Manager().Initialize();
    ASSERT_TRUE(UntilOutcome());
    EXPECT_EQ(State(), InitializationResult::Initialized);
    // Exactly one update, and it comes while the service is still Initializing. Code that waits
    // for Initialized can therefore rely on a filled map.
    ASSERT_EQ(statesAtUpdate, std::vector<InitializationResult>{InitializationResult::Initializing});
    EXPECT_EQ(Service().ConsentMap(),
              (IDataUsageConsentService::ConsentMapType{{"Jy6PlrM3", true}, {"diWdt4yLB", true}}));
    EXPECT_EQ(DataUsageConsentManager::CurrentArea(), Area::California);
    EXPECT_EQ(Service().USPString(), "1YNN");
    EXPECT_FALSE(platform->LayerOpen());
    const auto calls = platform->CallNames();
    // Consent is required in this scenario but has already been collected, so the layer must not
    // be shown at all; a closed layer alone wouldn't prove that.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ShowFirstLayer"), 0);
}

TEST_F(UsercentricsDataUsageConsentServiceTest, UpdatesReplaceTheMapAndANullTcStringIsLoggedAsNull) {
    platform->SetScenario(UC::UsercentricsScenario::California());
    Engine::Preferences::SetInt(std::string(DataUsageConsentManager::UserConsentKey), 1);
    Manager().Initialize();
    ASSERT_TRUE(UntilOutcome());
    auto fewer = UC::UsercentricsScenario::California();
    // The scenario starts with two services and goes on with one, so the next update lists only
    // what is left.
    fewer.services.pop_back();
    platform->SetScenario(fewer);
    platform->SetServiceConsent("diWdt4yLB", false);
    // If updates were merged into the old map instead of replacing it, the size would stay at 2
    // and this wait would fail.
    ASSERT_TRUE(UntilReal([] { return Service().ConsentMap()->size() == 1; }));
    EXPECT_EQ(Service().ConsentMap(), (IDataUsageConsentService::ConsentMapType{{"diWdt4yLB", false}}));
    EXPECT_EQ(DataUsageConsentManager::GetConsent("Jy6PlrM3"), UserResponse::Unknown) << "removed, not No";
    EXPECT_EQ(DataUsageConsentManager::GetConsent("diWdt4yLB"), UserResponse::No);
    EXPECT_TRUE(ServiceWrote("TC String: null"));
    EXPECT_TRUE(ServiceWrote("USP String: 1YNN"));
    EXPECT_TRUE(ServiceWrote("Controller ID: simulated-controller"));
}

TEST_F(UsercentricsDataUsageConsentServiceTest, AFailedServiceLeavesTheModuleOnTheStoredTcString) {
    // A first launch accepts everything and stores the platform's TC string.
    Start();
    ASSERT_TRUE(UntilOutcome());
    ASSERT_TRUE(UntilReal([] { return !DataUsageConsentManager::StoredTcString().empty(); }));

    // The new platform must be in place before Restart(), because BeforeBoot hands the current one
    // to the service.
    platform = std::make_shared<UC::SimulatedUsercentrics>(UC::UsercentricsScenario::EuropeanEconomicArea());
    platform->SetInitializeOutcome(UC::InitializeOutcome::Error, "Usercentrics: network unavailable");
    Restart();
    capture.Clear();
    // Calls Initialize() directly instead of Start(), which would delete the answer stored by the
    // first launch.
    Manager().Initialize();
    ASSERT_TRUE(UntilOutcome());
    EXPECT_EQ(Service().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(Service().FailureReason(), FailureReason::ThirdParty);
    EXPECT_TRUE(ServiceWrote("Usercentrics: network unavailable"));
    EXPECT_TRUE(Wrote("Service failed to initialize. Continuing with default consent flow..."));
    // This platform never delivered a TC string, so the decoded data can only come from the one
    // stored in the first launch.
    ASSERT_TRUE(DataUsageConsentManager::TcfMap().has_value());
    EXPECT_TRUE(DataUsageConsentManager::TcfMap()->core.vendorConsents.Contains(755));
    EXPECT_FALSE(Service().IsConsentRequiredInThisLocation());
    EXPECT_FALSE(Service().CurrentArea());
}

TEST_F(UsercentricsDataUsageConsentServiceTest, StartRefusalsGiveTheirReasons) {
    struct Case {
        const char* name;
        bool offline;
        bool config;
        bool throws;
        FailureReason reason;
    };
    // Each case breaks one condition and leaves the others intact, so the reason can't come from a
    // different check. The scenario is the same throughout.
    for (const Case& c : {Case{"offline", true, true, false, FailureReason::NoInternet},
                          Case{"no config", false, false, false, FailureReason::InvalidConfig},
                          Case{"throws", false, true, true, FailureReason::ThirdParty}}) {
        SCOPED_TRACE(c.name);
        platform = std::make_shared<UC::SimulatedUsercentrics>(UC::UsercentricsScenario::EuropeanEconomicArea());
        if (c.throws) {
            platform->SetInitializeOutcome(UC::InitializeOutcome::Throw, "bad options");
        }
        offline = c.offline;
        withServiceConfig = c.config;
        Restart();
        if (!c.config) {
            // Turning withServiceConfig off only keeps BeforeBoot from putting the config; this
            // removes one that is still stored under the path.
            Engine::Assets::Remove("Config/UsercentricsDataUsageConsentServiceConfig");
        }
        capture.Clear();
        Service().Initialize();
        // No frame is stepped in between: each refusal is already settled when Initialize()
        // returns, and the thrown error doesn't escape from it.
        EXPECT_EQ(Service().State().Value(), InitializationResult::FailedToInitialize);
        EXPECT_EQ(Service().FailureReason(), c.reason);
        EXPECT_EQ(capture.ContainsPart("Error occurred while initializing Usercentrics"), c.throws);
    }
}

TEST_F(UsercentricsDataUsageConsentServiceTest, AStatusWithoutRulesetMeansConsentNotRequiredAndTheStartGoesOn) {
    withRuleset = false;
    // The ruleset id is written in BeforeBoot, so the changed flag takes effect only through a
    // restart, which puts an empty id into the config.
    Restart();
    Engine::Preferences::SetInt(std::string(DataUsageConsentManager::UserConsentKey), 1);
    platform->SetLayerAnswer(UC::LayerAnswer::AcceptAll);
    Service().Initialize();
    ASSERT_TRUE(UntilServiceOutcome());
    EXPECT_EQ(Service().State().Value(), InitializationResult::Initialized);
    EXPECT_FALSE(Service().IsConsentRequiredInThisLocation());
    // The location is still taken from the status, although no ruleset says whether consent is
    // required there.
    EXPECT_EQ(Service().CountryCode(), "DE");
}

TEST_F(UsercentricsDataUsageConsentServiceTest, TcfDataThatNeverArrivesEndsTheWaitAfterTenSeconds) {
    // An empty delay means the data never comes, so only the service's own time limit can end the
    // wait.
    platform->SetTCFDataDelay(std::nullopt);
    Service().Initialize();
    ASSERT_TRUE(Engine::Tasks::WaitIdle(10s));
    // Stops short of the limit on purpose: after 30 × 0.25 = 7.5 s the service must still be
    // waiting. UntilServiceOutcome() then steps through the remaining time in frames of 1/30 s.
    Frames(30, 0.25); // 7.5 s
    EXPECT_EQ(Service().State().Value(), InitializationResult::Initializing);
    ASSERT_TRUE(UntilServiceOutcome());
    // Running out of time isn't a failure; the service ends up Initialized with an empty TC
    // string.
    EXPECT_EQ(Service().State().Value(), InitializationResult::Initialized);
    EXPECT_TRUE(Service().TCString().empty());
    EXPECT_TRUE(capture.ContainsPart("TCF data did not arrive within 10 seconds"));
}

TEST_F(UsercentricsDataUsageConsentServiceTest, TheSecondLayerShowsItsCloseButtonAndReportsItsClosing) {
    Engine::Preferences::SetInt(std::string(DataUsageConsentManager::UserConsentKey), 1);
    // Keeps the layer open until the test closes it, so that the callback can be shown not to fire
    // early.
    platform->SetLayerAnswer(UC::LayerAnswer::StayOpen);
    Service().Initialize();
    ASSERT_TRUE(UntilServiceOutcome());
    int closed = 0;
    const IDataUsageConsentService::Callback onClosed([&] { ++closed; });
    Service().AddAdvancedConsentFormClosed(onClosed);
    DataUsageConsentManager::ShowAdvancedConsentForm();
    const auto settings = platform->LastBannerSettings();
    // Each optional is checked before the lines below dereference it. The status bar colour
    // expected there is the one from the service's config.
    ASSERT_TRUE(settings && settings->generalStyleSettings && settings->secondLayerStyleSettings);
    EXPECT_TRUE(settings->secondLayerStyleSettings->showCloseButton);
    EXPECT_TRUE(settings->generalStyleSettings->androidWindowFullscreen);
    EXPECT_EQ(settings->generalStyleSettings->androidStatusBarColor, "#102030");
    EXPECT_FALSE(settings->variantName);
    EXPECT_EQ(closed, 0);
    ASSERT_TRUE(platform->CloseOpenLayer(UC::LayerAnswer::Close));
    // Closing is reported in a later frame, so the count is waited for instead of being read right
    // after the call.
    ASSERT_TRUE(UntilReal([&] { return closed == 1; }));
    EXPECT_TRUE(ServiceWrote("Second layer closed."));
}

} // namespace
} // namespace ConsentTesting
