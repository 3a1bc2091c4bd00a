// The AppLovin multi-unit interstitial and rewarded video over the simulated SDK: the first-ad
// phase, loading all members, the selection by revenue with the forced switch, the forwarded
// events and the lines each class writes. Every behaviour runs for both classes from one table.

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/AdDTO.h"
#include "Ads/Applovin/ApplovinAdTestSupport.h"
#include "Ads/Applovin/MultiInterstitialAd.h"
#include "Ads/Applovin/MultiRewardedVideoAd.h"
#include "Ads/Lumara.h"
#include "Ads/LumaraConfig.h"
#include "Ads/Simulated/DummyAdsTestSupport.h"
#include "Engine/Device/Device.h"
#include "Foundation/Runtime/TimeoutManager.h"

namespace LongshotTests::Ads {
namespace {

using Platform::AppLovin::LoadAnswer;
using Platform::AppLovin::ShowScript;
using QuillmereGames::LumaraModule::Lumara;
using QuillmereGames::LumaraModule::LumaraConfig;
using QuillmereGames::LumaraModule::Services::Applovin::ApplovinMediationServiceConfig;
using QuillmereGames::LumaraModule::Services::Applovin::MultiFullscreenAd;
using QuillmereGames::LumaraModule::Services::Applovin::Interstitials::MultiInterstitialAd;
using QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos::MultiRewardedVideoAd;
using Strings = std::vector<std::string>;

/// One of the two classes, as the tests make and drive it.
struct Kind {
    const char* name;
    std::function<std::unique_ptr<MultiFullscreenAd>(const Strings& ids)> make;
    // The names under which the simulated SDK records a load and a show of this kind, with the
    // unit id as first argument.
    const char* loadCall;
    const char* showCall;
    // The tag in front of the class's own log lines. The tests put "Log: " before it, because
    // whole lines are compared.
    std::string prefix;
    // The name by which TimeoutManager finds the context of the first-ad timeout.
    std::string context;
    // Unlike `switchedLine`, this is a complete line, with level and tag included.
    std::string timeoutLine;
    // Pointers to members let one test body set the field that belongs to the kind, as in
    // `(*config).*kind.firstAdTimeout = 10.0f`.
    float ApplovinMediationServiceConfig::*firstAdTimeout;
    float ApplovinMediationServiceConfig::*forceSwitchInterval;
    bool LumaraConfig::*autoLoadAfterClose;
    /// The member kind's word in the selection lines ("Interstitial", "Rewarded Video").
    std::string unitWord;
    // The start of the line only; the tests add the chosen id in quotes.
    std::string switchedLine;
};

// The order is relied on: the test of the Closed event takes the interstitial as entry 0 and the
// rewarded video as entry 1.
const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds{
        {"interstitial", [](const Strings& ids) { return std::make_unique<MultiInterstitialAd>(ids); },
         "LoadInterstitial", "ShowInterstitial", "[MULTIINTERAD] ", "FirstInterstitialTimeoutContext",
         "Log: [MULTIINTERAD] First interstitial timeout. Continue...",
         &ApplovinMediationServiceConfig::_androidFirstInterstitialTimeout,
         &ApplovinMediationServiceConfig::_androidInterstitialForceSwitchInterval,
         &LumaraConfig::AutoLoadInterstitialAfterClose, "Interstitial", "Current interstitial switched to "},
        {"rewarded", [](const Strings& ids) { return std::make_unique<MultiRewardedVideoAd>(ids); }, "LoadRewardedAd",
         "ShowRewardedAd", "[MULTIREWARDEDAD] ", "FirstRewardedVideoTimeoutContext",
         "Log: [MULTIREWARDEDAD] First rewarded video timeout. Continue...",
         &ApplovinMediationServiceConfig::_androidFirstRewardedVideoTimeout,
         &ApplovinMediationServiceConfig::_androidRewardedVideoForceSwitchInterval,
         &LumaraConfig::AutoLoadRewardedVideoAfterClose, "Rewarded Video", "Current rewarded video switched to "},
    };
    return kinds;
}

// Tests that go through several kinds or cases in one body call TearDown and SetUp themselves at
// the start of a round, so that scripts, config, time and log do not leak from one round into the
// next. Tests without that reset have to clear the recorded calls themselves or use checks that
// earlier rounds cannot disturb.
class MultiFullscreenAdTest : public ApplovinAdFixture {
protected:
    void SetUp() override {
        ApplovinAdFixture::SetUp();
        // The SDK is brought up before any ad object exists, and the log is cleared afterwards so
        // that start-up lines do not count in the tests.
        sdk->InitializeSdk();
        Settle();
        log.Clear();
    }

