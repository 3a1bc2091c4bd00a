/*
 * Drives the analytics module through registration, start-up and lookup with recording and no-op
 * back-ends. Back-ends register themselves through their launch entries; Initialize then checks
 * the configuration, waits for consent and after that for remote configuration, and starts the
 * back-ends in registration order. The module is initialized once each back-end has answered,
 * whatever the answer was. Tests steer this by setting a back-end's start mode before Initialize
 * and by finishing the prerequisites or a deferred back-end by hand, then read the module's state
 * and its log lines.
 */
#include "Analytics/Pellworth.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Analytics/AnalyticsTestSupport.h"
#include "Analytics/Services/Facebook/NullFacebookAnalyticsService.h"
#include "Analytics/Services/GameAnalytics/NullGameAnalyticsService.h"
#include "Analytics/Services/Unity/NullUnityAnalyticsService.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Launch.h"
#include "Engine/Device/Device.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/Modules/DebugPanel.h"
#include "Foundation/Modules/ModuleLaunch.h"

namespace QuillmereGames::PellworthModule {
namespace {

using LongshotTests::BackEndStart;
using LongshotTests::FormattedLine;
using LongshotTests::Line;
using LongshotTests::OtherRecordingFirebase;
using LongshotTests::RecordingAdjust;
using LongshotTests::RecordingAdmost;
using LongshotTests::RecordingFirebase;
using Services::Adjust::IAdjustAnalyticsService;
using Services::Admost::IAdmostAnalyticsService;
using Services::Facebook::IFacebookAnalyticsService;
using Services::Facebook::NullFacebookAnalyticsService;
using Services::Firebase::IFirebaseAnalyticsService;
using Services::GameAnalytics::IGameAnalyticsService;
using Services::GameAnalytics::NullGameAnalyticsService;
using Services::Unity::IUnityAnalyticsService;
using Services::Unity::NullUnityAnalyticsService;
using Result = InitializationResult;

class PellworthTest : public LongshotTests::AnalyticsFixture {
protected:
    /// The three vendor stand-ins and the three no-op back-ends, in that order.
    static void RegisterSix() {
        // The order of these calls matters: it sets the order in which the back-ends start, and so
        // the numbers 1 to 6 in the expected log lines.
        RecordingFirebase::RunLaunchEntry();
        RecordingAdjust::RunLaunchEntry();
        RecordingAdmost::RunLaunchEntry();
        NullUnityAnalyticsService::Inject();
        NullGameAnalyticsService::Inject();
        NullFacebookAnalyticsService::Inject();
    }

