// The consent module's start: the default flow with its geo lookup and prompt, the flows with a
// consent service, the stored consent data, and what a restart keeps.

#include "Analytics/Consent/DataUsageConsentManager.h"

#include <set>
#include <string>
#include <vector>

#include "Analytics/Consent/ConsentTestSupport.h"
#include "Engine/Core/Launch.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Runtime/TimeoutManager.h"
#include "Foundation/Storage/Cofferly.h"
#include "UI/Localization/DefaultLocalizeService.h"
#include "UI/Localization/Polyglen.h"

namespace ConsentTesting {
namespace {

// Tests of the whole start. The manager is reached through static calls and keeps its state
// between starts, so tests that need several launches call Restart between them.
class DataUsageConsentManagerTest : public ConsentFixture {
protected:
    /// Steps until the geo lookup has ended, either way.
    bool UntilLookupEnded() {
        // Searches everything captured so far. A line from an earlier start satisfies it too, so
        // clear the capture first when only the current lookup should count.
        return Until([this] {
            return capture.ContainsPart("Request Finished (") || capture.ContainsPart("GDPR fetching failed");
        });
    }

    static void AnswerBeforehand(UserResponse response) { DataUsageConsentManager::SetUserConsent(response); }

    /// What the store keeps, read as a fresh reader would.
    static std::shared_ptr<Cofferly> OpenStore() {
        // Opens the store under the manager's own StoreId, so expectations see what was really
        // written and not what the manager holds in memory.
        return Cofferly::PlayerPrefs(std::string(DataUsageConsentManager::StoreId), nullptr, false);
    }

    // The manager keeps the raw pointer it is given. As a member this service lives until after
    // TearDown; a service local to a test needs a Restart before it goes out of scope.
    FakeConsentService service;
};

TEST_F(DataUsageConsentManagerTest, WithoutAServiceThePlayerIsAskedAndTheAnswerKept) {
    struct Case {
        bool accept;
        UserResponse stored;
    };
    for (const Case c : {Case{true, UserResponse::Yes}, Case{false, UserResponse::No}}) {
        SCOPED_TRACE(c.accept);
        Restart();
        // The answer survives a restart, so the Yes of the first case has to be removed or the
        // second case would not be asked.
        Engine::Preferences::DeleteKey(DataUsageConsentManager::UserConsentKey);
        Manager().Initialize();
        EXPECT_EQ(State(), InitializationResult::Initializing);
        ConsentAnswerPrompt* prompt = UntilPrompt();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(State(), InitializationResult::Initializing) << "the start waits for the answer";
        // The click alone completes the start: the outcome and the stored answer are checked below
        // without a frame in between.
        ASSERT_TRUE((c.accept ? prompt->AcceptButton() : prompt->DeclineButton())->Click());

        EXPECT_EQ(State(), InitializationResult::Initialized);
        EXPECT_EQ(DataUsageConsentManager::UserConsent(), c.stored);
        // The key is spelled out here on purpose of the check: players' answers are stored under
        // this name and as these numbers, so changing the constant or the enum values would lose
        // or alter them.
        EXPECT_EQ(Engine::Preferences::GetInt("userConsent"), static_cast<int>(c.stored));
        EXPECT_TRUE(Wrote("Dismissed at prompt instantiated at OpenDefaultPopup"));
        // The prompt object is looked for only after a frame has passed, unlike the outcome, which
        // is there at once.
        Step();
        EXPECT_EQ(Engine::Object::FindFirstObjectOfType<ConsentAnswerPrompt>(), nullptr) << "the prompt is gone";

        // The next launch does not ask again.
        Restart();
        capture.Clear();
        Manager().Initialize();
        EXPECT_EQ(State(), InitializationResult::Initialized);
        EXPECT_TRUE(Wrote("User Response: " + Utilities::EnumName(c.stored)));
        EXPECT_TRUE(
            Wrote("UserConsent is already given: " + Utilities::EnumName(c.stored) + ". Finishing initialization..."));
        // Two frames give a wrongly opened prompt the time to appear before its absence is
        // checked.
        Step();
        Step();
        EXPECT_EQ(Engine::Object::FindFirstObjectOfType<ConsentAnswerPrompt>(), nullptr);
    }
}

TEST_F(DataUsageConsentManagerTest, TheDefaultFlowWritesItsSteps) {
    Manager().Initialize();
    ASSERT_NE(UntilPrompt(), nullptr);
    auto lines = Lines();
    // The lookup's own lines may already follow.
    lines.resize(std::min<std::size_t>(lines.size(), 10));
    // The order shows that the prompt does not wait for the lookup: the request is sent first,
    // then the popup opens while the answer is still outstanding.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Initializing...",
                         "User Response: Unknown",
                         "No service registered. Continuing with default consent flow...",
                         "Default Consent Flow started",
                         "Current Area is not determined yet. Fetching GDPR status...",
                         "Checking connection...",
                         "Connected to network!",
                         "Request geolocation check for EEA",
                         "ATT is not required. Opening Default Popup...",
                         "Opening Default Popup...",
                     }));
}