    /// A new object of `kind` over `ids` with its events recorded; not initialised.
    std::unique_ptr<MultiFullscreenAd> Make(const Kind& kind, const Strings& ids = {"fast", "main"}) {
        auto ad = kind.make(ids);
        // Listening starts before Initialize, because Initialize sends the first load and its
        // events must be heard too.
        recorder.Listen(static_cast<QuillmereGames::LumaraModule::IAdFullScreen&>(*ad));
        return ad;
    }
    /// The ids of the SDK's loads of `kind`, in order.
    Strings Loads(const Kind& kind) const {
        Strings ids;
        for (const auto& call : sdk->Calls(kind.loadCall)) {
            ids.push_back(call.arguments.at(0));
        }
        return ids;
    }
    /// The ids of the SDK's shows of `kind`, in order.
    Strings Shows(const Kind& kind) const {
        Strings ids;
        for (const auto& call : sdk->Calls(kind.showCall)) {
            ids.push_back(call.arguments.at(0));
        }
        return ids;
    }
    /// Some line starts with `start` and holds `part` after it.
    bool LoggedLike(const std::string& start, const std::string& part) const {
        const auto lines = AdapterLines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            // `rfind(start, 0) == 0` is a starts-with test. The second search begins behind
            // `start`, so `part` cannot be found inside it.
            return line.rfind(start, 0) == 0 && line.find(part, start.size()) != std::string::npos;
        });
    }
    int TimesLogged(const std::string& line) const {
        const auto lines = AdapterLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    /// Loads `revenues` into the members "fast" and "main" (in the first-ad phase order) and clears
    /// the record of calls and events.
    std::unique_ptr<MultiFullscreenAd> Loaded(const Kind& kind, double fast, double main) {
        // Both answers are scripted before Initialize, which asks "fast" at once.
        sdk->ScriptLoad("fast", LoadAnswer::Loaded(Ad("AppLovin", fast)));
        sdk->ScriptLoad("main", LoadAnswer::Loaded(Ad("AppLovin", main)));
        auto ad = Make(kind);
        ad->Initialize();
        // Two rounds are needed: the first delivers the answer of "fast", which ends the first-ad
        // phase and has "main" asked, and the second delivers the answer of "main".
        Settle();
        Settle();
        EXPECT_TRUE(ad->IsLoaded()) << kind.name;
        sdk->ClearCalls();
        // Taking the recorded events also empties the recorder, so a test sees what happens from
        // here on.
        recorder.Take();
        log.Clear();
        return ad;
    }

    AdRecorder recorder;
};