    // Fetched anew on each call, so a test that resets the runtime halfway does not go on using a
    // reference taken before the reset.
    static Pellworth& Module() { return Pellworth::Instance(); }
};

TEST_F(PellworthTest, SixBackEndsGiveInitializedAfterSixResultsEvenWhenTwoFail) {
    RegisterSix();
    FinishPrerequisites();
    Module().Initialize();

    EXPECT_EQ(Module().State().Value(), Result::Initialized);
    EXPECT_EQ(Module().FailureReason(), FailureReason::Unknown);
    EXPECT_EQ(Module().InitializedServiceCount(), 6);
    // These back-ends answer during their start, so each result line directly follows the line
    // that announces the start. With deferred answers the lines would not pair up like this.
    const std::vector<std::string> expected{
        Line("Initializing..."),
        Line("Initializing RecordingFirebase"),
        FormattedLine("Service 1 / 6: \"RecordingFirebase\" initialization result: Initialized"),
        Line("Initializing RecordingAdjust"),
        FormattedLine("Service 2 / 6: \"RecordingAdjust\" initialization result: Initialized"),
        Line("Initializing RecordingAdmost"),
        FormattedLine("Service 3 / 6: \"RecordingAdmost\" initialization result: Initialized"),
        Line("Initializing NullUnityAnalyticsService"),
        FormattedLine("Service 4 / 6: \"NullUnityAnalyticsService\" initialization result: Initialized"),
        Line("Initializing NullGameAnalyticsService"),
        FormattedLine("Service 5 / 6: \"NullGameAnalyticsService\" initialization result: FailedToInitialize"),
        Line("Initializing NullFacebookAnalyticsService"),
        FormattedLine("Service 6 / 6: \"NullFacebookAnalyticsService\" initialization result: FailedToInitialize"),
    };
    auto lines = LinesOf(Pellworth::ClassName);
    // Registration lines come first; the start-up's lines are the rest, up to the outcome line.
    const auto from = std::find(lines.begin(), lines.end(), Line("Initializing..."));
    ASSERT_NE(from, lines.end());
    // The additional one is the outcome line after the expected ones. The check has to stop the
    // test here, because the iterator arithmetic below would otherwise run past the end.
    ASSERT_GE(static_cast<std::size_t>(lines.end() - from), expected.size() + 1);
    EXPECT_EQ(std::vector<std::string>(from, from + static_cast<std::ptrdiff_t>(expected.size())), expected);
    const std::string& outcome = *(from + static_cast<std::ptrdiff_t>(expected.size()));
    // The outcome line goes on with text that is not compared, so only its beginning is checked:
    // rfind with position 0 can match nowhere but at the start.
    EXPECT_EQ(outcome.rfind("Initialization completed in ", 0), 0u) << outcome;
}

TEST_F(PellworthTest, TheModuleWaitsForEveryBackEndAndAFailedOneCountsLikeASuccess) {
    RecordingFirebase::RunLaunchEntry();
    RecordingAdjust::RunLaunchEntry();
    // The mode has to be set before Initialize, which is what starts the back-end. A deferred
    // back-end stays unanswered until the test calls Finish on it.
    RecordingFirebase::Instance().start = BackEndStart::Defer;
    RecordingAdjust::Instance().start = BackEndStart::Defer;
    FinishPrerequisites();
    Module().Initialize();
    // Both have been started although neither has answered, so the module does not start them one
    // by one on each other's result.
    EXPECT_EQ(RecordingFirebase::Instance().starts, 1);
    EXPECT_EQ(RecordingAdjust::Instance().starts, 1);

    // Adjust was registered second but answers first, and the log numbers the answers, not the
    // registrations: Adjust becomes 1 / 2 and Firebase 2 / 2.
    RecordingAdjust::Instance().Finish(Result::FailedToInitialize);
    EXPECT_EQ(Module().State().Value(), Result::Initializing) << "one of two answered";
    EXPECT_EQ(Module().InitializedServiceCount(), 1);

    RecordingFirebase::Instance().Finish(Result::Initialized);
    EXPECT_EQ(Module().State().Value(), Result::Initialized);
    EXPECT_TRUE(
        log->Contains(FormattedLine("Service 1 / 2: \"RecordingAdjust\" initialization result: FailedToInitialize")));
    EXPECT_TRUE(
        log->Contains(FormattedLine("Service 2 / 2: \"RecordingFirebase\" initialization result: Initialized")));
}

// One silent back-end is enough to hold the module: 120 frames pass and it neither gives up nor
// becomes ready.
TEST_F(PellworthTest, ABackEndThatNeverAnswersKeepsTheModuleInitializing) {
    RecordingFirebase::RunLaunchEntry();
    RecordingFirebase::Instance().start = BackEndStart::Defer;
    FinishPrerequisites();
    Module().Initialize();
    Frames(120);
    EXPECT_EQ(Module().State().Value(), Result::Initializing);
    EXPECT_FALSE(Module().Ready());
}

TEST_F(PellworthTest, ABackEndThatThrowsOnStartCountsAsFailed) {
    RecordingFirebase::RunLaunchEntry();
    RecordingAdjust::RunLaunchEntry();
    // The exception does not leave Initialize. It is turned into a failed state of that back-end
    // and counted as answer 1 of 2, after which Adjust gets its turn and the module still ends up
    // initialized.
    RecordingFirebase::Instance().start = BackEndStart::Throw;
    FinishPrerequisites();
    Module().Initialize();
    EXPECT_EQ(Module().State().Value(), Result::Initialized);
    EXPECT_EQ(RecordingFirebase::Instance().State().Value(), Result::FailedToInitialize);
    EXPECT_TRUE(
        log->Contains(FormattedLine("Service 1 / 2: \"RecordingFirebase\" initialization result: FailedToInitialize")));
}

// Failing back-ends do not fail the module, but having none at all does, with a reason of its own
// and a line logged as an error.
TEST_F(PellworthTest, WithoutABackEndTheModuleFailsWithNoService) {
    FinishPrerequisites();
    Module().Initialize();
    EXPECT_EQ(Module().State().Value(), Result::FailedToInitialize);
    EXPECT_EQ(Module().FailureReason(), FailureReason::NoService);
    EXPECT_TRUE(log->Contains(Line("There is no service registered!")));
    const auto errors = log->Messages(Engine::LogType::Error);
    EXPECT_NE(std::find(errors.begin(), errors.end(), Line("There is no service registered!")), errors.end());
}

// The two waits run one after the other: the line about remote configuration appears only when
// consent has finished, and no back-end starts before both have. A failed prerequisite counts as
// finished, so neither failure stops the module.
TEST_F(PellworthTest, WaitsForConsentAndThenRemoteConfigurationWhateverTheyReport) {
    RecordingFirebase::RunLaunchEntry();
    Module().Initialize();
    EXPECT_TRUE(log->Contains(Line(std::string(Pellworth::ConsentRequiredLine))));
    EXPECT_FALSE(log->Contains(Line(std::string(Pellworth::RemoteConfigRequiredLine)))) << "one wait at a time";
    EXPECT_EQ(RecordingFirebase::Instance().starts, 0);

    consent->Finish(Result::FailedToInitialize);
    EXPECT_TRUE(log->Contains(Line(std::string(Pellworth::RemoteConfigRequiredLine))));
    EXPECT_EQ(RecordingFirebase::Instance().starts, 0);
    EXPECT_EQ(Module().State().Value(), Result::Initializing);

    remoteConfig->Finish(Result::FailedToInitialize);
    EXPECT_EQ(RecordingFirebase::Instance().starts, 1);
    EXPECT_EQ(Module().State().Value(), Result::Initialized);
    // The prerequisites are waited for, not launched; something else has to start them, or the
    // module stays in Initializing.
    EXPECT_TRUE(starts.empty()) << "the module starts neither of them";
}

TEST_F(PellworthTest, ReadyPrerequisitesAreNotWarnedAbout) {
    RecordingFirebase::RunLaunchEntry();
    FinishPrerequisites();
    Module().Initialize();
    EXPECT_EQ(Module().State().Value(), Result::Initialized);
    // Only part of the text is searched for, so the check covers the consent line and the remote
    // configuration line together.
    EXPECT_FALSE(log->ContainsPart("is required for Pellworth"));
}

TEST_F(PellworthTest, RegistrationKeepsTheOrderAndWarnsOnTheSameInstanceTwice) {
    RecordingAdjust::RunLaunchEntry();
    RecordingFirebase::RunLaunchEntry();
    // Running the same launch entry again adds nothing: the list keeps two back-ends in their
    // first order, and the repeat leaves a warning in the log.
    RecordingAdjust::RunLaunchEntry();
    const std::vector<IAnalyticsService*> expected{&RecordingAdjust::Instance(), &RecordingFirebase::Instance()};
    EXPECT_EQ(Pellworth::Services(), expected);
    EXPECT_EQ(LinesOf(Pellworth::ClassName),
              (std::vector<std::string>{Line("RecordingAdjust is registered to Pellworth"),
                                        Line("RecordingFirebase is registered to Pellworth"),
                                        Line("RecordingAdjust is already added to Pellworth")}));
    // The repeat is logged as a warning while the two ordinary registration lines are not, so the
    // warnings hold exactly one line.
    const auto warnings = log->Messages(Engine::LogType::Warning);
    EXPECT_EQ(warnings, std::vector<std::string>{Line("RecordingAdjust is already added to Pellworth")});
}

// The lookup goes through the back-ends in registration order and gives the first one that has the
// requested type, or null if there is none.
TEST_F(PellworthTest, ServiceGivesTheFirstRegisteredBackEndOfTheInterface) {
    EXPECT_EQ(Pellworth::Service<IFirebaseAnalyticsService>(), nullptr) << "nothing registered";
    // Two back-ends offer the Firebase interface, and OtherRecordingFirebase is registered first,
    // so it is the one the interface gives. Asking for the class RecordingFirebase passes over it
    // and finds the second.
    OtherRecordingFirebase::RunLaunchEntry();
    RecordingFirebase::RunLaunchEntry();
    NullUnityAnalyticsService::Inject();

    IFirebaseAnalyticsService* first = &OtherRecordingFirebase::Instance();
    EXPECT_EQ(Pellworth::Service<IFirebaseAnalyticsService>(), first);
    EXPECT_EQ(Pellworth::Service<RecordingFirebase>(), &RecordingFirebase::Instance()) << "a class is a type too";
    // Each back-end is an IAnalyticsService, so asking for the base interface gives whichever was
    // registered first.
    EXPECT_EQ(Pellworth::Service<IAnalyticsService>(), static_cast<IAnalyticsService*>(first));
    EXPECT_EQ(Pellworth::Service<IUnityAnalyticsService>(), &NullUnityAnalyticsService::Instance());
    EXPECT_EQ(Pellworth::Service<IAdjustAnalyticsService>(), nullptr);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // GetService is marked as deprecated but has to give the same result as Service. The compiler
    // warning is silenced around this one call, so other uses of it are still reported.
    EXPECT_EQ(Pellworth::GetService<IFirebaseAnalyticsService>(), first);
#pragma GCC diagnostic pop
    EXPECT_EQ(Pellworth::Services().size(), 3u) << "looking up changes nothing";
}

// Each case fails straight from Initialize with its own reason, before any back-end is started and
// without the prerequisites being finished.
TEST_F(PellworthTest, TheModuleChecksItsConfigurationFirst) {
    struct Case {
        const char* name;
        std::optional<nlohmann::json> asset;
        bool online;
        FailureReason reason;
    };
    // The offline case uses an empty object, which is a valid asset with default values; internet
    // is required by default, so the missing connection alone causes the failure. The other two
    // cases are online, so that their reason cannot come from the network.
    const std::vector<Case> cases{
        {"missing asset", std::nullopt, true, FailureReason::InvalidConfig},
        {"disabled", nlohmann::json{{"Enabled", false}}, true, FailureReason::Disabled},
        {"offline", nlohmann::json::object(), false, FailureReason::NoInternet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes first in each pass: it clears the failure of the case before, and the
        // asset and the network state are then put on the new runtime.
        Engine::Runtime::ResetForTests();
        if (c.asset) {
            Engine::Assets::Put("Config/PellworthConfig", *c.asset);
        } else {
            // The asset is removed explicitly, since the shipped one would be found otherwise.
            Engine::Assets::Remove("Config/PellworthConfig");
        }
        Engine::Device::SetInternetReachability(c.online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                         : Engine::NetworkReachability::NotReachable);
        RecordingFirebase::RunLaunchEntry();
        Pellworth::Instance().Initialize();
        EXPECT_EQ(Pellworth::Instance().State().Value(), Result::FailedToInitialize);
        EXPECT_EQ(Pellworth::Instance().FailureReason(), c.reason);
        EXPECT_EQ(RecordingFirebase::Instance().starts, 0);
    }
}

TEST_F(PellworthTest, TheLaunchEntryHandsTheConfigurationToRemoteConfigurationAndStartsOnlyWhenAsked) {
    std::vector<std::shared_ptr<ModuleConfig>> registered;
    // Replaces the registration with a recorder that keeps a reference to the local vector, so it
    // has to be taken out again before the test ends.
    ModuleLaunch::SetRemoteConfigRegistration(
        [&registered](const std::shared_ptr<ModuleConfig>& config, const QuillmereGames::RemoteConfigBinding&) {
            registered.push_back(config);
        });

    Pellworth::Inject();
    ASSERT_EQ(registered.size(), 1u);
    // The pointers are equal, not just the contents: remote configuration gets the same object
    // that Config() hands out, so a value written to it is seen by the module.
    EXPECT_EQ(registered[0], Pellworth::Config());
    EXPECT_EQ(Module().State().Value(), Result::NotInitialized) << "the shipped asset does not start by itself";
    EXPECT_TRUE(Engine::Launch::IsRegistered(Pellworth::ClassName));

    // The second half repeats the launch with AutoInitialize on. After the reset the asset, the
    // prerequisites and the back-end have to be put in place again before Inject, because Inject
    // now starts the module itself.
    Engine::Runtime::ResetForTests();
    Engine::Assets::Put("Config/PellworthConfig", nlohmann::json{{"AutoInitialize", true}});
    InstallPrerequisites();
    RecordingFirebase::RunLaunchEntry();
    FinishPrerequisites();
    Pellworth::Inject();
    EXPECT_TRUE(log->Contains(Line("Auto Initializing")));
    EXPECT_EQ(Module().State().Value(), Result::Initialized);
    ModuleLaunch::SetRemoteConfigRegistration({});
}

// Filling the panel adds one entry for each registered back-end, in registration order and behind
// the common entries, which is why the test looks at the last two.
TEST_F(PellworthTest, TheDebuggerShowsEachBackEndsReadinessAfterTheCommonEntries) {
    RecordingFirebase::RunLaunchEntry();
    NullUnityAnalyticsService::Inject();
    RecordingFirebase::Instance().start = BackEndStart::Defer;
    // The panel is filled before the module is initialized, so the entries exist while no back-end
    // is ready yet.
    PellworthDebugger::Instance().PopulatePanel();

    const auto entries = DebugPanel::Entries("Pellworth");
    ASSERT_GE(entries.size(), 2u);
    const auto& firebase = entries[entries.size() - 2];
    const auto& unity = entries.back();
    EXPECT_EQ(firebase.name, "RecordingFirebase");
    EXPECT_EQ(unity.name, "NullUnityAnalyticsService");
    for (const auto* entry : {&firebase, &unity}) {
        EXPECT_EQ(entry->sortPriority, DebugPanel::LowestPriority + 5);
        EXPECT_TRUE(entry->required);
        // The entry has no setter, so the panel can show the readiness but not change it.
        EXPECT_FALSE(entry->setter) << "read-only";
    }
    EXPECT_NE(DebugPanel::Find("Pellworth", "Ready"), std::nullopt) << "the common entries stay";
    EXPECT_EQ(firebase.ValueText(), "False");

    FinishPrerequisites();
    Module().Initialize();
    RecordingFirebase::Instance().Finish(Result::Initialized);
    // The entry was taken from the panel before the start, yet its text changes from False to
    // True: the value is read when it is asked for, not stored when the panel is filled.
    EXPECT_EQ(firebase.ValueText(), "True");
    EXPECT_EQ(unity.ValueText(), "False") << "a no-op back-end is never ready";
}

} // namespace
} // namespace QuillmereGames::PellworthModule