TEST_F(DataUsageConsentManagerTest, TheLookupDecidesTheAreaWithoutAService) {
    struct Case {
        std::string method;
        std::string body;
        Area area;
        std::string line;
    };
    // For Google the area is the EEA only if the flag is there and true, so an empty object means
    // Safe and is no failure. For Unity the identifier decides: gdpr is the EEA, ccpa in either
    // case is California, and an empty one is Safe.
    const std::vector<Case> cases = {
        {"Google", R"({"is_request_in_eea_or_unknown":true})", Area::EuropeEconomicArea, "Current Area is EEA"},
        {"Google", R"({})", Area::Safe, "Current Area is Safe"},
        {"Unity", R"({"identifier":"gdpr","country":"DE","region":"BE","ageGateLimit":16})", Area::EuropeEconomicArea,
         "Current Area is EEA"},
        {"Unity", R"({"identifier":"CCPA","country":"US","region":"CA","ageGateLimit":13})", Area::California,
         "Current Area is California"},
        {"Unity", R"({"identifier":"","country":"TR"})", Area::Safe, "Current Area is Safe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method + " " + c.body);
        // This sets the fixture's own method, not the one in Case. It has to come before Restart,
        // because the relaunch is what takes up the new configuration.
        method = c.method;
        Restart();
        if (c.method == "Unity") {
            SetUnityAnswer(c.body);
        } else {
            SetGoogleAnswer(c.body);
        }
        // With an answer already stored no prompt is needed, so the loop can look at the lookup
        // alone.
        AnswerBeforehand(UserResponse::Yes);
        // Without this, the end of the previous case's lookup would satisfy UntilLookupEnded
        // before the current one had answered.
        capture.Clear();
        Manager().Initialize();
        // An answer known beforehand finishes the start while the lookup still runs.
        EXPECT_EQ(State(), InitializationResult::Initialized);
        ASSERT_TRUE(UntilLookupEnded());
        EXPECT_TRUE(Wrote("Request Finished (" + c.body + ")"));
        EXPECT_TRUE(Wrote(c.line));
        EXPECT_EQ(DataUsageConsentManager::CurrentArea(), c.area);
        EXPECT_FALSE(DataUsageConsentManager::GeoLocationFetchingFailed());
        // The area is stored as its number. A key that was not written would read as -1.
        EXPECT_EQ(OpenStore()->Get<std::int32_t>("GeoArea", -1), static_cast<std::int32_t>(c.area));
    }
}

TEST_F(DataUsageConsentManagerTest, AFailedLookupIsReportedAndFailsAStartThatEndsAfterIt) {
    struct Case {
        std::string body;
        std::string reasonStart;
    };
    // The first body cannot be parsed at all. The second is valid JSON, but its flag is a string
    // where a bool is needed, which fails instead of counting as false or absent. Only the start
    // of the line is compared, because the library's message goes on with details.
    const std::vector<Case> cases = {
        {"not json", "GDPR fetching failed. Reason: [json.exception.parse_error"},
        {R"({"is_request_in_eea_or_unknown":"yes"})", "GDPR fetching failed. Reason: [json.exception.type_error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        Restart();
        SetGoogleAnswer(c.body);
        // No answer is given beforehand, so the start is still open when the lookup fails. That
        // order decides the outcome: a start that ended earlier, as in the test above, would
        // already be Initialized.
        Manager().Initialize();
        ConsentAnswerPrompt* prompt = UntilPrompt();
        ASSERT_NE(prompt, nullptr);
        ASSERT_TRUE(UntilLookupEnded());
        const auto lines = Lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.starts_with(c.reasonStart); }));
        EXPECT_TRUE(DataUsageConsentManager::GeoLocationFetchingFailed());
        // The failure does not end the start by itself; it is the player's answer that ends it,
        // and the outcome then reports the failed lookup.
        prompt->AcceptButton()->Click();
        EXPECT_EQ(State(), InitializationResult::FailedToInitialize);
        EXPECT_EQ(Manager().FailureReason(), FailureReason::Unknown);
        EXPECT_EQ(DataUsageConsentManager::UserConsent(), UserResponse::Yes) << "the decision itself is complete";
        // The Yes was stored even though the start failed, so it must go before the next case can
        // prompt again.
        Engine::Preferences::DeleteKey(DataUsageConsentManager::UserConsentKey);
        Engine::Preferences::Save();
    }
}

