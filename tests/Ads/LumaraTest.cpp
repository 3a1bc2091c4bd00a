/*
 * Checks how the ad module takes a mediation service, starts it and reports the outcome, along
 * with its debug entries and how ad events drop a subscriber. A service comes in through
 * registration, Initialize starts it once the prerequisites have reported, and the service's
 * result becomes the module's state. The module and its services are reached through static
 * functions and shared instances, so what one run sets up would carry over into the next. Tests
 * that loop over cases therefore call TearDown and SetUp before each one.
 */
#include "Ads/Lumara.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Ads/AdsTestSupport.h"
#include "Ads/Simulated/DummyMediationService.h"
#include "Ads/Support/ScriptedMediationService.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Launch.h"
#include "Foundation/Modules/DebugPanel.h"
#include "Foundation/Modules/InitializationResult.h"
#include "Purchases/Inventory/Tuckery.h"

namespace LongshotTests::Ads {
namespace {

using QuillmereGames::FailureReason;
using QuillmereGames::InitializationResult;
using QuillmereGames::LumaraModule::AdDTO;
using QuillmereGames::LumaraModule::Lumara;
using QuillmereGames::LumaraModule::Services::Dummy::DummyMediationService;

class LumaraTest : public AdsFixture {
protected:
    std::vector<std::string> LumaraLines() const { return LinesOf("Lumara"); }

    /// The module's start waits for remote configuration and the inventory: both report first.
    void FinishPrerequisites() {
        UseStorePhrase();
        zephyrine->Finish(InitializationResult::Initialized);
        QuillmereGames::TuckeryModule::Tuckery::Instance().Initialize();
    }
};

TEST_F(LumaraTest, TheFirstRegisteredServiceStaysAndEveryRegistrationNamesIt) {
    struct Case {
        const char* name;
        bool dummyFirst;
        const char* kept;
    };
    for (const Case c : {Case{"the simulated service first", true, "DummyMediationService"},
                         Case{"the simulated service second", false, "ScriptedMediationService"}}) {
        // Registration keeps the first service it gets, so without this reset the second case
        // would still find the service of the first.
        TearDown();
        SetUp();
        log.Clear();
        Lumara::MediationService* dummy = &DummyMediationService::Instance();
        Lumara::MediationService* scripted = &ScriptedMediationService::Instance();
        Lumara::RegisterService(c.dummyFirst ? dummy : scripted);
        Lumara::RegisterService(c.dummyFirst ? scripted : dummy);
        EXPECT_EQ(Lumara::Service(), c.dummyFirst ? dummy : scripted) << c.name;
        // Both calls log the same name because the line names the service that is kept, not the
        // one handed in. With the simulated service first, registering the scripted one still logs
        // DummyMediationService.
        const std::string line = "Log: " + Line(std::string("Registering Service: ") + c.kept);
        EXPECT_EQ(LumaraLines(), (std::vector<std::string>{line, line})) << c.name;
    }
}

TEST_F(LumaraTest, TheSimulatedServiceRegistersOnlyThroughItsExplicitLaunchEntry) {
    // The fixture's boot ran the launch entries.
    EXPECT_FALSE(Engine::Launch::IsRegistered("DummyMediationService"));
    EXPECT_EQ(Lumara::Service(), nullptr) << "linking the service registers nothing";
    // Two steps are needed: the entry is declared, then the phase before scene load is run. After
    // that the module holds the service.
    DummyMediationService::DeclareLaunchEntry();
    Engine::Launch::Run(QuillmereGames::ModuleLaunch::BeforeSceneLoad);
    EXPECT_EQ(Lumara::Service(), &DummyMediationService::Instance());
}

TEST_F(LumaraTest, WithoutAServiceTheStartFailsWithNoServiceAndItsError) {
    // FinishPrerequisites is not called here, yet the state has already failed when Initialize
    // returns: a missing service is reported without waiting for them.
    Lumara::Instance().Initialize();
    EXPECT_EQ(Lumara::Instance().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(Lumara::Instance().FailureReason(), FailureReason::NoService);
    const auto lines = LumaraLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(),
              "Error: " + Line("There isn't any lumara service registered. Please import a lumara service"));
}

TEST_F(LumaraTest, TheModuleReportsTheServicesOutcome) {
    for (const auto outcome : {InitializationResult::Initialized, InitializationResult::FailedToInitialize}) {
        TearDown();
        SetUp();
        log.Clear();
        auto& service = ScriptedMediationService::Instance();
        // Clearing the preset outcome keeps the start open until Finish is called. That leaves a
        // point at which the service has been started once and the module still reads
        // Initializing.
        service.start.reset();
        ScriptedMediationService::RunLaunchEntry();
        FinishPrerequisites();
        Lumara::Instance().Initialize();
        EXPECT_EQ(service.starts, 1);
        EXPECT_EQ(Lumara::Instance().State().Value(), InitializationResult::Initializing);
        service.Finish(outcome);
        EXPECT_EQ(Lumara::Instance().State().Value(), outcome);
        // The reason is Unknown after a success and also after a failure that the service itself
        // reports, unlike the NoService reason given when there is nothing to start.
        EXPECT_EQ(Lumara::Instance().FailureReason(), FailureReason::Unknown);
        const bool failed = outcome == InitializationResult::FailedToInitialize;
        // One check serves both passes: the failure line has to be present when the service failed
        // and absent when it succeeded.
        EXPECT_EQ(log.Contains(Line("ScriptedMediationService Service initialization failed.")), failed);
        EXPECT_TRUE(log.Contains(Line("Initializing Service: ScriptedMediationService")));
    }
}

TEST_F(LumaraTest, OverTheSimulatedServiceTheModuleIsReadyWhenItsStartReturns) {
    // An empty object is enough as configuration for the simulated service. No Finish call
    // follows, so both Ready checks hold only if the start completes inside Initialize.
    Engine::Assets::Put("Config/DummyMediationServiceConfig", nlohmann::json::object());
    DummyMediationService::RunLaunchEntry();
    FinishPrerequisites();
    Lumara::Instance().Initialize();
    EXPECT_TRUE(Lumara::Instance().Ready());
    EXPECT_TRUE(DummyMediationService::Instance().Ready());
}

TEST_F(LumaraTest, TheDebuggerShowsTheEntriesEveryModuleShows) {
    auto& debugger = QuillmereGames::LumaraModule::LumaraDebugger::Instance();
    debugger.PopulatePanel();
    std::vector<std::string> names;
    for (const auto& entry : QuillmereGames::DebugPanel::Entries("Lumara")) {
        // Optional entries are left out, and the rest are compared as a list, so a changed order
        // fails the test just as a missing name does.
        if (entry.required) {
            names.push_back(entry.name);
        }
    }
    // The module's own required entries follow the shared ones: the service view (no service is
    // registered here) and the no-ads state.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Enabled", "Ready", "State", "FailureReason", "Initialize",
                                        "InitializationDuration", "CollapseOptions", "No mediation service", "NoAds"}));
}