// Initialize asks the first member alone. The phase ends with that member's answer or with the
// timeout, whichever comes first, and then the members that are neither loaded nor loading are
// asked. A timeout of 0 means no limit, so the phase then lasts until the answer comes.
TEST_F(MultiFullscreenAdTest, TheFirstMemberLoadsAloneUntilItAnswersOrTheTimeoutEndsThePhaseOnce) {
    struct Case {
        const char* what;
        float timeout;
        /// Seconds after which the first member answers (loaded); never when negative.
        double firstAnswersAfter;
        /// When "main" is asked: seconds after Initialize, checked to the frame; never when negative.
        double othersAskedAt;
        /// The SDK's loads once the phase has ended.
        Strings loads;
    };
    const Strings both{"fast", "main"};
    const std::vector<Case> cases{
        {"timeout, silent first member", 10.0f, -1.0, 10.0, both},
        {"first member loads at 3 s", 10.0f, 3.0, 3.0, both},
        {"no time limit, silent first member", 0.0f, -1.0, -1.0, {}},
        {"no time limit, first member loads at 3 s", 0.0f, 3.0, 3.0, both},
        // The load watchdog's failure is the first member's answer; it is asked again with the others.
        {"no time limit, first member's load watched out", 0.0f, -1.0, 60.0, {"fast", "fast", "main"}},
    };
    for (const Kind& kind : Kinds()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.what);
            // The fixture is rebuilt by hand for each case, so the timeout has to be set after
            // SetUp and before Initialize.
            TearDown();
            SetUp();
            (*config).*kind.firstAdTimeout = c.timeout;
            sdk->ScriptLoad("fast", c.firstAnswersAfter < 0 ? LoadAnswer::Never()
                                                            : LoadAnswer::Loaded().After(c.firstAnswersAfter));
            sdk->ScriptLoad("main", LoadAnswer::Never());
            const auto ad = Make(kind);
            ad->Initialize();
            EXPECT_EQ(Loads(kind), Strings{"fast"});
            // Without a limit and without an answer the phase must still be open after 30 s. That
            // is short of the 60 s at which the load watchdog would supply a failure as the
            // answer.
            if (c.othersAskedAt < 0) {
                Pass(30.0);
                EXPECT_EQ(Loads(kind), Strings{"fast"});
                EXPECT_EQ(TimesLogged("Log: " + kind.prefix + "Continue after first ad..."), 0);
                continue;
            }
            // The two waits put a check 0.25 s on either side of the expected moment: for 3 s they
            // fall at 2.75 s and 3.25 s, for 60 s at 59.75 s and 60.25 s.
            Pass(c.othersAskedAt - 0.25);
            EXPECT_EQ(Loads(kind), Strings{"fast"});
            Pass(0.5);
            EXPECT_EQ(Loads(kind), c.loads);
            // The later timeout (or nothing) finds the phase over.
            Pass(20.0);
            // For the first member that loads at 3 s under a 10 s limit, this is 23.25 s after
            // Initialize. The limit has long passed, yet it must not start a second round of
            // loads.
            EXPECT_EQ(Loads(kind), c.loads);
            EXPECT_EQ(TimesLogged("Log: " + kind.prefix + "Continue after first ad..."), 1);
            // The timeout line belongs to a phase that the timeout itself ended, so it is expected
            // for the silent first member with a limit above 0 and in no other case.
            EXPECT_EQ(TimesLogged(kind.timeoutLine), c.firstAnswersAfter < 0 && c.timeout > 0.0f ? 1 : 0);
            const auto* context = QuillmereGames::TimeoutManager::Instance()->FindContext(kind.context);
            if (c.timeout > 0.0f) {
                ASSERT_NE(context, nullptr);
                // The context outlives the phase, but the ad object must have taken its listener
                // off it.
                EXPECT_EQ(context->ListenerCount(), 0u);
            }
        }
    }
}

TEST_F(MultiFullscreenAdTest, AFirstMembersFailureInThePhaseIsForwardedOnceAndItIsAskedAgainWithTheOthers) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        TearDown();
        SetUp();
        sdk->ScriptLoad("fast", LoadAnswer::Failed(204));
        sdk->ScriptLoad("main", LoadAnswer::Never());
        const auto ad = Make(kind);
        ad->Initialize();
        Settle();
        // The failure leaves "fast" idle, so the round after the phase asks it a second time. A
        // member that is loaded or still loading is passed over, as the timeout cases above show.
        EXPECT_EQ(Loads(kind), (Strings{"fast", "fast", "main"}));
        const auto heard = recorder.Take();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "FailedToLoad"), 1);
        // Subscribers hear the failure before the phase ends.
        const auto lines = AdapterLines();
        const auto forwarded = std::find(lines.begin(), lines.end(), "Log: " + kind.prefix + "OnFailedToLoad");
        const auto ended = std::find(lines.begin(), lines.end(), "Log: " + kind.prefix + "Continue after first ad...");
        ASSERT_NE(forwarded, lines.end());
        ASSERT_NE(ended, lines.end());
        // Both iterators point into the same `lines`, so the smaller one is the earlier line. The
        // asserts above keep an end iterator out of the comparison.
        EXPECT_LT(forwarded, ended);
    }
}