TEST_F(DataUsageConsentManagerTest, ARequestErrorNamesTheMethod) {
    // The port is closed before the start, so the request itself fails and there is no body to
    // read.
    server.Stop();
    AnswerBeforehand(UserResponse::Yes);
    Manager().Initialize();
    ASSERT_TRUE(UntilLookupEnded());
    const auto lines = Lines();
    // The text in the middle comes from the web layer and may differ by platform, so only the
    // start and the trailing method name are fixed.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("GDPR fetching failed. Reason: Request error - ") && line.ends_with(" with Google");
    }));
    EXPECT_TRUE(DataUsageConsentManager::GeoLocationFetchingFailed());
}

TEST_F(DataUsageConsentManagerTest, TheLookupGivesUpAfterSevenSecondsAndIgnoresALateAnswer) {
    // The server receives the request but keeps its answer back until the gate is opened below.
    HoldAnswers();
    // This answer would move the area away from the EEA, so a late answer that was wrongly used
    // would show in CurrentArea.
    SetGoogleAnswer(R"({"is_request_in_eea_or_unknown":false})");
    Manager().Initialize();
    ASSERT_NE(UntilPrompt(), nullptr);
    const auto* context = TimeoutManager::Instance()->FindContext("DataUsageConsentManager");
    ASSERT_NE(context, nullptr);
    // One listener means that the time limit of this one lookup is pending under the module's
    // name.
    EXPECT_EQ(context->ListenerCount(), 1u);

    // The two steps enclose the limit: after six seconds the lookup is still open, and one more
    // second reaches seven and ends it.
    Step(6.0);
    EXPECT_FALSE(capture.ContainsPart("GDPR fetching failed"));
    Step(1.0);
    EXPECT_TRUE(Wrote("GDPR fetching failed. Reason: request time out"));
    EXPECT_TRUE(DataUsageConsentManager::GeoLocationFetchingFailed());

    server.Gate().Open();
    // The answer has to be served for real, otherwise the checks below would pass just because
    // nothing arrived.
    ASSERT_TRUE(Testing::StepUntil([this] { return server.RequestCount() == 1; }));
    // Waits for the background work, then runs a few frames, so that a late answer has every
    // chance to be delivered before its absence in the log is checked.
    ASSERT_TRUE(Engine::Tasks::WaitIdle(std::chrono::seconds(10)));
    Frames(5);
    EXPECT_FALSE(capture.ContainsPart("Request Finished"));
    EXPECT_TRUE(DataUsageConsentManager::GeoLocationFetchingFailed());
    EXPECT_EQ(DataUsageConsentManager::CurrentArea(), Area::EuropeEconomicArea) << "no area was ever found";

    // The start was still waiting for the player, so it ends after the timeout and takes over the
    // failure.
    Engine::Object::FindFirstObjectOfType<ConsentAnswerPrompt>()->AcceptButton()->Click();
    EXPECT_EQ(State(), InitializationResult::FailedToInitialize);
}

