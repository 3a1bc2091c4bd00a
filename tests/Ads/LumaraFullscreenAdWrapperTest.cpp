/*
 * Tests the choice between a rewarded video and an interstitial when a caller asks for a
 * fullscreen ad. Scripted ads end their loads with a chosen revenue, from which the wrapper keeps
 * a value for each record. A request then compares the two formats, shows one of them and returns
 * the choice, and closing the scripted ad runs the caller's success or failure action. The tests
 * therefore go through start, loads, request and close in that order, and read the result from the
 * recorded actions, the wrapper's log lines and the analytics journal. Several tests rebuild the
 * fixture for each case of a table.
 */
#include "Ads/LumaraFullscreenAdWrapper.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/Support/FormatTestSupport.h"
#include "Ads/Support/LumaraTestSupport.h"
#include "Analytics/Pellworth.h"
#include "Engine/Device/Device.h"
#include "Foundation/Runtime/DateTimeUtility.h"

namespace LongshotTests::Ads {
namespace {

using namespace std::chrono_literals;
using QuillmereGames::LumaraModule::LumaraFullscreenAdWrapper;
using QuillmereGames::PellworthModule::Pellworth;
using Choice = LumaraFullscreenAdWrapper::Choice;
using Strings = std::vector<std::string>;

// A whole second, so that the record times print exactly.
const auto Noon = std::chrono::sys_days{std::chrono::May / 1 / 2026} + 12h;

/// Ecpm in US cents per thousand impressions as the US-dollar revenue of one impression.
constexpr double Revenue(double ecpm) {
    // One dollar is 100 cents and the rate is for 1000 impressions, hence 100 * 1000. An ecpm of
    // 900 is 9 dollars per thousand, or 0.009 dollars for one impression.
    return ecpm / 100000.0;
}

// Fixes the clock at Noon and lifts the interstitial's show caps, so that only the wrapper's own
// rules decide a request unless a test sets a cooldown itself.
class LumaraFullscreenAdWrapperTest : public FormatFixture {
protected:
    void SetUp() override {
        FormatFixture::SetUp();
        Engine::Device::SetUtcNow(Noon);
        AdAnalytics().clear();
        Pellworth::RegisterService(&JournalFirebase::Instance());
        // Interstitials may follow each other at once.
        Config().FirstInterstitialShowCap = 0;
        Config().InterstitialShowCap = 0;
    }
    void TearDown() override {
        FormatFixture::TearDown();
        AdAnalytics().clear();
    }

    // Both accessors look the ad up on each call, so they still give the current one after a test
    // has rebuilt the fixture. A reference kept across such a rebuild would not.
    static ScriptedFullScreenAd& Interstitial() { return *Network().interstitial; }
    static ScriptedFullScreenAd& Rewarded() { return *Network().rewardedVideo; }

    /// A request whose actions write "success" or "fail" into `ran`.
    Choice Request(const std::string& tag = "shop-freecoin") {
        // The actions may run long after this call returns, when the ad is closed, so they write
        // into a member of the fixture and not into a local.
        return LumaraFullscreenAdWrapper::ShowFullscreenAd([this] { ran.emplace_back("success"); },
                                                           [this] { ran.emplace_back("fail"); }, tag);
    }

    /// The wrapper's messages, each after its log type, without the identifier line.
    Strings WrapperSaid() const {
        Strings lines;
        for (const auto& line : LinesOf(LumaraFullscreenAdWrapper::LoggerName)) {
            // Messages can span several lines, so the cut is made at the last "\n[" and not the
            // first. A line without one is kept whole, since substr accepts npos as its length.
            lines.push_back(line.substr(0, line.rfind("\n[")));
        }
        return lines;
    }

    // Keeps the whole journal entry, parameters included, so tests can compare the values and
    // their types as well as the number of events.
    static Strings RepurposeEvents() {
        Strings events;
        for (const auto& call : AdAnalytics()) {
            if (call.starts_with("Firebase ad_format_repurpose")) {
                events.push_back(call);
            }
        }
        return events;
    }