TEST_F(MultiFullscreenAdTest, TheShowGoesToTheBestRevenueAndTheEarlierMemberAmongEqualOnes) {
    struct Case {
        double fast;
        double main;
        const char* chosen;
    };
    for (const Kind& kind : Kinds()) {
        // The third case is the tie: at 0.03 each, the member listed first in the ids wins.
        for (const Case& c : {Case{0.02, 0.05, "main"}, Case{0.05, 0.02, "fast"}, Case{0.03, 0.03, "fast"}}) {
            SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(c.fast) + "/" + std::to_string(c.main));
            TearDown();
            SetUp();
            const auto ad = Loaded(kind, c.fast, c.main);
            ad->Show("level_end");
            // The show reaches the SDK within the call, so it can be checked without letting time
            // run.
            ASSERT_EQ(Shows(kind), Strings{c.chosen});
            EXPECT_EQ(sdk->Calls(kind.showCall).at(0).arguments.at(1), "level_end");
            // Shown carries the selected member's record (the reload after the close makes a new one).
            ASSERT_NE(ad->Data(), nullptr);
            EXPECT_EQ(ad->Data()->Id, c.chosen);
            const std::string shown = "Shown(" + ad->Data()->UID + ")";
            Settle();
            const auto heard = recorder.Take();
            EXPECT_NE(std::find(heard.begin(), heard.end(), shown), heard.end()) << testing::PrintToString(heard);
            // The first selection is logged as a switch too, even when it falls on the first
            // member.
            EXPECT_TRUE(Logged("Log: " + kind.prefix + kind.switchedLine + "\"" + c.chosen + "\""));
        }
    }
}

// A member's score is its revenue, less the seconds since it was switched to once it has been
// current for the interval. With an interval of 60, "fast" at 0.05 falls to about 0.05 - 61 =
// -60.95 and loses to "main" at 0. An interval of 0 turns the penalty off, so "fast" keeps
// winning.
TEST_F(MultiFullscreenAdTest, AMemberSelectedForTheIntervalLosesToANeverLoadedOneAndWinsBackWithANewSwitchTime) {
    for (const Kind& kind : Kinds()) {
        for (const float interval : {60.0f, 0.0f}) {
            SCOPED_TRACE(std::string(kind.name) + " interval " + std::to_string(interval));
            TearDown();
            SetUp();
            (*config).*kind.forceSwitchInterval = interval;
            // Without a reload after the close "fast" keeps the revenue of the ad it showed.
            (*Lumara::Config()).*kind.autoLoadAfterClose = false;
            sdk->ScriptLoad("fast", LoadAnswer::Loaded(Ad("AppLovin", 0.05)));
            // "main" gets no answer, so it has no revenue and scores 0. It can still be selected,
            // because the choice goes by score and not by whether a member is loaded.
            sdk->ScriptLoad("main", LoadAnswer::Never());
            const auto ad = Make(kind);
            ad->Initialize();
            Settle();
            ad->Show("a");
            Settle();
            // The wall clock steps back an hour; only real seconds count.
            Engine::Device::SetUtcNow(Engine::Device::UtcNow() - std::chrono::hours(1));
            // This must exceed the 60 s interval. It also takes the unanswered load of "main" past
            // its 60 s watchdog, and the events and lines of that failure are dropped just below.
            Pass(61.0);
            recorder.Take();
            log.Clear();
            ad->Show("b");
            Settle();
            if (interval == 0.0f) {
                // Still "fast" with the interval off, although its ad has been shown and nothing
                // was loaded again: the revenue it keeps is enough to be selected.
                ad->Show("c");
                EXPECT_EQ(Shows(kind), (Strings{"fast", "fast", "fast"}));
                continue;
            }
            EXPECT_EQ(Shows(kind), (Strings{"fast", "main"}));
            const auto heard = recorder.Take();
            // The show of "main" fails for want of an ad, and subscribers must hear that once, not
            // once from the member and again from the object.
            EXPECT_EQ(std::count(heard.begin(), heard.end(), "FailedToShow"), 1);
            EXPECT_EQ(TimesLogged("Log: " + kind.prefix + "OnFailedToShow"), 1);
            ad->Show("c");
            EXPECT_EQ(Shows(kind), (Strings{"fast", "main", "fast"}));
            // Show "b": "fast" has been current for 61 s and a few frames, "main" was never switched to.
            const std::string scoreLine = "Log: " + kind.prefix + "fast - rev: 0.05 - time passed: 00:01:01.";
            EXPECT_TRUE(LoggedLike(scoreLine, " - score: -60.9")) << testing::PrintToString(AdapterLines());
            EXPECT_TRUE(Logged("Log: " + kind.prefix + "main - rev: 0 - time passed: 00:00:00.000 - score: 0"));
            EXPECT_TRUE(Logged("Log: " + kind.prefix + "Current " + kind.unitWord + " ad unit is fast, ecpm: 0.05"));
            EXPECT_TRUE(Logged("Log: " + kind.prefix + kind.unitWord + " main, ecpm: 0"));
            // Show "c": "fast" is no longer current, so its old switch time costs nothing.
            EXPECT_TRUE(LoggedLike(scoreLine, " - score: 0.05"));
            const auto lines = AdapterLines();
            // The log was cleared after show "a", so the one line expected here is the switch back
            // at show "c".
            const auto switchedBack = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
                return line.rfind("Log: " + kind.prefix + "fast switched to at: ", 0) == 0;
            });
            EXPECT_EQ(switchedBack, 1);
        }
    }
}