TEST_F(DataUsageConsentManagerTest, OfflineTheLookupFailsAtOnceAndTheLastFoundAreaStays) {
    // A first launch finds California.
    method = "Unity";
    Restart();
    SetUnityAnswer(R"({"identifier":"CCPA"})");
    AnswerBeforehand(UserResponse::Yes);
    Manager().Initialize();
    // The lookup has to end before the relaunches, because only a finished one leaves California
    // in the store.
    ASSERT_TRUE(UntilLookupEnded());
    ASSERT_EQ(DataUsageConsentManager::CurrentArea(), Area::California);

    struct Case {
        bool areaStored;
        Area area;
    };
    offline = true;
    // The first case finds the stored California again. The second empties the store, and with
    // nothing to fall back on the area reads as the EEA.
    for (const Case c : {Case{true, Area::California}, Case{false, Area::EuropeEconomicArea}}) {
        SCOPED_TRACE(c.areaStored);
        Restart();
        if (!c.areaStored) {
            // The player's answer is kept under its own preference key and not in this store, so
            // clearing it removes the area but does not bring the prompt back.
            auto store = OpenStore();
            store->storedValues.clear();
            store->Save();
        }
        // A service without an area that could not start offline.
        FakeConsentService failing;
        failing.outcome = InitializationResult::FailedToInitialize;
        DataUsageConsentManager::RegisterService(&failing);
        capture.Clear();
        // The counter also includes the request of the first launch, so it is compared with its
        // value before this start.
        const auto sent = Engine::WebRequest::SentCount();
        Manager().Initialize();
        EXPECT_EQ(State(), InitializationResult::FailedToInitialize);
        EXPECT_EQ(Manager().FailureReason(), FailureReason::Unknown);
        // Exactly one line is expected: the failed service leads into the default flow, and its
        // lookup must not be tried or reported twice.
        EXPECT_EQ(Count("GDPR fetching failed. Reason: No internet"), 1u);
        EXPECT_EQ(Engine::WebRequest::SentCount(), sent);
        EXPECT_TRUE(DataUsageConsentManager::GeoLocationFetchingFailed());
        EXPECT_EQ(DataUsageConsentManager::CurrentArea(), c.area);
        // Ends the launch while the local service still exists, since the manager holds only a
        // pointer to it.
        Restart();
    }
}

TEST_F(DataUsageConsentManagerTest, AServiceThatKnowsTheAreaNeedsNoLookup) {
    // Being offline makes the test strict: any attempt at a lookup would fail and turn the outcome
    // into FailedToInitialize.
    offline = true;
    Restart();
    // The service reports an area but requires no consent of its own, so the player's answer is
    // still open and the default prompt has to ask for it.
    service.area = Area::Safe;
    DataUsageConsentManager::RegisterService(&service);
    Manager().Initialize();
    ConsentAnswerPrompt* prompt = UntilPrompt();
    ASSERT_NE(prompt, nullptr);
    prompt->AcceptButton()->Click();
    EXPECT_EQ(State(), InitializationResult::Initialized);
    EXPECT_FALSE(capture.ContainsPart("Fetching GDPR status"));
    EXPECT_FALSE(capture.ContainsPart("Checking connection"));
    EXPECT_EQ(Engine::WebRequest::SentCount(), 0u);
    EXPECT_EQ(DataUsageConsentManager::CurrentArea(), Area::Safe);
    EXPECT_TRUE(Wrote("Consent not required from CMP and UserConsent is unknown. Starting Default Consent Flow..."));
}

