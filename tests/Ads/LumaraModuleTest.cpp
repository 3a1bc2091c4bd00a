/*
 * Tests the ad module from its start to its shutdown of ads, using a scripted mediation service
 * and, in nearly all tests, scripted formats that write their calls into a shared journal. A start
 * waits for remote configuration, then for the inventory, then starts the service; once the module
 * reports ready, the formats are initialised and the switched ones load. After that the module
 * reacts to events: the no-ads item coming and going, the network returning, a rewarded video
 * closing and the game saving. Tests raise these events and compare the journal, the log and the
 * module's state. Configuration is set before the start, as several switches are read only then.
 */
#include "Ads/Lumara.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/Support/LumaraTestSupport.h"
#include "Engine/Core/Tasks.h"
#include "Foundation/Modules/ModuleLaunch.h"
#include "Foundation/RemoteConfig/Zephyrine.h"
#include "Foundation/Runtime/DateTimeUtility.h"
#include "Foundation/Runtime/GlobalEventsManager.h"
#include "Purchases/Inventory/Tuckery.h"

namespace LongshotTests::Ads {
namespace {

using QuillmereGames::FailureReason;
using QuillmereGames::GlobalEventsManager;
using QuillmereGames::InitializationResult;
using QuillmereGames::LumaraModule::IAd;
using QuillmereGames::LumaraModule::Lumara;
using QuillmereGames::TuckeryModule::Tuckery;

// Has to match the item named in the fixture's configuration, or adding it to the inventory would
// not switch no-ads on.
constexpr const char* NoAdsItem = "com.fernhollow.longshot.noads";

class LumaraModuleTest : public LumaraFixture {
protected:
    static InitializationResult State() { return Lumara::Instance().State().Value(); }

