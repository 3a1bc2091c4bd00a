/*
 * Drives the simulated consent platform through start, layers, consent changes and data queries,
 * and checks what its callbacks deliver. Callbacks may arrive on worker threads, so they store
 * what they get in the fixture's Answers under its mutex. A typical test configures the platform,
 * calls Start, triggers an action, calls Settle to let the task system run dry, and then locks the
 * mutex to read the answers. Settle has to come before the lock, since a callback waiting for the
 * mutex would keep the tasks from becoming idle.
 */
#include "Platform/Usercentrics/SimulatedUsercentrics.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Tasks.h"
#include "Support/RuntimeFixture.h"

namespace {

using namespace Platform::Usercentrics;
using namespace std::chrono_literals;

/// What the platform called back with, from whichever thread it used.
struct Answers {
    std::mutex mutex;
    // The optionals stay empty until their callback runs, which lets a test tell silence from an
    // answer.
    std::optional<UsercentricsReadyStatus> status;
    std::optional<std::string> error;
    std::optional<TCFData> tcfData;
    std::optional<UsercentricsConsentUserResponse> layer;
    std::vector<UpdatedConsentEvent> updates;
    std::vector<MediatedConsentEvent> mediations;
    // Written only by the ready callback. False is also the initial value, so it means something
    // only once status is set.
    bool onMainThread = false;
};

// GoogleTest builds a new fixture for each test, so answers starts empty there; tests that loop
// over several cases have to clear it themselves between passes.
class SimulatedUsercentricsTest : public RuntimeFixture {
protected:
    // Sets names, ids and options before Initialize, in the order the call log is later compared
    // with. Returning does not mean the platform is ready: the outcome reaches one of the two
    // callbacks, so call Settle before looking at it. The callbacks capture the fixture, which
    // must outlive them.
    void Start(SimulatedUsercentrics& platform, std::string rulesetId = "ruleset") {
        platform.SetObjectName("Usercentrics");
        platform.SetRulesetId(std::move(rulesetId));
        platform.SetSettingsId("settings");
        platform.SetOptions({});
        platform.Initialize(
            [this](const UsercentricsReadyStatus& status) {
                std::lock_guard lock(answers.mutex);
                answers.status = status;
                answers.onMainThread = Engine::MainThreadDispatcher::IsMainThread();
            },
            [this](const std::string& message) {
                std::lock_guard lock(answers.mutex);
                answers.error = message;
            });
    }

    // Drops the subscription ids, so these listeners cannot be removed one by one; a test that
    // needs to unsubscribe registers its own.
    void Subscribe(SimulatedUsercentrics& platform) {
        platform.SubscribeConsentUpdated([this](const UpdatedConsentEvent& event) {
            std::lock_guard lock(answers.mutex);
            answers.updates.push_back(event);
        });
        platform.SubscribeConsentMediation([this](const MediatedConsentEvent& event) {
            std::lock_guard lock(answers.mutex);
            answers.mediations.push_back(event);
        });
    }

    // Fails if work is still running after 10 seconds. The ASSERT leaves only this function, so
    // the calling test continues after such a failure.
    static void Settle() { ASSERT_TRUE(Engine::Tasks::WaitIdle(10s)); }