TEST_F(DataUsageConsentManagerTest, AStartedServiceWithAKnownAnswerFinishesAtOnce) {
    AnswerBeforehand(UserResponse::No);
    service.area = Area::EuropeEconomicArea;
    DataUsageConsentManager::RegisterService(&service);
    Manager().Initialize();
    EXPECT_EQ(State(), InitializationResult::Initialized);
    // One call and one listener: a second subscription would handle each consent update twice.
    EXPECT_EQ(service.initializeCalls, 1);
    EXPECT_EQ(service.ConsentListeners(), 1u);
    EXPECT_TRUE(Wrote("Initializing Service: FakeConsentService"));
    EXPECT_TRUE(Wrote("Consent required from CMP: False"));
    EXPECT_TRUE(Wrote("Consent collected from CMP: False"));
    EXPECT_TRUE(Wrote("UserConsent is already given: No. Finishing initialization..."));
    EXPECT_EQ(DataUsageConsentManager::UserConsent(), UserResponse::No);
}

// Essential services are left out first, then a single accepted one among the rest gives Yes. With
// a and b refused and cmp essential, only a and b count and the result is No. If nothing is left
// to choose, as with an empty map, the result is Yes.
TEST_F(DataUsageConsentManagerTest, ClosingTheFirstLayerFormRecordsWhetherAnythingWasAccepted) {
    struct Case {
        FakeConsentService::ConsentMapType map;
        std::set<std::string> essential;
        UserResponse stored;
    };
    // The platform keeps its essential services ("cmp") consented whatever the player chooses.
    const std::vector<Case> cases = {
        {{{"a", false}, {"b", false}}, {}, UserResponse::No},
        {{{"a", true}, {"b", false}}, {}, UserResponse::Yes},
        {{}, {}, UserResponse::Yes},
        {{{"a", false}, {"b", false}, {"cmp", true}}, {"cmp"}, UserResponse::No},
        {{{"a", false}, {"b", true}, {"cmp", true}}, {"cmp"}, UserResponse::Yes},
        {{{"a", false}, {"cmp", true}, {"ucs", true}}, {"cmp", "ucs"}, UserResponse::No},
        // Only essential services: the form offered no choice.
        {{{"cmp", true}}, {"cmp"}, UserResponse::Yes},
        // An essential id the map does not hold changes nothing.
        {{{"a", false}}, {"gone"}, UserResponse::No},
        // Without the essential flag the same map reads as a choice for "cmp".
        {{{"a", false}, {"b", false}, {"cmp", true}}, {}, UserResponse::Yes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.map) + " essential " + testing::PrintToString(c.essential));
        Restart();
        // An answer given earlier takes precedence over the form, so one left from the previous
        // case would hide the result of this one.
        Engine::Preferences::DeleteKey(DataUsageConsentManager::UserConsentKey);
        FakeConsentService cmp;
        // This makes the manager show the service's first layer form, and the start then waits
        // until that form is closed.
        cmp.shouldCollect = true;
        cmp.consentRequired = true;
        cmp.area = Area::EuropeEconomicArea;
        cmp.essential = c.essential;
        DataUsageConsentManager::RegisterService(&cmp);
        Manager().Initialize();
        EXPECT_EQ(cmp.basicFormsShown, 1);
        EXPECT_EQ(State(), InitializationResult::Initializing);
        // The choices have to arrive before the form closes, because closing is the moment at
        // which the map is turned into Yes or No.
        cmp.UpdateConsent(c.map, "");
        cmp.CloseBasicForm();
        EXPECT_EQ(State(), InitializationResult::Initialized);
        EXPECT_EQ(DataUsageConsentManager::UserConsent(), c.stored);
        // The manager has let go of the form's event, so closing the form again later cannot
        // change the answer.
        EXPECT_EQ(cmp.BasicFormListeners(), 0u);
        EXPECT_TRUE(Wrote("ATT is not required. Finishing initialization..."));
        // The service is local to this pass, so the launch that points to it has to end first.
        Restart();
    }
}