    /// Lets the advertising id's answer and the lines queued for the main thread through.
    static void Settle() {
        // Waiting comes before the step, so that the step can run what a finished task has queued
        // for the main thread. Several rounds let work that queues further work finish too.
        for (int frame = 0; frame < 3; ++frame) {
            Engine::Tasks::WaitIdle(std::chrono::seconds(5));
            Step();
        }
    }
};

// Registering a service late does not repair a failed start: the service is kept, but it is not
// started and no format is initialised. Compare the offline failure below, which does recover by
// itself.
TEST_F(LumaraModuleTest, AServiceRegisteredAfterANoServiceFailureIsKeptWhileTheModuleStaysFailed) {
    FinishPrerequisites();
    std::vector<std::string> seen;
    // Looks at the log at the moment the state changes, which shows that subscribers learn of the
    // failure before its error line is written.
    Lumara::Instance().State().Subscribe([this, &seen](bool, const InitializationResult& state) {
        if (state == InitializationResult::FailedToInitialize) {
            seen.push_back(SaidLine("Error: " + std::string(Lumara::NoServiceLine)) ? "after the Error line"
                                                                                    : "before the Error line");
        }
    });
    Lumara::Instance().Initialize();
    EXPECT_EQ(seen, std::vector<std::string>{"before the Error line"});
    EXPECT_TRUE(SaidLine("Error: " + std::string(Lumara::NoServiceLine)));
    EXPECT_EQ(Lumara::Instance().FailureReason(), FailureReason::NoService);

    ScriptedMediationService::RunLaunchEntry();
    EXPECT_EQ(Lumara::Service(), &Service());
    EXPECT_EQ(State(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(Service().starts, 0);
    EXPECT_EQ(journal, std::vector<std::string>{}) << "no format was initialised";
}

// The inventory is made ready first, so remote configuration is the only thing the start can be
// waiting for.
TEST_F(LumaraModuleTest, TheStartWaitsForRemoteConfigurationWarningOnceAndGoesOnWhenItFails) {
    Tuckery::Instance().Initialize();
    ScriptedMediationService::RunLaunchEntry();
    Lumara::Instance().Initialize();
    EXPECT_EQ(TimesSaid("Warning: " + std::string(Lumara::ZephyrineRequiredLine)), 1);
    EXPECT_EQ(Service().starts, 0) << "the service waits for remote configuration";
    EXPECT_EQ(State(), InitializationResult::Initializing);

    // A failed remote configuration ends the wait just as a successful one does; the module then
    // runs with the configuration it has.
    zephyrine->Finish(InitializationResult::FailedToInitialize);
    EXPECT_EQ(Service().starts, 1);
    EXPECT_EQ(State(), InitializationResult::Initialized);
    EXPECT_EQ(TimesSaid("Warning: " + std::string(Lumara::ZephyrineRequiredLine)), 1);
    EXPECT_FALSE(SaidLine("Warning: " + std::string(Lumara::TuckeryRequiredLine))) << "the inventory was ready";
    EXPECT_TRUE(zephyrine->initializeCalls == 0) << "the module never starts remote configuration";
}

// The mirror of the test before: remote configuration is done, so the warning and the wait can
// only concern the inventory. Initialising the inventory then carries the start through without a
// second Initialize call.
TEST_F(LumaraModuleTest, TheStartWaitsForTheInventoryAfterRemoteConfiguration) {
    zephyrine->Finish(InitializationResult::Initialized);
    ScriptedMediationService::RunLaunchEntry();
    Lumara::Instance().Initialize();
    EXPECT_TRUE(SaidLine("Warning: " + std::string(Lumara::TuckeryRequiredLine)));
    EXPECT_EQ(Service().starts, 0);
    Tuckery::Instance().Initialize();
    EXPECT_EQ(Service().starts, 1);
    EXPECT_EQ(State(), InitializationResult::Initialized);
}

TEST_F(LumaraModuleTest, OfflineTheStartFailsWithNoInternetAndStartsLateWhenTheNetworkReturns) {
    FinishPrerequisites();
    ScriptedMediationService::RunLaunchEntry();
    GoOffline();
    Lumara::Instance().Initialize();
    EXPECT_EQ(State(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(Lumara::Instance().FailureReason(), FailureReason::NoInternet);
    EXPECT_EQ(Service().starts, 0);

    // No Initialize call is made here. The module itself takes up the start again when the network
    // returns, because the failure was for want of a connection.
    GoOnline();
    EXPECT_EQ(State(), InitializationResult::Initialized);
    EXPECT_EQ(Service().starts, 1);
    EXPECT_TRUE(SaidLine("Log: LateInitializing...")) << ::testing::PrintToString(Said());
}

TEST_F(LumaraModuleTest, AfterTheModuleReportsReadyTheFormatsStartInOrderAndTheSwitchedOnesLoad) {
    // Writes into the same journal as the formats, so the list below shows where "module ready"
    // falls among their calls. It has to be subscribed before the start or the change would be
    // missed.
    Lumara::Instance().State().Subscribe([this](bool init, const InitializationResult& state) {
        if (!init && state == InitializationResult::Initialized) {
            journal.push_back("module ready");
        }
    });
    StartModule();
    // All five formats are initialised before the first one loads. The app-open ad and the MREC
    // are initialised but not loaded with the shipped switches.
    EXPECT_EQ(journal, (std::vector<std::string>{"module ready", "BANNER Initialize", "INTER Initialize",
                                                 "REWARDED Initialize", "APPOPEN Initialize", "MREC Initialize",
                                                 "BANNER Load", "INTER Load", "REWARDED Load"}));
    EXPECT_TRUE(SaidLine("Log: NoAds Status: False"));
    EXPECT_TRUE(SaidLine("Log: " + std::string(Lumara::AutoLoadBannerLine)));
    EXPECT_FALSE(SaidLine("Log: " + std::string(Lumara::AutoLoadAppOpenLine)));
}

// Each case changes a single switch and leaves the others at their shipped values, so any
// difference in the loads comes from that switch or from no-ads.
TEST_F(LumaraModuleTest, EachAutoLoadSwitchDecidesItsFormatAndNoAdsLeavesOnlyTheRewardedVideo) {
    struct Case {
        const char* name;
        bool LumaraConfig::*field;
        bool value;
        bool noAds;
        std::vector<std::string> loads;
    };
    // The loads run banner, interstitial, app-open, rewarded video, which is not the order of
    // initialisation. With no-ads held, even a switched-on app-open ad stays unloaded, and the
    // MREC switch changes nothing.
    const std::vector<Case> cases{
        {"banner off", &LumaraConfig::AutoLoadBannerAfterInit, false, false, {"INTER Load", "REWARDED Load"}},
        {"interstitial off",
         &LumaraConfig::AutoLoadInterstitialAfterInit,
         false,
         false,
         {"BANNER Load", "REWARDED Load"}},
        {"rewarded off", &LumaraConfig::AutoLoadRewardedVideoAfterInit, false, false, {"BANNER Load", "INTER Load"}},
        {"app-open on",
         &LumaraConfig::AutoLoadAppOpenAfterInit,
         true,
         false,
         {"BANNER Load", "INTER Load", "APPOPEN Load", "REWARDED Load"}},
        {"no-ads held, app-open on", &LumaraConfig::AutoLoadAppOpenAfterInit, true, true, {"REWARDED Load"}},
        {"the MREC switch is not read",
         &LumaraConfig::AutoLoadMrecAfterInit,
         true,
         false,
         {"BANNER Load", "INTER Load", "REWARDED Load"}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // Set through a pointer to member, after SetUp has prepared the fixture and before the
        // module starts and reads the switches.
        Config().*c.field = c.value;
        FinishPrerequisites();
        // The inventory's store outlives the process resets of this test.
        Tuckery::SetOwnedQuantity(NoAdsItem, c.noAds ? 1 : 0);
        ScriptedMediationService::RunLaunchEntry();
        Lumara::Instance().Initialize();
        std::vector<std::string> loads;
        for (const auto& entry : journal) {
            // Keeps only the loads; the Initialize entries are the same in each case and would
            // hide the difference.
            if (entry.ends_with(" Load")) {
                loads.push_back(entry);
            }
        }
        EXPECT_EQ(loads, c.loads) << c.name;
        EXPECT_EQ(Lumara::NoAds(), c.noAds) << c.name;
    }
}

// Going over to no-ads hides the banner before destroying it and destroys the MREC. The journal
// has no entry for the other three formats.
TEST_F(LumaraModuleTest, NoAdsAddedAfterTheStartTakesTheBannerAndMrecDownOnceAndRemovingItReloadsNothing) {
    StartModule();
    journal.clear();
    Tuckery::AddItem(NoAdsItem, 1);
    EXPECT_TRUE(Lumara::NoAds());
    EXPECT_EQ(journal, (std::vector<std::string>{"BANNER Hide", "BANNER Destroy", "MREC Destroy"}));
    EXPECT_EQ(TimesSaid("Log: NoAds: True"), 1);

    int added = 0;
    // Proves that the inventory really announced the second add. Without this, an empty journal
    // could just mean that the module was never told.
    Tuckery::ItemAdded().Subscribe([&added](const std::string&, const std::int32_t&) { ++added; });
    journal.clear();
    log.Clear();
    Tuckery::AddItem(NoAdsItem, 1);
    ASSERT_EQ(added, 1) << "the inventory announces the second add";
    EXPECT_EQ(journal, std::vector<std::string>{}) << "a second add while no-ads is on does nothing";
    EXPECT_EQ(Said(), std::vector<std::string>{});

    Tuckery::SetOwnedQuantity(NoAdsItem, 0);
    EXPECT_FALSE(Lumara::NoAds());
    EXPECT_TRUE(SaidLine("Log: NoAds: False"));
    EXPECT_EQ(journal, std::vector<std::string>{}) << "nothing is reloaded";
}

// With no item configured, owning the usual one means nothing to the module. The final reset also
// leaves the item unowned for later tests, since the inventory's store outlives a fixture.
TEST_F(LumaraModuleTest, WithoutAConfiguredNoAdsItemTheInventoryNeverSwitchesAdsOff) {
    Config().NoAdsItem = nullptr;
    StartModule();
    journal.clear();
    Tuckery::AddItem(NoAdsItem, 1);
    EXPECT_FALSE(Lumara::NoAds());
    EXPECT_EQ(journal, std::vector<std::string>{});
    Tuckery::SetOwnedQuantity(NoAdsItem, 0);
    EXPECT_FALSE(Lumara::NoAds());
}

// A reconnection reloads a format that is neither loaded nor showing, except that the banner
// reloads even while showing. With no-ads on, only the rewarded video is considered.
TEST_F(LumaraModuleTest, BackOnlineTheMissingAdsReloadByTheirRules) {
    struct Case {
        const char* name;
        bool noAds;
        /// loaded, showing per format: banner, interstitial, rewarded, app-open, MREC.
        bool loaded[5];
        bool showing[5];
        std::vector<std::string> loads;
    };
    // The flags are given in the order banner, interstitial, rewarded, app-open, MREC, but the
    // expected loads put the rewarded video last. The app-open ad and the MREC are reloaded here
    // although the start does not load them.
    const std::vector<Case> cases{
        {"nothing loaded",
         false,
         {false, false, false, false, false},
         {false, false, false, false, false},
         {"BANNER Load", "INTER Load", "APPOPEN Load", "MREC Load", "REWARDED Load"}},
        {"everything loaded", false, {true, true, true, true, true}, {false, false, false, false, false}, {}},
        {"showing, not loaded: only the banner reloads",
         false,
         {false, false, false, false, false},
         {true, true, true, true, true},
         {"BANNER Load"}},
        {"no-ads: only the rewarded video",
         true,
         {false, false, false, false, false},
         {false, false, false, false, false},
         {"REWARDED Load"}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // Without the loads of the start, no format has been asked to load before the flags are
        // set below, so the flags alone describe the state at reconnection.
        Config().AutoLoadBannerAfterInit = false;
        Config().AutoLoadInterstitialAfterInit = false;
        Config().AutoLoadRewardedVideoAfterInit = false;
        StartModule();
        Tuckery::SetOwnedQuantity(NoAdsItem, c.noAds ? 1 : 0);
        // Generic, because the scripted formats do not share one type. The index picks the same
        // format's entry from both arrays.
        const auto set = [&c](auto& ad, int i) {
            ad.isLoaded = c.loaded[i];
            ad.isShowing = c.showing[i];
        };
        set(*formats->banner, 0);
        set(*formats->interstitial, 1);
        set(*formats->rewardedVideo, 2);
        set(*formats->appOpen, 3);
        set(*formats->mrec, 4);
        GoOffline();
        // Cleared while offline, after the start and any no-ads teardown have written their
        // entries, so only calls made by the reconnection remain.
        journal.clear();
        EXPECT_TRUE(SaidLine("Log: Game is OFFLINE")) << c.name;
        GoOnline();
        EXPECT_TRUE(SaidLine("Log: Game is ONLINE")) << c.name;
        std::vector<std::string> loads;
        for (const auto& entry : journal) {
            if (entry.ends_with(" Load")) {
                loads.push_back(entry);
            }
        }
        EXPECT_EQ(loads, c.loads) << c.name;
    }
}

TEST_F(LumaraModuleTest, ReconnectionLoadsNothingWhileTheServiceIsNotReady) {
    Config().AutoLoadRewardedVideoAfterInit = false;
    // Takes away the scripted outcome of the service's start, so the service does not become
    // ready. The journal then stays free even of Initialize entries, and coming back online must
    // not load formats that were never initialised.
    Service().start.reset();
    StartModule();
    GoOffline();
    GoOnline();
    EXPECT_TRUE(SaidLine("Log: Game is ONLINE"));
    EXPECT_EQ(journal, std::vector<std::string>{});
}

// A closed rewarded video holds the next interstitial back by the configured number of seconds,
// whether or not the reward was earned, since the first close here passes false.
TEST_F(LumaraModuleTest, ARewardedCloseMovesTheInterstitialsNextShowTimeOnlyLaterAndNeverWithTheCapAtZero) {
    Config().RewardedVideoInterstitialCap = 30;
    StartModule();
    auto& interstitial = *formats->interstitial;
    const auto before = QuillmereGames::DateTimeUtility::UtcNow();
    formats->rewardedVideo->Close(false);
    const auto after = QuillmereGames::DateTimeUtility::UtcNow();
    // The clock is not fixed in this test, so the time is read before and after the close, and the
    // result has to lie between those readings plus 30 seconds.
    EXPECT_GE(interstitial.nextShowTime, before + std::chrono::seconds(30));
    EXPECT_LE(interstitial.nextShowTime, after + std::chrono::seconds(30));

    const auto later = after + std::chrono::hours(1);
    interstitial.nextShowTime = later;
    // The counter is set to zero so it shows writes from the next close alone. That close would
    // ask for about 30 seconds from now, which is earlier than the hour already set, so nothing
    // may be written; counting writes also catches one that stores the same value.
    interstitial.nextShowTimeWrites = 0;
    formats->rewardedVideo->Close(true);
    EXPECT_EQ(interstitial.nextShowTime, later);
    EXPECT_EQ(interstitial.nextShowTimeWrites, 0);

    TearDown();
    SetUp();
    Config().RewardedVideoInterstitialCap = 0;
    StartModule();
    formats->rewardedVideo->Close(true);
    EXPECT_EQ(formats->interstitial->nextShowTimeWrites, 0);
    // With a cap of 0 the module does not even subscribe to the close. That is settled at the
    // start, so the cap is set before StartModule.
    EXPECT_EQ(formats->rewardedVideo->Closed().SubscriberCount(), 0u);
}

TEST_F(LumaraModuleTest, TheTesterCheckNamesTheAdIdsPlaceAndSetsTheFlagForAListedId) {
    using Platform::AdvertisingId::ScriptedAnswer;
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        const char* line;
        bool tester;
    };
    // The matching id is the second in the list, so a check of the first entry alone would miss
    // it. An empty id and a failed fetch end in the same "invalid" line, and neither sets the
    // flag.
    const std::vector<Case> cases{
        {"listed", ScriptedAnswer::Success("tester-1"), "Log: Ad ID is in the testers list.", true},
        {"not listed", ScriptedAnswer::Success("someone"), "Log: Ad ID isn't in the testers list.", false},
        {"empty", ScriptedAnswer::Success(""), "Log: Ad ID is invalid.", false},
        {"failed fetch", ScriptedAnswer::Failure("no service"), "Log: Ad ID is invalid.", false},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Config().TestDeviceIds = {"tester-0", "tester-1"};
        adIds->Script(c.answer);
        StartModule();
        // The id is answered asynchronously, so neither the log line nor the flag can be relied on
        // before this.
        Settle();
        EXPECT_TRUE(SaidLine(c.line)) << c.name << ::testing::PrintToString(Said());
        EXPECT_EQ(Lumara::IsTesterDevice(), c.tester) << c.name;
    }
}

// Once set, the flag holds for the run: neither emptying the list nor a reconnection takes it
// back.
TEST_F(LumaraModuleTest, TheTesterFlagNeverGoesBack) {
    Config().TestDeviceIds = {"tester-1"};
    adIds->Script(Platform::AdvertisingId::ScriptedAnswer::Success("tester-1"));
    StartModule();
    Settle();
    ASSERT_TRUE(Lumara::IsTesterDevice());
    Config().TestDeviceIds.clear();
    GoOffline();
    GoOnline();
    Settle();
    EXPECT_TRUE(Lumara::IsTesterDevice());
}

// Covers three runs. The first ends without a save, the second saves, and the third has to find
// the saved values.
TEST_F(LumaraModuleTest, FirstSessionHoldsUntilTheFirstSaveAndTheCountersSurviveARestartOnlyAfterASave) {
    StartModule();
    EXPECT_TRUE(Lumara::FirstSession());
    Lumara::CumulativeRevenue(0.25);
    Lumara::InterstitialImpressionCount(3);
    // Starts a new run on what was last saved. No save was raised, so the revenue and the count
    // written above are gone.
    Restart();
    StartModule();
    EXPECT_TRUE(Lumara::FirstSession()) << "a run without a save leaves the first session on";
    EXPECT_EQ(Lumara::CumulativeRevenue(), 0.0) << "unsaved values are lost";
    EXPECT_EQ(Lumara::InterstitialImpressionCount(), 0);

    // The counts are all different, so two counters stored under each other's key would be
    // noticed. The 0.25 is exact in binary, so it can be compared with ==.
    Lumara::CumulativeRevenue(0.25);
    Lumara::BannerImpressionCount(4);
    Lumara::InterstitialImpressionCount(3);
    Lumara::RewardedImpressionCount(2);
    // This event writes the values out and also ends the first session at once, not only from the
    // next run on.
    GlobalEventsManager::Save().Raise();
    EXPECT_FALSE(Lumara::FirstSession()) << "also for the rest of the run of the first save";
    Restart();
    StartModule();
    EXPECT_FALSE(Lumara::FirstSession());
    EXPECT_EQ(Lumara::CumulativeRevenue(), 0.25);
    EXPECT_EQ(Lumara::BannerImpressionCount(), 4);
    EXPECT_EQ(Lumara::InterstitialImpressionCount(), 3);
    EXPECT_EQ(Lumara::RewardedImpressionCount(), 2);
}

// A stored value of the wrong type is not converted: the text "1.5" reads as 0.0 and the integer 0
// reads as true, the default of FirstSession. A write of the right type replaces the stored value.
TEST_F(LumaraModuleTest, AStoredValueOfAnotherTypeReadsAsTheDefaultUntilTheNextWrite) {
    Lumara::Store().Set(Lumara::CumulativeRevenueKey, std::string("1.5"));
    Lumara::Store().Set(Lumara::FirstSessionKey, std::int32_t{0});
    EXPECT_EQ(Lumara::CumulativeRevenue(), 0.0);
    EXPECT_TRUE(Lumara::FirstSession());
    const auto errors = log.Messages(Engine::LogType::Error);
    // One error for each of the two reads above, so the wrong type is reported and not silently
    // passed over.
    EXPECT_EQ(errors.size(), 2u);
    Lumara::CumulativeRevenue(0.5);
    EXPECT_EQ(Lumara::CumulativeRevenue(), 0.5);
}

TEST_F(LumaraModuleTest, TheLaunchEntryHandsTheConfigurationToRemoteConfigurationAndStartsOnlyWhenAsked) {
    std::vector<std::shared_ptr<QuillmereGames::ModuleConfig>> registered;
    QuillmereGames::ModuleLaunch::SetRemoteConfigRegistration(
        [&registered](const std::shared_ptr<QuillmereGames::ModuleConfig>& config,
                      const QuillmereGames::RemoteConfigBinding&) { registered.push_back(config); });
    EXPECT_TRUE(Engine::Launch::IsRegistered(Lumara::ClassName));
    Lumara::Inject();
    QuillmereGames::RemoteConfig::Zephyrine::InstallRegistrations();
    ASSERT_EQ(registered.size(), 1u);
    // Compares pointers: remote configuration gets the very object the module reads, so values
    // written into it reach the module without a copy back.
    EXPECT_EQ(registered[0], Lumara::Config());
    EXPECT_EQ(State(), InitializationResult::NotInitialized) << "the shipped asset does not start by itself";

    // The launch entry is run a second time with the switch on. The prerequisites and the service
    // are put in place first, so the start has nothing to wait for and is finished when Inject
    // returns.
    Config().AutoInitialize = true;
    FinishPrerequisites();
    ScriptedMediationService::RunLaunchEntry();
    Lumara::Inject();
    EXPECT_TRUE(SaidLine("Log: Auto Initializing"));
    EXPECT_EQ(State(), InitializationResult::Initialized);
}

// The first call comes before a service is registered and opens nothing, so the count is 1 after
// two calls. SetNoAdsActive only logs its warning; in these tests the inventory item is what
// changes no-ads.
TEST_F(LumaraModuleTest, SetNoAdsActiveOnlyWarnsAndTheDebugMenuIsTheServices) {
    Lumara::OpenDebugMenu();
    ScriptedMediationService::RunLaunchEntry();
    Lumara::OpenDebugMenu();
    EXPECT_EQ(Service().debugMenuOpenings, 1);
    StartModule();
    Lumara::SetNoAdsActive();
    EXPECT_TRUE(SaidLine("Warning: " + std::string(Lumara::SetNoAdsActiveLine)));
    EXPECT_FALSE(Lumara::NoAds());
}

TEST_F(LumaraModuleTest, TheBuildsSlotsHoldTheFormatClassesAndAnAbsentRewardedVideoThatIgnoresEveryCall) {
    TearDown();
    // The qualified call skips this fixture's own SetUp, so the slots keep the formats of the
    // build and not the scripted ones.
    AdsFixture::SetUp();
    // The build has no rewarded video, but its slot is not null: it holds an object that answers
    // false to each state query and has no data, so callers need no null check.
    const IAd* rewarded = Lumara::RewardedVideo().get();
    ASSERT_NE(rewarded, nullptr);
    EXPECT_FALSE(rewarded->Enabled() || rewarded->IsLoaded() || rewarded->IsLoading() || rewarded->IsShowing());
    EXPECT_EQ(rewarded->Data(), nullptr);
    for (const IAd* ad : std::initializer_list<const IAd*>{Lumara::Banner().get(), Lumara::Interstitial().get(),
                                                           Lumara::AppOpen().get(), Lumara::Mrec().get()}) {
        ASSERT_NE(ad, nullptr);
        EXPECT_FALSE(ad->Enabled()) << "the module is not ready yet";
    }
    // Remembered to show that the start works on the object already in the slot. A pointer taken
    // before the start therefore stays valid after it.
    const auto* first = Lumara::Banner().get();
    UseStorePhrase();
    FinishPrerequisites();
    ScriptedMediationService::RunLaunchEntry();
    Lumara::Instance().Initialize();
    EXPECT_EQ(State(), InitializationResult::Initialized) << "every step runs on the build's formats";
    EXPECT_EQ(Lumara::Banner().get(), first) << "never replaced";
    EXPECT_TRUE(Lumara::Banner()->Enabled());
}

} // namespace
} // namespace LongshotTests::Ads
