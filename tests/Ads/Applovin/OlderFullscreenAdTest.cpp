// The adapter's older interstitial and rewarded ads: the configuration's id read at every use, every
// callback of the format handled once the object has a load record, the reward's grace, the watchdog
// and the refused loads. Driven over the simulated SDK.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/AdDTO.h"
#include "Ads/AdErrorDTO.h"
#include "Ads/Applovin/ApplovinAdTestSupport.h"
#include "Ads/Applovin/InterstitialAd.h"
#include "Ads/Applovin/RewardedVideoAd.h"
#include "Ads/Applovin/UnitInterstitialAd.h"
#include "Ads/Simulated/DummyAdsTestSupport.h"

namespace LongshotTests::Ads {
namespace {

using Platform::AppLovin::LoadAnswer;
using Platform::AppLovin::ShowScript;
using QuillmereGames::LumaraModule::AdOpError;
using QuillmereGames::LumaraModule::Services::Applovin::ApplovinMediationServiceConfig;
using QuillmereGames::LumaraModule::Services::Applovin::FullscreenAdCore;
using QuillmereGames::LumaraModule::Services::Applovin::Interstitials::InterstitialAd;
using QuillmereGames::LumaraModule::Services::Applovin::Interstitials::UnitInterstitialAd;
using QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos::RewardedVideoAd;
using Strings = std::vector<std::string>;

/// One of the two formats, as the tests make and drive it.
struct Kind {
    // A label for failure messages; one test also compares it with "interstitial" to choose the
    // expected Format, so renaming it changes that check.
    const char* name;
    // A pointer to the configuration's field, not a copy of the id. Tests both read and overwrite
    // the setting through (*config).*kind.id, which lets them change it while an ad object is
    // alive.
    std::string ApplovinMediationServiceConfig::*id;
    std::function<std::shared_ptr<FullscreenAdCore>()> make;
    const char* loadCall;
    const char* showCall;
    // The prefix the ad puts after "Log: " or "Error: " in its own log lines; the tests build the
    // whole line around it.
    const char* tag;
    // A complete log line, level included, unlike loadedLine below, which needs "Log: " in front
    // and the unit id behind.
    const char* invalidIdLine;
    const char* loadedLine;
};

// The order matters: tests that need one particular format take it by index, interstitial at 0 and
// rewarded at 1.
const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds{
        {"interstitial", &ApplovinMediationServiceConfig::_androidInterstitialAdUnitID,
         [] { return std::make_shared<InterstitialAd>(); }, "LoadInterstitial", "ShowInterstitial", "[INTERSTITIALAD]",
         "Error: Interstitial ID is invalid", "OnInterstitialLoaded: "},
        {"rewarded", &ApplovinMediationServiceConfig::_androidRewardedVideoAdUnitID,
         [] { return std::make_shared<RewardedVideoAd>(); }, "LoadRewardedAd", "ShowRewardedAd", "[REWARDEDAD]",
         "Error: Rewarded Video ID is invalid", "OnRewardedAdLoaded: "},
    };
    return kinds;
}

class OlderFullscreenAdTest : public ApplovinAdFixture {
protected:
    // Both ids are in place before the SDK starts, so a test that doesn't care about ids can load
    // at once, and one that does overwrites them later.
    void SetUp() override {
        ApplovinAdFixture::SetUp();
        config->_androidInterstitialAdUnitID = "inter-1";
        config->_androidRewardedVideoAdUnitID = "rewarded-1";
        sdk->InitializeSdk();
        Settle();
    }