/// An owner whose member function listens to an ad event.
struct Listener {
    void OnLoaded() { ++heard; }
    int heard = 0;
};

TEST_F(LumaraTest, ANewlyBuiltDelegateOfTheSameOwnerAndMemberUnsubscribes) {
    auto& service = ScriptedFullMediationService::Instance();
    Listener listener;
    for (const auto& event : {&service.banner->Loaded(), &service.mrec->Loaded(), &service.rewardedVideo->Loaded()}) {
        // Unsubscribe below receives a second delegate object, so the removal has to match on
        // owner and member, not on the identity of the delegate.
        event->Subscribe(QuillmereGames::Utilities::Delegate<void()>(&listener, &Listener::OnLoaded));
        event->Raise();
        event->Unsubscribe(QuillmereGames::Utilities::Delegate<void()>(&listener, &Listener::OnLoaded));
        event->Raise();
        EXPECT_EQ(event->SubscriberCount(), 0u);
    }
    // Each of the three events is raised twice, before and after its unsubscribe. Of the six
    // raises only the first of each pair may be heard, which gives 3.
    EXPECT_EQ(listener.heard, 3);

    // The same holds for a payload event.
    struct DataListener {
        void OnShown(const std::shared_ptr<AdDTO>& data) { seen.push_back(data); }
        std::vector<std::shared_ptr<AdDTO>> seen;
    } shownListener;
    using ShownDelegate = QuillmereGames::LumaraModule::AdDataEvent::Callback;
    service.interstitial->Shown().Subscribe(ShownDelegate(&shownListener, &DataListener::OnShown));
    service.interstitial->Show("x");
    service.interstitial->Shown().Unsubscribe(ShownDelegate(&shownListener, &DataListener::OnShown));
    service.interstitial->Show("y");
    // The show of "x" was heard and the show of "y" came after the unsubscribe. The assertion
    // stops the test on any other count, because the next line reads element 0.
    ASSERT_EQ(shownListener.seen.size(), 1u);
    EXPECT_EQ(shownListener.seen[0], nullptr) << "an event may carry no record";
}

} // namespace
} // namespace LongshotTests::Ads