    Answers answers;
};

TEST_F(SimulatedUsercentricsTest, ReadyStatusCarriesLocationRulesetAndServicesOnAWorker) {
    SimulatedUsercentrics platform(UsercentricsScenario::EuropeanEconomicArea());
    Start(platform);
    Settle();
    std::lock_guard lock(answers.mutex);
    // Has to be fatal, because the lines below dereference the optional.
    ASSERT_TRUE(answers.status);
    EXPECT_FALSE(answers.onMainThread);
    EXPECT_TRUE(answers.status->shouldCollectConsent);
    ASSERT_TRUE(answers.status->location);
    EXPECT_EQ(answers.status->location->countryCode, "DE");
    ASSERT_TRUE(answers.status->geolocationRuleset);
    EXPECT_TRUE(answers.status->geolocationRuleset->bannerRequiredAtLocation);
    EXPECT_EQ(answers.status->consents.size(), 3u);
    EXPECT_EQ(platform.GetCmpData()->activeVariant, UsercentricsVariant::TCF);
    EXPECT_EQ(platform.ObjectName(), "Usercentrics");
    // The log keeps calls in order, including the GetCmpData made just above. ObjectName, also
    // called above, does not appear in it.
    EXPECT_EQ(platform.CallNames(), (std::vector<std::string>{"SetObjectName", "SetRulesetId", "SetSettingsId",
                                                              "SetOptions", "Initialize", "GetCmpData"}));
}

TEST_F(SimulatedUsercentricsTest, NoRulesetIdGivesAStatusWithoutRuleset) {
    SimulatedUsercentrics platform(UsercentricsScenario::EuropeanEconomicArea());
    // An empty ruleset id is accepted as a start without geolocation rules, not treated as an
    // error.
    Start(platform, "");
    Settle();
    std::lock_guard lock(answers.mutex);
    ASSERT_TRUE(answers.status);
    EXPECT_FALSE(answers.status->geolocationRuleset);
}

// Each outcome runs in its own scope, so the lock is released and the platform destroyed before
// the next one starts.
TEST_F(SimulatedUsercentricsTest, ScriptedStartOutcomes) {
    {
        SimulatedUsercentrics platform;
        platform.SetInitializeOutcome(InitializeOutcome::Error, "network down");
        Start(platform);
        Settle();
        std::lock_guard lock(answers.mutex);
        EXPECT_EQ(answers.error, "network down");
        // A failed start calls the error callback in place of the ready one, never both.
        EXPECT_FALSE(answers.status);
    }
    {
        SimulatedUsercentrics platform;
        platform.SetInitializeOutcome(InitializeOutcome::Throw, "bad options");
        // Here the exception leaves Initialize itself and passes through Start, so there is no
        // callback to wait for.
        EXPECT_THROW(Start(platform), UsercentricsException);
    }
    {
        // Skips Start so that no settings id is set. The missing id is reported through the error
        // callback and not thrown.
        SimulatedUsercentrics platform;
        platform.Initialize([](const UsercentricsReadyStatus&) {},
                            [this](const std::string& message) {
                                std::lock_guard lock(answers.mutex);
                                answers.error = message;
                            });
        Settle();
        std::lock_guard lock(answers.mutex);
        EXPECT_EQ(answers.error, SimulatedUsercentrics::EmptySettingsIdMessage);
    }
}

TEST_F(SimulatedUsercentricsTest, LateAnswersFollowTheDrivenRealClockAndNeverAnswersStaySilent) {
    SimulatedUsercentrics platform;
    platform.SetInitializeDelay(2.0);
    // No delay value means the TCF data request is never answered, in contrast to an answer that
    // is merely late.
    platform.SetTCFDataDelay(std::nullopt);
    Start(platform);
    platform.GetTCFData([this](const TCFData& data) {
        std::lock_guard lock(answers.mutex);
        answers.tcfData = data;
    });
    // The 2.0 second delay must still be running after 60 frames and be over after 130, so the
    // test relies on a frame lasting between roughly 15 and 33 ms.
    Frames(60);
    // A delayed answer that is not yet due does not count as running work; otherwise this wait
    // would time out.
    Settle();
    {
        std::lock_guard lock(answers.mutex);
        EXPECT_FALSE(answers.status);
    }
    Frames(70);
    Settle();
    std::lock_guard lock(answers.mutex);
    EXPECT_TRUE(answers.status);
    EXPECT_FALSE(answers.tcfData);
}

TEST_F(SimulatedUsercentricsTest, AcceptAndDenyAllChangeConsentsAndStringsAndRaiseEvents) {
    struct Case {
        LayerAnswer answer;
        bool status;
        UsercentricsUserInteraction interaction;
    };
    for (const Case& c : {Case{LayerAnswer::AcceptAll, true, UsercentricsUserInteraction::AcceptAll},
                          Case{LayerAnswer::DenyAll, false, UsercentricsUserInteraction::DenyAll}}) {
        Answers fresh;
        // Empties the updates left by the previous pass, as the check below expects exactly one
        // event. The layer response is reset for the same reason: a stale one would satisfy the
        // ASSERT.
        std::swap(answers.updates, fresh.updates);
        answers.layer.reset();
        SimulatedUsercentrics platform(UsercentricsScenario::EuropeanEconomicArea());
        platform.SetLayerAnswer(c.answer);
        Start(platform);
        Subscribe(platform);
        // Called without a Settle after Start, so the layer has to work even if the ready status
        // has not been delivered yet.
        platform.ShowFirstLayer([this](const UsercentricsConsentUserResponse& response) {
            std::lock_guard lock(answers.mutex);
            answers.layer = response;
        });
        Settle();
        std::lock_guard lock(answers.mutex);
        ASSERT_TRUE(answers.layer);
        EXPECT_EQ(answers.layer->userInteraction, c.interaction);
        // One decision raises one event carrying the services together, not one event per service.
        ASSERT_EQ(answers.updates.size(), 1u);
        const auto& event = answers.updates.front();
        EXPECT_EQ(event.consents[0].status, c.status);
        EXPECT_TRUE(event.consents[2].status) << "essential services stay on";
        const auto scenario = UsercentricsScenario::EuropeanEconomicArea();
        // The string has to match the decision: the scenario's accepted one after AcceptAll, its
        // denied one after DenyAll.
        EXPECT_EQ(event.tcString, c.status ? scenario.tcStringAccepted : scenario.tcStringDenied);
        EXPECT_FALSE(event.uspString);
        // The query has to agree with the event, so both the stored state and the notification are
        // covered.
        EXPECT_EQ(platform.GetConsents()[0].status, c.status);
    }
}

TEST_F(SimulatedUsercentricsTest, ADecisionInALayerIsToldBeforeTheLayerReportsItsClosingOnTheSameThread) {
    for (LayerAnswer answer : {LayerAnswer::AcceptAll, LayerAnswer::DenyAll}) {
        SimulatedUsercentrics platform(UsercentricsScenario::EuropeanEconomicArea());
        platform.SetLayerAnswer(answer);
        Start(platform);
        // Lets the start finish first, so that only the layer's own callbacks are recorded below.
        Settle();
        std::mutex mutex;
        std::vector<std::string> heard;
        std::vector<std::thread::id> threads;
        // Records the name and the thread under one lock, keeping both lists in step: entry 0 of
        // each belongs to the same callback.
        const auto hear = [&](const char* what) {
            std::lock_guard lock(mutex);
            heard.emplace_back(what);
            threads.push_back(std::this_thread::get_id());
        };
        platform.SubscribeConsentUpdated([&](const UpdatedConsentEvent&) { hear("updated"); });
        platform.ShowFirstLayer([&](const UsercentricsConsentUserResponse&) { hear("closed"); });
        Settle();
        std::lock_guard lock(mutex);
        EXPECT_EQ(heard, (std::vector<std::string>{"updated", "closed"}));
        ASSERT_EQ(threads.size(), 2u);
        // On one thread the order is fixed by the calls themselves; on two, "updated" before
        // "closed" could be luck. A listener to the closing can thus rely on the update having
        // been told.
        EXPECT_EQ(threads[0], threads[1]);
    }
}

TEST_F(SimulatedUsercentricsTest, LayerLeftOpenClosesWhenThePlayerAnswers) {
    SimulatedUsercentrics platform(UsercentricsScenario::EuropeanEconomicArea());
    // Keeps the response back until CloseOpenLayer supplies an answer, as a player who has not
    // decided yet would.
    platform.SetLayerAnswer(LayerAnswer::StayOpen);
    Start(platform);
    BannerSettings settings;
    settings.secondLayerStyleSettings = SecondLayerStyleSettings{true};
    platform.ShowSecondLayer(settings, [this](const UsercentricsConsentUserResponse& response) {
        std::lock_guard lock(answers.mutex);
        answers.layer = response;
    });
    Settle();
    EXPECT_TRUE(platform.LayerOpen());
    EXPECT_TRUE(platform.LastBannerSettings()->secondLayerStyleSettings->showCloseButton);
    {
        std::lock_guard lock(answers.mutex);
        EXPECT_FALSE(answers.layer);
    }
    EXPECT_TRUE(platform.CloseOpenLayer(LayerAnswer::Close));
    // The first call already closed the layer, so the second finds nothing open and returns false.
    EXPECT_FALSE(platform.CloseOpenLayer(LayerAnswer::Close));
    Settle();
    std::lock_guard lock(answers.mutex);
    ASSERT_TRUE(answers.layer);
    // Closing without a choice is reported as no interaction, neither as accepting nor as denying.
    EXPECT_EQ(answers.layer->userInteraction, UsercentricsUserInteraction::NoInteraction);
}

TEST_F(SimulatedUsercentricsTest, MediationEventCarriesConsentsOnlyWhenMediationIsOn) {
    for (bool mediation : {false, true}) {
        // Both passes share the fixture, so mediations are cleared here and updates at the end of
        // the pass; the size checks of 1 depend on it.
        answers.mediations.clear();
        SimulatedUsercentrics platform(UsercentricsScenario::California());
        UsercentricsOptions options;
        options.consentMediation = mediation;
        platform.SetOptions(options);
        Subscribe(platform);
        // Works without Initialize having been called. The id belongs to the service at index 1,
        // whose status is checked below.
        platform.SetServiceConsent("Jy6PlrM3", false);
        Settle();
        std::lock_guard lock(answers.mutex);
        ASSERT_EQ(answers.mediations.size(), 1u);
        // The mediation event itself arrives in both passes; only the applied consents depend on
        // the option.
        EXPECT_EQ(answers.mediations[0].appliedConsents.has_value(), mediation);
        ASSERT_EQ(answers.updates.size(), 1u);
        EXPECT_EQ(answers.updates[0].uspString, "1YNN");
        EXPECT_FALSE(answers.updates[0].consents[1].status);
        answers.updates.clear();
    }
}

TEST_F(SimulatedUsercentricsTest, UnsubscribedListenersHearNothingAndDataIsNoneBeforeReady) {
    SimulatedUsercentrics platform(UsercentricsScenario::California());
    // Before Initialize the queries return empty results and do not throw.
    EXPECT_FALSE(platform.GetCmpData());
    EXPECT_FALSE(platform.GetUSPData());
    EXPECT_TRUE(platform.GetConsents().empty());
    const auto id = platform.SubscribeConsentUpdated([this](const UpdatedConsentEvent& event) {
        std::lock_guard lock(answers.mutex);
        answers.updates.push_back(event);
    });
    platform.Unsubscribe(id);
    platform.AcceptAll();
    // Gives a wrongly delivered event time to arrive; without this wait the emptiness check could
    // pass too early.
    Settle();
    std::lock_guard lock(answers.mutex);
    EXPECT_TRUE(answers.updates.empty());
}

} // namespace