    /// A new initialised ad of `kind` whose events `recorder` hears.
    static std::shared_ptr<FullscreenAdCore> Make(const Kind& kind, AdRecorder& recorder) {
        auto ad = kind.make();
        ad->Initialize();
        // Listening starts after Initialize, so a recorder holds events from Load onwards and
        // nothing from the setup.
        recorder.Listen(static_cast<QuillmereGames::LumaraModule::IAdFullScreen&>(*ad));
        return ad;
    }
    std::string Id(const Kind& kind) const { return (*config).*kind.id; }
};

// Callbacks are not matched to the object that asked. One loaded callback finishes the load of
// each object that has a load record, even when it names another unit, while an object that has
// not loaded logs the callback and raises nothing.
TEST_F(OlderFullscreenAdTest, TwoObjectsBothReactToOneCallbackWhateverTheUnitAndOneWithoutALoadIgnoresIt) {
    for (const Kind& kind : Kinds()) {
        const std::string id = Id(kind);
        // The first load is never answered: only the second one's callback comes.
        sdk->ScriptLoad(id, LoadAnswer::Never());
        // Scripted answers are used in the order they were queued: a's load takes Never and b's
        // takes Loaded, so exactly one callback reaches three listening objects.
        sdk->ScriptLoad(id, LoadAnswer::Loaded());
        AdRecorder first;
        AdRecorder second;
        AdRecorder idle;
        const auto a = Make(kind, first);
        const auto b = Make(kind, second);
        const auto unloaded = Make(kind, idle);
        a->Load();
        b->Load();
        Settle();
        // The first LoadedStatusChanged comes from Load itself, as loading begins. The other three
        // come from the callback, so a gets them from b's answer.
        const Strings loaded{"LoadedStatusChanged", "Loaded", "LoadedStatusChanged", "AdDataObtained"};
        EXPECT_EQ(first.Take(), loaded) << kind.name;
        EXPECT_EQ(second.Take(), loaded) << kind.name;
        EXPECT_FALSE(a->IsLoading()) << kind.name << ": its own load never came back";
        EXPECT_TRUE(idle.Take().empty()) << kind.name;
        EXPECT_TRUE(Logged("Log: " + std::string(kind.tag) + " Callback before the first load ignored")) << kind.name;
        EXPECT_EQ(sdk->Calls(kind.loadCall).size(), 2u) << kind.name;
        EXPECT_TRUE(Logged("Log: " + std::string(kind.loadedLine) + id)) << kind.name;
    }

    // A unit ad on another unit loads: the older interstitial takes its callback too.
    config->_androidInterstitialAdUnitID = "inter-3";
    AdRecorder older;
    const auto interstitial = Make(Kinds()[0], older);
    sdk->ScriptLoad("inter-3", LoadAnswer::Never());
    interstitial->Load();
    ASSERT_TRUE(interstitial->IsLoading());
    // Drops the LoadedStatusChanged raised by its own Load, which is why three events are expected
    // below and not four.
    older.Take();
    UnitInterstitialAd other("inter-2");
    other.Initialize();
    other.Load();
    Settle();
    EXPECT_EQ(older.Take(), (Strings{"Loaded", "LoadedStatusChanged", "AdDataObtained"}));
    EXPECT_EQ(interstitial->Data()->Id, "inter-2") << "the record takes the SDK's unit";
}

// A rewarded ad that is hidden without a reward holds its close back for 0.5 seconds. A reward
// inside that time closes it at once with true; otherwise the close reports false when the time is
// up, and a later reward changes nothing.
TEST_F(OlderFullscreenAdTest, ARewardedCloseWithoutARewardWithinTheGraceReportsFalse) {
    struct Case {
        const char* name;
        ShowScript script;
        // Seconds from hidden to the expected close; 0 means the reward came first and the close
        // follows without waiting.
        double waitBeforeClose;
        // The flag the close event must carry, compared when there is a wait; the case without one
        // expects true directly.
        bool watched;
    };
    const Kind& rewarded = Kinds()[1];
    for (const Case& c : {Case{"reward before hidden", ShowScript::Standard(), 0.0, true},
                          Case{"reward within the grace", ShowScript::RewardAfterHidden(0.25), 0.25, true},
                          Case{"reward after the grace", ShowScript::RewardAfterHidden(1.0), 0.5, false},
                          Case{"no reward", ShowScript::WithoutReward(), 0.5, false}}) {
        sdk->ScriptShow("rewarded-1", c.script);
        AdRecorder recorder;
        const auto ad = Make(rewarded, recorder);
        ad->Load();
        Settle();
        recorder.Take();
        ad->Show("Tag");
        Settle();
        const std::string shown = "Shown(" + ad->Data()->UID + ")";
        if (c.waitBeforeClose > 0.0) {
            EXPECT_EQ(recorder.Take(), (Strings{shown, "RevenueDataObtained"})) << c.name;
            // Stops 0.125 seconds short of the close. For the 0.5 case that is 0.375 of silence,
            // and the next 0.125 lands exactly on the limit; these values are exact in binary, so
            // no rounding creeps in.
            Advance(c.waitBeforeClose - 0.125);
            Settle();
            EXPECT_TRUE(recorder.Take().empty()) << c.name << ": the close waits";
            Advance(0.125);
            Settle();
            EXPECT_EQ(recorder.Take(), Strings{c.watched ? "Closed(true)" : "Closed(false)"}) << c.name;
        } else {
            EXPECT_EQ(recorder.Take(), (Strings{shown, "RevenueDataObtained", "Closed(true)"})) << c.name;
        }
        // Goes well past the late reward: in the third case time reaches 1.5 seconds, after the
        // reward at 1.0, and still no second close appears.
        Advance(1.0);
        Settle();
        EXPECT_TRUE(recorder.Take().empty()) << c.name << ": one close only";
        EXPECT_FALSE(ad->IsShowing()) << c.name;
    }
}

// The ad keeps no copy of its id and does not trim it. Changing the setting between calls
// redirects the next call, and the spaces of " unit-a " reach the SDK untouched.
TEST_F(OlderFullscreenAdTest, TheConfigurationsIdIsReadAtEveryUseAsAuthored) {
    for (const Kind& kind : Kinds()) {
        (*config).*kind.id = " unit-a ";
        sdk->ScriptLoad(" unit-a ", LoadAnswer::Loaded());
        AdRecorder recorder;
        const auto ad = Make(kind, recorder);
        EXPECT_TRUE(ad->Enabled());
        ad->Load();
        ASSERT_EQ(sdk->Calls(kind.loadCall).size(), 1u);
        EXPECT_EQ(sdk->Calls(kind.loadCall)[0].arguments, Strings{" unit-a "}) << kind.name;
        EXPECT_EQ(ad->Data()->Id, " unit-a ");
        EXPECT_EQ(ad->Data()->Format, kind.name == std::string("interstitial") ? "INTER" : "REWARDED");
        Settle();
        EXPECT_TRUE(ad->IsLoaded()) << kind.name;

        (*config).*kind.id = "unit-b";
        // The same object was loaded a moment ago; readiness is asked for the id now configured,
        // so the answer turns false without any event.
        EXPECT_FALSE(ad->IsLoaded()) << kind.name << ": nothing is ready for the new id";
        // Show is not held back by IsLoaded: the call still goes to the SDK, with the new id and
        // the tag as placement.
        ad->Show("Place");
        ASSERT_EQ(sdk->Calls(kind.showCall).size(), 1u);
        EXPECT_EQ(sdk->Calls(kind.showCall)[0].arguments[0], "unit-b") << kind.name;
        EXPECT_EQ(sdk->Calls(kind.showCall)[0].arguments[1], "Place") << kind.name;

        (*config).*kind.id = "";
        EXPECT_FALSE(ad->Enabled());
        Settle();
        // With an empty id Load stops at a log line, so the count stays at the one call made for "
        // unit-a ".
        ad->Load();
        EXPECT_EQ(sdk->Calls(kind.loadCall).size(), 1u) << kind.name;
        EXPECT_TRUE(Logged(kind.invalidIdLine)) << kind.name;
        sdk->ClearCalls();
    }
}

// Load needs Initialize first, a repeated Initialize is harmless, and loads asked for during a
// block are remembered as one.
TEST_F(OlderFullscreenAdTest, InitializeOnceTheLoadBlockAndTheRefusedLoadBeforeInitialize) {
    for (const Kind& kind : Kinds()) {
        const auto early = kind.make();
        early->Load();
        EXPECT_TRUE(sdk->Calls(kind.loadCall).empty()) << kind.name;
        EXPECT_TRUE(Logged("Error: " + std::string(kind.tag) + " Load refused before Initialize")) << kind.name;

        early->Initialize();
        early->Initialize();
        EXPECT_TRUE(Logged("Log: " + std::string(kind.tag) + " Attempt to initialize ad")) << kind.name;
        EXPECT_TRUE(Logged("Log: " + std::string(kind.tag) + " Initializing ad")) << kind.name;
        early->BlockLoad();
        early->Load();
        early->Load();
        early->Load();
        EXPECT_TRUE(sdk->Calls(kind.loadCall).empty()) << kind.name;
        // The first unblock sends a single load for the three that were blocked; the second finds
        // nothing waiting and sends none.
        early->UnblockLoad();
        early->UnblockLoad();
        EXPECT_EQ(sdk->Calls(kind.loadCall).size(), 1u) << kind.name;
    }
    // Counted after the loop because each format subscribes separately: two Initialize calls on
    // each object still give one subscription per format.
    EXPECT_EQ(sdk->Calls("SubscribeInterstitialCallbacks").size(), 1u);
    EXPECT_EQ(sdk->Calls("SubscribeRewardedCallbacks").size(), 1u);
}

TEST_F(OlderFullscreenAdTest, ALoadUnansweredFor60SecondsCountsAsFailed) {
    for (const Kind& kind : Kinds()) {
        sdk->ScriptLoad(Id(kind), LoadAnswer::Never());
        AdRecorder recorder;
        const auto ad = Make(kind, recorder);
        ad->Load();
        recorder.Take();
        // Together the two steps straddle the limit: 59.875 seconds is still loading, 60.125 is
        // past it.
        Advance(59.875);
        Settle();
        EXPECT_TRUE(ad->IsLoading()) << kind.name;
        Advance(0.25);
        Settle();
        EXPECT_FALSE(ad->IsLoading()) << kind.name;
        EXPECT_EQ(recorder.Take(), (Strings{"FailedToLoad", "ErrorDataObtained"})) << kind.name;
        EXPECT_EQ(ad->ErrorData()->OpType, AdOpError::Load);
        // A timeout has no SDK error code, so the reason is this fixed word.
        EXPECT_EQ(ad->ErrorData()->Reason, "watchdog");
    }
}

} // namespace
} // namespace LongshotTests::Ads