    // Outcomes in the order the actions ran. Calling SetUp again does not empty it, so tests that
    // loop over cases clear it themselves.
    Strings ran;
};

// An interstitial has to pay strictly more to replace the rewarded video. At 900 against 900 the
// rewarded video is shown and no substitution event is sent.
TEST_F(LumaraFullscreenAdWrapperTest, EqualValuesGiveTheRewardedVideo) {
    Start();
    Interstitial().EndLoad(true, Revenue(900));
    Rewarded().EndLoad(true, Revenue(900));
    EXPECT_EQ(Request(), Choice::RewardedVideo);
    EXPECT_EQ(Rewarded().showTags, Strings{"shop-freecoin"});
    EXPECT_EQ(Interstitial().showTags, Strings{});
    Rewarded().Close(true);
    EXPECT_EQ(ran, Strings{"success"});
    EXPECT_EQ(RepurposeEvents(), Strings{});
}

// Interstitials may replace the rewarded video only a limited number of times in a row, however
// well they pay. The forced rewarded video sets the count back to 0 and the substitutions begin
// again.
TEST_F(LumaraFullscreenAdWrapperTest, ABetterPayingInterstitialServesUntilTheLimitForcesARewardedVideo) {
    Start();
    ASSERT_EQ(Config().FullscreenAdWrapperIntersBeforeForcedRewarded, 2);
    Interstitial().EndLoad(true, Revenue(1500));
    Rewarded().EndLoad(true, Revenue(900));
    struct Step {
        Choice choice;
        std::int64_t count;
    };
    // With 1500 against 900 and a limit of 2, the first two requests take the interstitial and
    // raise the count to 1 and 2. The third finds the limit reached and takes the rewarded video,
    // and the fourth starts over at 1.
    const std::vector<Step> steps{
        {Choice::Interstitial, 1}, {Choice::Interstitial, 2}, {Choice::RewardedVideo, 0}, {Choice::Interstitial, 1}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        ran.clear();
        const Choice choice = Request();
        EXPECT_EQ(choice, steps[i].choice) << i;
        EXPECT_EQ(LumaraFullscreenAdWrapper::SubstitutionsInARow(), steps[i].count) << i;
        auto& shown = choice == Choice::Interstitial ? Interstitial() : Rewarded();
        auto& other = choice == Choice::Interstitial ? Rewarded() : Interstitial();
        EXPECT_EQ(LumaraFullscreenAdWrapper::SubstitutionOpen(), choice == Choice::Interstitial) << i;
        // The shown ad's record has left its map; the other one's stays.
        const auto& shownValues = choice == Choice::Interstitial ? LumaraFullscreenAdWrapper::InterstitialValues()
                                                                 : LumaraFullscreenAdWrapper::RewardedValues();
        EXPECT_EQ(shownValues.count(shown.data->UID), 0u) << i;
        // Checks that the ad not chosen was left alone in this round. At steps 0 and 1 the
        // rewarded video has not been shown yet, at step 3 it has been shown once, by step 2, and
        // at step 2 the interstitial has been shown twice.
        EXPECT_EQ(other.showTags.size(), choice == Choice::Interstitial ? static_cast<std::size_t>(i == 3 ? 1 : 0)
                                                                        : static_cast<std::size_t>(2))
            << i;
        // An interstitial's close is a success whatever it carries.
        shown.Close(false);
        EXPECT_EQ(ran, choice == Choice::Interstitial ? Strings{"success"} : Strings{"fail"}) << i;
        EXPECT_FALSE(LumaraFullscreenAdWrapper::SubstitutionOpen()) << i;
        // Loads the shown ad again at its old value, because its record has left the map. The
        // other ad still has its record, so the next request again compares 1500 with 900.
        shown.EndLoad(true, Revenue(choice == Choice::Interstitial ? 1500 : 900));
    }
    // Steps 0, 1 and 3 were substitutions; the forced rewarded video sends no such event.
    EXPECT_EQ(RepurposeEvents().size(), 3u);
}

// With nothing loaded both values are 0, yet the tie does not go to the rewarded video as it does
// between loaded ads. The request still counts as a substitution, and its event reports both
// values as 0.
TEST_F(LumaraFullscreenAdWrapperTest, NeitherLoadedTakesTheInterstitialPathWithTheEventAndTheCount) {
    Start();
    EXPECT_EQ(Request("fail-skiplevel"), Choice::Interstitial);
    EXPECT_EQ(Interstitial().showTags, Strings{"fail-skiplevel"});
    EXPECT_EQ(Rewarded().showTags, Strings{});
    EXPECT_EQ(LumaraFullscreenAdWrapper::SubstitutionsInARow(), 1);
    EXPECT_EQ(RepurposeEvents(), Strings{"Firebase ad_format_repurpose {request_format=rewarded_video:Text, "
                                         "displayed_format=interstitial:Text, ecpm_interstitial=0:Double, "
                                         "ecpm_rewardedVideo=0:Double, rewarded_video_loaded=False:Text}"});
}

TEST_F(LumaraFullscreenAdWrapperTest, TheEventCarriesTheValuesAsDoublesAndTheRewardedStateAsText) {
    Start();
    // 1562.5 cents per thousand is 0.015625 dollars, which is 1/64 and exact in binary, so the
    // fraction comes back unrounded. The 800 shows that a whole value is still sent as a Double.
    Interstitial().EndLoad(true, Revenue(1562.5));
    Rewarded().EndLoad(true, Revenue(800));
    EXPECT_EQ(Request(), Choice::Interstitial);
    EXPECT_EQ(RepurposeEvents(), Strings{"Firebase ad_format_repurpose {request_format=rewarded_video:Text, "
                                         "displayed_format=interstitial:Text, ecpm_interstitial=1562.5:Double, "
                                         "ecpm_rewardedVideo=800:Double, rewarded_video_loaded=True:Text}"});
}

// An interstitial that is already showing, or is switched off by no-ads, is not picked even when
// it would pay more. No substitution is opened or counted, and no event is sent.
TEST_F(LumaraFullscreenAdWrapperTest, AnInterstitialThatWouldRefuseLeavesTheRequestToTheRewardedVideo) {
    struct Case {
        const char* name;
        bool noAds;
        bool showing;
    };
    // The inventory's store outlives the process resets, so the no-ads case comes last.
    for (const Case& c : {Case{"showing", false, true}, Case{"no-ads", true, false}}) {
        // The framework has already called SetUp once before the test body and will call TearDown
        // after it, so this order keeps the calls paired while each case gets a fresh fixture.
        TearDown();
        SetUp();
        Start(true, c.noAds);
        if (!c.noAds) {
            Interstitial().EndLoad(true, Revenue(1500));
            Rewarded().EndLoad(true, Revenue(900));
            Interstitial().isShowing = true;
        }
        ran.clear();
        EXPECT_EQ(Request(), Choice::RewardedVideo) << c.name;
        EXPECT_EQ(Rewarded().showTags, Strings{"shop-freecoin"}) << c.name;
        EXPECT_FALSE(LumaraFullscreenAdWrapper::SubstitutionOpen()) << c.name;
        EXPECT_EQ(LumaraFullscreenAdWrapper::SubstitutionsInARow(), 0) << c.name;
        EXPECT_EQ(RepurposeEvents(), Strings{}) << c.name;
        Rewarded().Close(true);
        // A late close of the interstitial must not reach this request's actions; if it did, `ran`
        // would hold a second entry.
        Interstitial().Close(true);
        EXPECT_EQ(ran, Strings{"success"}) << c.name << ": the rewarded video's close, once";
    }
}

// A cooldown differs from an interstitial that is already showing: the interstitial is still
// chosen, but the show is refused before it reaches the network. The caller gets its failure
// action during the request itself, and no substitution stays open.
TEST_F(LumaraFullscreenAdWrapperTest, AnInterstitialInItsCooldownRunsTheFailureActionAtOnce) {
    Start();
    Interstitial().EndLoad(true, Revenue(1500));
    Rewarded().EndLoad(true, Revenue(900));
    Module::Interstitial()->NextShowTime(QuillmereGames::DateTimeUtility::UtcNow() + 30s);
    EXPECT_EQ(Request(), Choice::Interstitial);
    EXPECT_EQ(ran, Strings{"fail"});
    EXPECT_FALSE(LumaraFullscreenAdWrapper::SubstitutionOpen());
    EXPECT_EQ(Interstitial().showTags, Strings{});
}

TEST_F(LumaraFullscreenAdWrapperTest, AShownWithoutARecordChangesNoMapAndTheCloseEndsTheSubstitution) {
    Start();
    Interstitial().EndLoad(true, Revenue(1500));
    // Copied now, because the next line drops the record it comes from.
    const auto uid = Interstitial().data->UID;
    Interstitial().data = nullptr;
    log.Clear();
    EXPECT_EQ(Request(), Choice::Interstitial);
    // Without a record the wrapper has no identifier to remove, so the entry stays at 1500. The
    // close still has to run the success action.
    EXPECT_EQ(LumaraFullscreenAdWrapper::InterstitialValues(), (LumaraFullscreenAdWrapper::ValueMap{{uid, 1500.0}}));
    for (const auto& line : WrapperSaid()) {
        EXPECT_FALSE(line.find("Removing from dictionary") != std::string::npos) << line;
    }
    Interstitial().Close(true);
    EXPECT_EQ(ran, Strings{"success"});
}

TEST_F(LumaraFullscreenAdWrapperTest, TheRecordAndTheRequestAreLoggedLineByLine) {
    Start();
    // Drops the lines of the start. Four remain: the two ad records in load order, the request
    // with its decision, and the removal of the shown record. The clock stands still, so a
    // record's start and end times are equal.
    log.Clear();
    Interstitial().EndLoad(true, Revenue(1562.5));
    const auto& data = *Interstitial().data;
    Rewarded().EndLoad(true, Revenue(800));
    Request();
    const Strings said = WrapperSaid();
    // Has to stop the test when it fails, since the checks below index into the list.
    ASSERT_EQ(said.size(), 4u) << testing::PrintToString(said);
    EXPECT_EQ(said[0], "Log: Ad Data - " + data.UID +
                           ":\n  Creative ID: \n  Ecpm: 1562.5\n  Start Loading Time: 05/01/2026 12:00:00\n"
                           "  End Loading Time: 05/01/2026 12:00:00\n  Ad Format: INTER");
    EXPECT_EQ(said[2], "Log: Request Context:\n  Rewarded Video Loaded: True\n  Interstitial Loaded: True\n"
                       "  Rewarded Revenue Higher: False\n  Interstitial For Rewarded Count Exceeded: False\n"
                       "  Decision: Pick Interstitial.");
    EXPECT_EQ(said[3], "Log: Interstitial " + data.UID + " was shown by Lumara. Removing from dictionary.");
}

// In the first case both ads are worth 900, so even a tie is logged with the "higher revenue"
// wording. In the last case the interstitial is picked with a value of 0, because the rewarded
// video is not loaded and its 900 does not count.
TEST_F(LumaraFullscreenAdWrapperTest, TheDecisionLinesNameTheReason) {
    struct Case {
        const char* name;
        bool interstitialLoaded;
        bool rewardedLoaded;
        double interstitialValue;
        const char* decision;
    };
    for (const Case& c :
         {Case{"higher", true, true, 900,
               "Pick Rewarded because it has higher revenue or "
               "Interstitial for Rewarded count exceeded."},
          Case{"interstitial not loaded", false, true, 1500, "Pick Rewarded because Interstitial is not loaded."},
          Case{"rewarded not loaded", true, false, 0, "Pick Interstitial."}}) {
        TearDown();
        SetUp();
        Start();
        Interstitial().EndLoad(true, Revenue(c.interstitialValue));
        Rewarded().EndLoad(true, Revenue(900));
        // The loaded states are changed after both loads have ended, so the wrapper holds values
        // for both ads while one reports itself as not loaded. The decision must follow the
        // reported state.
        Interstitial().isLoaded = c.interstitialLoaded;
        Rewarded().isLoaded = c.rewardedLoaded;
        log.Clear();
        Request();
        const Strings said = WrapperSaid();
        ASSERT_FALSE(said.empty()) << c.name;
        EXPECT_TRUE(said.front().ends_with(std::string("\n  Decision: ") + c.decision)) << c.name << said.front();
    }
}

// The switch has to be off before the start, because that is where the wrapper decides whether to
// initialise. Afterwards requests still work, but each goes to the rewarded video, even though the
// interstitial is worth more.
TEST_F(LumaraFullscreenAdWrapperTest, SwitchedOffEveryRequestGoesToTheRewardedVideoWithTheErrorLine) {
    Config().FullscreenAdWrapperEnabled = false;
    Start();
    EXPECT_EQ(WrapperSaid(), Strings{"Log: Not initializing LumaraFullscreenAdWrapper because it is disabled in the "
                                     "config. Requests will fallback to rewarded video..."});
    Interstitial().EndLoad(true, Revenue(1500));
    Rewarded().EndLoad(true, Revenue(900));
    log.Clear();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Request(), Choice::RewardedVideo) << i;
        Rewarded().Close(true);
    }
    EXPECT_EQ(Rewarded().showTags.size(), 3u);
    EXPECT_EQ(ran, (Strings{"success", "success", "success"}));
    // One error line for each of the three requests; the warning is not limited to the first.
    EXPECT_EQ(WrapperSaid(), Strings(3, "Error: Attempted to use ApplovinFullscreenAd ad when not initialized. "
                                        "Falling back to rewarded video."));
    EXPECT_EQ(LumaraFullscreenAdWrapper::SubstitutionsInARow(), 0);
    // Stays empty although an interstitial finished loading, so a wrapper that is switched off
    // does not collect values either.
    EXPECT_TRUE(LumaraFullscreenAdWrapper::InterstitialValues().empty());
}

} // namespace
} // namespace LongshotTests::Ads