TEST_F(MultiFullscreenAdTest, AWallClockStepForwardDoesNotForceASwitch) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        TearDown();
        SetUp();
        (*Lumara::Config()).*kind.autoLoadAfterClose = false;
        // The calls made while loading are cleared by Loaded, so the list checked at the end holds
        // just the two shows.
        const auto ad = Loaded(kind, 0.05, 0.02);
        ad->Show("a");
        Settle();
        // The opposite step to the test above: three hours on the wall clock but about one second
        // of real time, so "fast" keeps its full 0.05 against 0.02.
        Engine::Device::SetUtcNow(Engine::Device::UtcNow() + std::chrono::hours(3));
        Pass(1.0);
        ad->Show("b");
        EXPECT_EQ(Shows(kind), (Strings{"fast", "fast"}));
    }
}

TEST_F(MultiFullscreenAdTest, LoadsWhileBlockedRunOnePassOnUnblock) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        TearDown();
        SetUp();
        // Failing loads leave both members idle. A loaded member would not be asked again, and the
        // pass after the unblock could not be seen for it.
        sdk->SetDefaultLoad(LoadAnswer::Failed(204));
        const auto ad = Make(kind);
        ad->Initialize();
        Settle();
        sdk->ClearCalls();
        // The two Load calls made while blocked leave a single request behind, so the unblock asks
        // each member once and not twice.
        ad->BlockLoad();
        ad->Load();
        ad->Load();
        Settle();
        EXPECT_TRUE(Loads(kind).empty());
        ad->UnblockLoad();
        EXPECT_EQ(Loads(kind), (Strings{"fast", "main"}));
        Settle();
        // The first unblock has used up the remembered request, so a second one sends nothing.
        ad->UnblockLoad();
        EXPECT_EQ(Loads(kind), (Strings{"fast", "main"}));
        // Only the interstitial writes the lines of its requests.
        const bool writes = std::string(kind.name) == "interstitial";
        for (const std::string line :
             {"Loading is blocked, will load once unblocked", "Load was requested while blocked, loading now...",
              "Block loading", "Unblock loading", "Load request made to main"}) {
            EXPECT_EQ(Logged("Log: " + kind.prefix + line), writes) << line;
        }
    }
}

// The flag given to Closed is the member's own. It stays true for an interstitial whatever the
// show script, and for a rewarded video it tells whether the reward was earned.
TEST_F(MultiFullscreenAdTest, MembersAreAskedToLoadBeforeSubscribersHearClosedWithTheMembersFlag) {
    struct Case {
        const char* kind;
        bool autoLoad;
        ShowScript script;
        bool closedFlag;
    };
    const std::vector<Case> cases{
        {"interstitial", true, ShowScript::Standard(), true},
        {"interstitial", false, ShowScript::WithoutReward(), true},
        {"rewarded", true, ShowScript::Standard(), true},
        {"rewarded", true, ShowScript::WithoutReward(), false},
        {"rewarded", false, ShowScript::Standard(), true},
    };
    const auto lumara = Lumara::Config();
    ASSERT_NE(lumara, nullptr);
    for (const Case& c : cases) {
        // Entry 0 of the table is the interstitial and entry 1 the rewarded video.
        const Kind& kind = std::string(c.kind) == "interstitial" ? Kinds()[0] : Kinds()[1];
        SCOPED_TRACE(std::string(c.kind) + (c.autoLoad ? " auto-load" : " no auto-load"));
        TearDown();
        SetUp();
        (*Lumara::Config()).*kind.autoLoadAfterClose = c.autoLoad;
        sdk->SetDefaultShow(c.script);
        const auto ad = Loaded(kind, 0.05, 0.02);
        // "main" is still loaded: only "fast", whose ad was shown, reaches the SDK again.
        std::vector<Strings> loadsAtClose;
        std::vector<bool> flags;
        // The loads are read inside the handler, at the moment Closed is raised. Reading them
        // after Settle would show that the reload happened, but not that it came before the event.
        ad->Closed().Subscribe([&](const bool& flag) {
            loadsAtClose.push_back(Loads(kind));
            flags.push_back(flag);
        });
        ad->Show("x");
        Settle();
        // A rewarded close without the reward waits its grace first.
        Pass(1.0);
        ASSERT_EQ(flags.size(), 1u);
        EXPECT_EQ(flags[0], c.closedFlag);
        // Loaded cleared the earlier calls, so with auto-load the list holds the one reload, and
        // without it nothing.
        EXPECT_EQ(loadsAtClose[0], c.autoLoad ? Strings{"fast"} : Strings{});
    }
}