TEST_F(DataUsageConsentManagerTest, AnAnswerGivenBeforeTheFormStays) {
    AnswerBeforehand(UserResponse::Yes);
    service.shouldCollect = true;
    service.consentRequired = true;
    DataUsageConsentManager::RegisterService(&service);
    Manager().Initialize();
    // Taken alone this map would record No, as in the test above, so a remaining Yes proves that
    // the earlier answer was not overwritten.
    service.UpdateConsent({{"a", false}}, "");
    service.CloseBasicForm();
    EXPECT_EQ(State(), InitializationResult::Initialized);
    EXPECT_EQ(DataUsageConsentManager::UserConsent(), UserResponse::Yes);
    EXPECT_TRUE(Wrote("Before CMP, UserConsent is already given: Yes. Finishing initialization..."));
    // The two levels are independent: the player's overall answer stays Yes while this vendor
    // keeps its own refusal.
    EXPECT_EQ(DataUsageConsentManager::GetConsent("a"), UserResponse::No);
}

TEST_F(DataUsageConsentManagerTest, ConsentUpdatesAreStoredBeforeSubscribersHear) {
    AnswerBeforehand(UserResponse::Yes);
    service.consentRequired = true;
    service.area = Area::EuropeEconomicArea;
    DataUsageConsentManager::RegisterService(&service);
    Manager().Initialize();
    std::vector<std::string> seen;
    // Reads the stored string from inside the notification. Had the event been raised before
    // storing, the first entry in seen would be the old string and not tc.
    DataUsageConsentManager::ConsentUpdated().Subscribe([&] {
        seen.push_back(DataUsageConsentManager::StoredTcString());
        throw std::runtime_error("a subscriber that fails");
    });
    // Subscribed after the one that throws, so it is reached only if the exception is caught for
    // each subscriber separately.
    DataUsageConsentManager::ConsentUpdated().Subscribe([&] { seen.push_back("second"); });
    const std::string tc = TcString({755}, {}, {1}, {});
    service.UpdateConsent({{"firebase", true}, {"adjust", false}}, tc);

    EXPECT_EQ(seen, (std::vector<std::string>{tc, "second"}));
    // A new reader shows that the data was written out and not just held by the manager.
    const auto store = OpenStore();
    EXPECT_EQ(store->Get<std::string>("TcString"), tc);
    EXPECT_EQ((store->Get<std::map<std::string, bool>>("ConsentMap")),
              (std::map<std::string, bool>{{"firebase", true}, {"adjust", false}}));
    EXPECT_TRUE(DataUsageConsentManager::TcfMap().has_value());
    EXPECT_TRUE(Wrote("Consent updated. TCString: " + tc));
    EXPECT_TRUE(Wrote("A ConsentUpdated subscriber failed."));
}

TEST_F(DataUsageConsentManagerTest, TheUpdateLineAndTheTcfDumpAreDebugLines) {
    // With debug lines switched off the consent string must still be decoded: only the output
    // depends on the level, not the work.
    Logging::LogManager::GlobalLevel(Logging::LogLevel::Info);
    AnswerBeforehand(UserResponse::Yes);
    service.area = Area::Safe;
    DataUsageConsentManager::RegisterService(&service);
    Manager().Initialize();
    service.UpdateConsent({}, TcString({755}, {}, {1}, {}));
    EXPECT_TRUE(DataUsageConsentManager::TcfMap().has_value());
    EXPECT_FALSE(capture.ContainsPart("Consent updated"));
    EXPECT_FALSE(capture.ContainsPart("\"VendorConsents\""));
    EXPECT_TRUE(Wrote("User Response: Yes")) << "info lines are written";

    Logging::LogManager::GlobalLevel(Logging::LogLevel::Debug);
    // The same data is sent again, and only the level differs, so the lines that appear now are
    // due to the level alone.
    service.UpdateConsent({}, TcString({755}, {}, {1}, {}));
    EXPECT_TRUE(capture.ContainsPart("Consent updated. TCString: "));
    EXPECT_TRUE(capture.ContainsPart("\"VendorConsents\""));
}

TEST_F(DataUsageConsentManagerTest, ARestartKeepsTheAnswersAndAFailedServiceRebuildsTheTcfMap) {
    const std::string tc = TcString({755}, {}, {1, 2}, {});
    service.consentRequired = true;
    service.area = Area::EuropeEconomicArea;
    AnswerBeforehand(UserResponse::Yes);
    DataUsageConsentManager::RegisterService(&service);
    Manager().Initialize();
    service.UpdateConsent({{"firebase", true}}, tc);
    // Keeps a copy of the decoded model from the first launch to compare with the one rebuilt
    // after the restart.
    const auto model = DataUsageConsentManager::TcfMap();
    ASSERT_TRUE(model.has_value());

    Restart();
    FakeConsentService failing;
    failing.outcome = InitializationResult::FailedToInitialize;
    DataUsageConsentManager::RegisterService(&failing);
    // The decoded model exists only in memory, so it is gone after a restart, whereas the string
    // it came from is still stored.
    EXPECT_FALSE(DataUsageConsentManager::TcfMap().has_value());
    Manager().Initialize();
    EXPECT_TRUE(Wrote("Service failed to initialize. Continuing with default consent flow..."));
    // The failing service delivered no update, so an equal model can only come from decoding the
    // stored string again.
    EXPECT_EQ(DataUsageConsentManager::TcfMap(), model);
    EXPECT_EQ(DataUsageConsentManager::UserConsent(), UserResponse::Yes);
    EXPECT_EQ(DataUsageConsentManager::StoredConsentMap(), (std::map<std::string, bool>{{"firebase", true}}));
    EXPECT_EQ(DataUsageConsentManager::StoredTcString(), tc);
    // The failed service gave no area, so the default flow started a lookup; it is allowed to end
    // before the launch is torn down.
    ASSERT_TRUE(UntilLookupEnded());
    Restart();
}