// An empty id list is a valid object: its methods may be called, and they answer with false, a
// null record and log lines instead of events.
TEST_F(MultiFullscreenAdTest, WithoutMembersNothingIsEnabledAndShowDoesNothing) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const auto ad = Make(kind, Strings{});
        ad->Initialize();
        ad->Load();
        ad->Show("x");
        Settle();
        EXPECT_FALSE(ad->Enabled());
        EXPECT_FALSE(ad->IsLoaded());
        EXPECT_EQ(ad->Data(), nullptr);
        EXPECT_TRUE(Shows(kind).empty());
        EXPECT_TRUE(recorder.Take().empty());
        EXPECT_TRUE(Logged("Log: " + kind.prefix + "No current " + kind.unitWord + "!"));
        EXPECT_TRUE(Logged("Log: " + kind.prefix + "Empty selection, skip"));
    }
    // The text is empty without a member and carries the member's type name with one.
    EXPECT_EQ(MultiRewardedVideoAd(Strings{}).ToString(), "");
    EXPECT_EQ(MultiRewardedVideoAd(Strings{"fast"}).ToString(), "UnitRewardedVideoAd");
    // Blank ids do not count as usable: " " beside "main" leaves the object enabled, while " " and
    // "" together do not.
    EXPECT_TRUE(MultiInterstitialAd(Strings{" ", "main"}).Enabled());
    EXPECT_FALSE(MultiInterstitialAd(Strings{" ", ""}).Enabled());
}

TEST_F(MultiFullscreenAdTest, InitializeRunsOnceAndWritesItsLines) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        // A first member that stays silent keeps the phase open, so any load beyond the single one
        // to "fast" would have to come from the second Initialize.
        sdk->ScriptLoad("fast", LoadAnswer::Never());
        const auto ad = Make(kind);
        // Members that do not listen yet refuse, since the SDK's answer could never reach them.
        ad->Load();
        EXPECT_TRUE(Loads(kind).empty());
        // The refusal is written by the members and not by the object, so the line starts with a
        // member's tag. The shortened "[UNIT" matches the tags of both kinds.
        EXPECT_TRUE(LoggedLike("Error: [UNIT", "Load refused before Initialize: main"));
        ad->Initialize();
        ad->Initialize();
        Settle();
        EXPECT_EQ(Loads(kind), Strings{"fast"});
        EXPECT_EQ(TimesLogged("Log: " + kind.prefix + "Attempt to initialize already initialized ad instance"), 1);
        // This test does not rebuild the fixture between kinds, so the recorded calls are cleared
        // here. The log is kept, because the checks after the loop need lines from both rounds.
        sdk->ClearCalls();
    }
    EXPECT_TRUE(Logged("Log: [MULTIINTERAD] Initialize interstitials"));
    EXPECT_TRUE(Logged("Log: [MULTIREWARDEDAD] Initialize rewarded ads"));
    EXPECT_TRUE(Logged("Log: [MULTIINTERAD] Load request to fast as first ad!"));
    // The request lines are written by the interstitial class alone, so the same line with the
    // rewarded tag must not appear.
    EXPECT_FALSE(Logged("Log: [MULTIREWARDEDAD] Load request to fast as first ad!"));
}

} // namespace
} // namespace LongshotTests::Ads