TEST_F(DataUsageConsentManagerTest, APromptThatCannotAppearFinishesTheStart) {
    struct Case {
        std::string path;
        std::string line;
    };
    // Three ways to have no prompt: no path at all, a path that names no template, and a template
    // that is created but carries no prompt view.
    const std::vector<Case> cases = {
        {"", "The default popup cannot be opened: no prompt template is configured. Finishing initialization..."},
        {"Consent/Missing", "The default popup cannot be opened: the prompt template Consent/Missing could not be "
                            "created. Finishing initialization..."},
        {"Consent/PlainObject", "The default popup cannot be opened: the prompt template Consent/PlainObject has no "
                                "ConsentPromptViewBase. Finishing initialization..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Set before Restart, which is when the new launch takes up the configured path.
        popupPath = c.path;
        Restart();
        // A template whose setup does nothing, so the created object has no prompt view.
        Engine::Prototypes::Register("Consent/PlainObject", [](Engine::Object&) {});
        Manager().Initialize();
        ASSERT_TRUE(UntilOutcome());
        EXPECT_TRUE(Wrote(c.line));
        // Finishing without a prompt must not invent an answer; while it stays Unknown, a later
        // launch can still ask.
        EXPECT_EQ(DataUsageConsentManager::UserConsent(), UserResponse::Unknown);
        Step();
        // This matters for the plain object, which was created before its missing view was noticed
        // and has to be removed again. The frame above leaves time for that.
        EXPECT_EQ(Engine::Object::Find("PlainObject"), nullptr) << "nothing is left behind";
        // The start finished without waiting for the lookup, so its end is awaited here before the
        // next pass restarts.
        ASSERT_TRUE(UntilLookupEnded());
    }
}

TEST_F(DataUsageConsentManagerTest, ItWaitsForThePrivacyModuleWhateverItsOutcome) {
    // Keeps the fixture from starting the privacy module, which would otherwise be done before the
    // consent module begins to wait.
    startPrivacyPolicy = false;
    for (const bool privacyEnabled : {true, false}) {
        SCOPED_TRACE(privacyEnabled);
        Restart();
        // Put after the restart and before either module is initialized, so the privacy module
        // reads this value. When disabled it still ends its start, and that is enough to release
        // the waiting module.
        Engine::Assets::Put("Config/PrivacyPolicyConfig", {{"Mode", "OpenWebpage"}, {"Enabled", privacyEnabled}});
        AnswerBeforehand(UserResponse::Yes);
        // Both passes expect the same lines, so those of the first would otherwise count for the
        // second and break the check that no response was written yet.
        capture.Clear();
        Manager().Initialize();
        EXPECT_EQ(State(), InitializationResult::Initializing);
        EXPECT_TRUE(Wrote("PrivacyPolicy is required for DataUsageConsentManager. Will continue after PrivacyPolicy "
                          "initialization"));
        EXPECT_FALSE(Wrote("User Response: Yes"));
        Frames(3);
        EXPECT_EQ(State(), InitializationResult::Initializing) << "the module does not start the privacy module";

        // The end of the privacy module's start continues the waiting one directly: the outcome is
        // there without another frame.
        PrivacyPolicyPopup::PrivacyPolicy::Instance().Initialize();
        EXPECT_EQ(State(), InitializationResult::Initialized);
        EXPECT_TRUE(Wrote("User Response: Yes"));
        ASSERT_TRUE(UntilLookupEnded());
    }
}

/// A configuration that asks the module to start by itself.
class ConsentAutoStartTest : public DataUsageConsentManagerTest {
protected:
    // Takes the configuration of the base fixture and changes this one field, so the launch
    // differs from the other tests only in who starts the module.
    nlohmann::json Config() const override {
        auto config = DataUsageConsentManagerTest::Config();
        config["AutoInitialize"] = true;
        return config;
    }
};

// There is no call to Initialize here; the state and the prompt can only come from the launch
// entry. The entry is listed in any case, while starting the module depends on AutoInitialize.
TEST_F(ConsentAutoStartTest, ItsLaunchEntryRunsAfterTheFirstSceneAndStartsItWhenAsked) {
    const auto after = Engine::Launch::Names(Engine::LaunchPhase::AfterSceneLoad);
    EXPECT_NE(std::find(after.begin(), after.end(), "DataUsageConsentManager"), after.end());
    EXPECT_TRUE(Engine::Launch::HasRun("DataUsageConsentManager"));
    EXPECT_TRUE(Wrote("Auto Initializing"));
    EXPECT_NE(State(), InitializationResult::NotInitialized);
    ASSERT_NE(UntilPrompt(), nullptr);
}

TEST_F(DataUsageConsentManagerTest, ASecondServiceIsIgnored) {
    FakeConsentService second;
    DataUsageConsentManager::RegisterService(&service);
    DataUsageConsentManager::RegisterService(&second);
    // Both services have the same name, so the log cannot tell them apart and only the pointer
    // shows that the first one was kept.
    EXPECT_EQ(DataUsageConsentManager::Service(), &service);
    // The line is written before the second service is turned away, hence two.
    EXPECT_EQ(Count("Registering Service: FakeConsentService"), 2u);
}

/// A launch whose localization module has its service but was not started.
class ConsentLocalizationTest : public DataUsageConsentManagerTest {
protected:
    // Removed before the boot, because this entry would inject the default service and get the
    // localization going on its own.
    void BeforeBoot() override { Engine::Launch::Unregister(Localization::Polyglen::LaunchEntryName); }
    void TearDown() override {
        // The entries outlive a single test, so the removed one is registered again with its
        // original phase and action; otherwise later tests in the same process would boot without
        // localization.
        DataUsageConsentManagerTest::TearDown();
        Engine::Launch::Register(Engine::LaunchPhase::BeforeSceneLoad,
                                 std::string(Localization::Polyglen::LaunchEntryName),
                                 [] { Localization::DefaultLocalizeService::InjectDefault(); });
    }
};

TEST_F(ConsentLocalizationTest, ItsStartStartsTheLocalization) {
    auto* localization = Localization::Polyglen::Instance();
    ASSERT_NE(localization, nullptr);
    // Having a service is not enough to be ready, as the next check shows, so the readiness at the
    // end must come from the consent module's start.
    localization->MainService(std::make_shared<Localization::DefaultLocalizeService>());
    ASSERT_FALSE(Localization::Polyglen::IsReady());
    AnswerBeforehand(UserResponse::Yes);
    Manager().Initialize();
    EXPECT_TRUE(Localization::Polyglen::IsReady());
    EXPECT_EQ(localization->State().Value(), InitializationResult::Initialized);
}

} // namespace
} // namespace ConsentTesting
