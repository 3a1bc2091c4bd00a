// The AppLovin unit interstitial and rewarded ads: callbacks handed to the main thread and filtered
// there by exact id, the load rules and the load block, the records, the reward's grace and the
// load watchdog. The SDK's callbacks come from the simulated SDK's thread or, where a test calls
// them itself, from a std::thread of the test.

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/AdDTO.h"
#include "Ads/AdErrorDTO.h"
#include "Ads/AdRevenueDTO.h"
#include "Ads/Applovin/ApplovinTestSupport.h"
#include "Ads/Applovin/UnitInterstitialAd.h"
#include "Ads/Applovin/UnitRewardedVideoAd.h"
#include "Ads/Simulated/DummyAdsTestSupport.h"
#include "Engine/Device/Device.h"

namespace LongshotTests::Ads {
namespace {

using Platform::AppLovin::AdInfo;
using Platform::AppLovin::ErrorInfo;
using Platform::AppLovin::LoadAnswer;
using Platform::AppLovin::ShowScript;
using QuillmereGames::LumaraModule::AdOpError;
using QuillmereGames::LumaraModule::Services::Applovin::UnitFullscreenAd;
using QuillmereGames::LumaraModule::Services::Applovin::Interstitials::UnitInterstitialAd;
using QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos::UnitRewardedVideoAd;
using Strings = std::vector<std::string>;

/// One of the two formats, as the tests make and drive it.
struct Kind {
    const char* name;
    const char* id;
    // Only constructs the ad and leaves Initialize to the caller, which lets a test call Load on
    // an ad that was never initialised.
    std::function<std::shared_ptr<UnitFullscreenAd>(const std::string& id)> make;
    // The name under which the simulated SDK records the call. Loads() looks it up to count load
    // requests, and the show test uses showCall the same way to read the arguments.
    const char* loadCall;
    const char* showCall;
    /// The callbacks the test's SDK kept for the format.
    std::vector<CapturingMaxSdk::Callbacks> CapturingMaxSdk::*callbacks;
};

// Built once and shared by all the tests. The order matters: tests about a single format take the
// interstitial as Kinds()[0] and the rewarded ad as Kinds()[1].
const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds{
        {"interstitial", "inter-1", [](const std::string& id) { return std::make_shared<UnitInterstitialAd>(id); },
         "LoadInterstitial", "ShowInterstitial", &CapturingMaxSdk::interstitialCallbacks},
        {"rewarded", "rewarded-1", [](const std::string& id) { return std::make_shared<UnitRewardedVideoAd>(id); },
         "LoadRewardedAd", "ShowRewardedAd", &CapturingMaxSdk::rewardedCallbacks},
    };
    return kinds;
}

// The ads talk to a capturing SDK that wraps the simulated one. Tests script answers and count
// calls through `sdk`, the inner one, and fire callbacks by hand through what `capturing` kept
// when an ad subscribed.
class UnitFullscreenAdTest : public ApplovinFixture {
protected:
    // Some tests call TearDown and SetUp again inside a loop, so everything a case relies on has
    // to be renewed here. The capturing SDK is installed before it is initialised and before an ad
    // is made, so that each subscription passes through it.
    void SetUp() override {
        ApplovinFixture::SetUp();
        capturing = std::make_shared<CapturingMaxSdk>();
        sdk = capturing->inner;
        Platform::AppLovin::MaxSdk::Set(capturing);
        capturing->InitializeSdk();
        Settle();
    }

    /// A new initialised ad of `kind` with its events recorded.
    std::shared_ptr<UnitFullscreenAd> Make(const Kind& kind, const std::string& id = {}) {
        // An empty id stands for the format's own. A blank one such as three spaces is not empty,
        // so it reaches the constructor as given.
        auto ad = kind.make(id.empty() ? kind.id : id);
        ad->Initialize();
        // Listening starts after Initialize, so the recorder holds nothing from that step. One
        // recorder serves every ad of a test, so a test that compares exact events has to empty it
        // with Take() between ads.
        recorder.Listen(static_cast<QuillmereGames::LumaraModule::IAdFullScreen&>(*ad));
        return ad;
    }
    /// Calls `call` on a thread of the test's, as the SDK would, and waits for it to return.
    static void FromThread(const std::function<void()>& call) {
        // The join means that the callback has returned before the test goes on. A check made
        // right after it therefore sees what the callback did on its own thread, before the
        // dispatcher has had a turn.
        std::thread thread(call);
        thread.join();
    }
    // Gives the newest subscription of the format. An ad of that format must have been initialised
    // first, since back() on an empty vector is undefined, and the reference points into the
    // vector, so a further subscription may invalidate it.
    const CapturingMaxSdk::Callbacks& Callbacks(const Kind& kind) const {
        return ((*capturing).*kind.callbacks).back();
    }
    // Counts the load requests of the whole format since SetUp, not those of one ad.
    std::size_t Loads(const Kind& kind) const { return sdk->Calls(kind.loadCall).size(); }

    std::shared_ptr<CapturingMaxSdk> capturing;
    AdRecorder recorder;
};

TEST_F(UnitFullscreenAdTest, OnlyItsOwnIdAsExactTextChangesAnythingAndOnlyOnceTheDispatcherHasRun) {
    for (const Kind& kind : Kinds()) {
        const auto ad = Make(kind);
        // Without an answer from the SDK the load stays open, so the callbacks sent by hand below
        // are the only thing that could end it.
        sdk->ScriptLoad(kind.id, LoadAnswer::Never());
        ad->Load();
        // Drops the LoadedStatusChanged that Load itself raises, so that the later checks start
        // from an empty list.
        recorder.Take();
        const auto& callbacks = Callbacks(kind);
        const std::string id = kind.id;
        AdInfo other;
        // Near misses: another number, upper case, a space before and a space after. A comparison
        // that trimmed or ignored case would accept one of them and end the load.
        for (const std::string& near :
             {std::string("inter-2"), std::string("INTER-1"), std::string("REWARDED-1"), " " + id, id + " "}) {
            // The info carries the same near id as the callback's argument, so neither of the two
            // matches the ad.
            other.adUnitIdentifier = near;
            FromThread([&] { callbacks.onLoaded(near, other); });
            FromThread([&] { callbacks.onLoadFailed(near, ErrorInfo{204, "No Fill"}); });
        }
        Settle();
        EXPECT_TRUE(ad->IsLoading()) << kind.name;
        EXPECT_TRUE(recorder.Take().empty()) << kind.name;

        AdInfo mine;
        mine.adUnitIdentifier = id;
        mine.revenue = 0.03;
        FromThread([&] { callbacks.onLoaded(id, mine); });
        EXPECT_TRUE(ad->IsLoading()) << kind.name << ": nothing changes on the SDK's thread";
        EXPECT_TRUE(recorder.Take().empty()) << kind.name;
        // One step runs the dispatcher, and only then do the loading flag, the revenue and the
        // three events change together.
        Step();
        EXPECT_FALSE(ad->IsLoading()) << kind.name;
        EXPECT_DOUBLE_EQ(ad->Revenue(), 0.03) << kind.name;
        EXPECT_EQ(recorder.Take(), (Strings{"Loaded", "LoadedStatusChanged", "AdDataObtained"})) << kind.name;
    }
}

TEST_F(UnitFullscreenAdTest, TwoLoadsStartOneSdkLoadAndAReadyAdRefusesAThird) {
    for (const Kind& kind : Kinds()) {
        // Answered a frame later, so that the second request finds the SDK without a ready ad.
        sdk->ScriptLoad(kind.id, LoadAnswer::Loaded().After(0.01));
        const auto ad = Make(kind);
        ad->Load();
        ad->Load();
        EXPECT_EQ(Loads(kind), 1u) << kind.name;
        Settle();
        ASSERT_TRUE(ad->IsLoaded()) << kind.name;
        // The ad is ready by now, so this request is refused for a different reason than the
        // second one. The two log lines below show both: IsLoading True for the second request,
        // IsLoaded True for this one.
        ad->Load();
        EXPECT_EQ(Loads(kind), 1u) << kind.name;
    }
    EXPECT_TRUE(Wrote("Log: [UNITINTERAD] IsLoading: True, IsLoaded: False inter-1"));
    EXPECT_TRUE(Wrote("Log: [UNITINTERAD] IsLoading: False, IsLoaded: True inter-1"));
}

TEST_F(UnitFullscreenAdTest, BlockedThreeTimesThenUnblockedLoadsOnceAndABareUnblockLoadsNothing) {
    for (const Kind& kind : Kinds()) {
        const auto ad = Make(kind);
        // Nothing was requested while blocked, so there is nothing to make up for and no load
        // starts.
        ad->UnblockLoad();
        EXPECT_EQ(Loads(kind), 0u) << kind.name;
        ad->BlockLoad();
        ad->Load();
        ad->Load();
        ad->Load();
        EXPECT_EQ(Loads(kind), 0u) << kind.name;
        // The three blocked requests are remembered as one, so lifting the block starts a single
        // load. That also uses up the memory of them, and the unblock after Settle adds none.
        ad->UnblockLoad();
        EXPECT_EQ(Loads(kind), 1u) << kind.name;
        Settle();
        ad->UnblockLoad();
        EXPECT_EQ(Loads(kind), 1u) << kind.name;
    }
    EXPECT_TRUE(Wrote("Log: [UNITINTERAD] Load blocked for inter-1"));
}

TEST_F(UnitFullscreenAdTest, LoadedStatusChangesTwicePerLoadTheFirstTimeWhileIsLoadingStillReadsFalse) {
    for (const Kind& kind : Kinds()) {
        const auto ad = Make(kind);
        std::vector<bool> loadingAtChange;
        // Records IsLoading at the moment of each change. The first change is raised inside Load
        // before the flag goes up, the second with the answer after it has come down, which gives
        // {false, false} although the flag is true in between.
        ad->LoadedStatusChanged().Subscribe([&] { loadingAtChange.push_back(ad->IsLoading()); });
        ad->Load();
        EXPECT_EQ(loadingAtChange, std::vector<bool>{false}) << kind.name;
        EXPECT_TRUE(ad->IsLoading()) << kind.name;
        Settle();
        EXPECT_EQ(loadingAtChange, (std::vector<bool>{false, false})) << kind.name;
    }
}

TEST_F(UnitFullscreenAdTest, TheLoadRecordTakesTheSdksIdAndFormatAndTheRevenueIsReportedAgainstIt) {
    sdk->SetCountryCode("DE");
    // SetUp has already initialised the SDK, so it is initialised again after the country code is
    // set, and the record is then expected to carry "DE".
    capturing->InitializeSdk();
    Settle();
    for (const Kind& kind : Kinds()) {
        AdInfo ad;
        // Differs from the id the ad was made with, so the test can tell which one the record
        // holds. The answer is still accepted, so the filter does not go by the info's own id.
        ad.adUnitIdentifier = std::string(kind.id) + "-as-the-sdk-names-it";
        ad.adFormat = "FORMAT-OF-THE-SDK";
        ad.networkName = "Mintegral";
        ad.networkPlacement = "mintegral-7";
        ad.creativeIdentifier = "creative-9";
        ad.revenue = 0.02;
        ad.waterfallLatencyMillis = 345;
        sdk->ScriptLoad(kind.id, LoadAnswer::Loaded(ad));
        const auto unit = Make(kind);
        unit->Load();
        // The record exists as soon as Load returns, filled with the requested id and the ad's own
        // format name. The SDK's values replace them only when the answer is handled.
        const auto record = unit->Data();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Id, kind.id);
        EXPECT_EQ(record->Format, kind.name == std::string("interstitial") ? "INTER" : "REWARDED");
        EXPECT_EQ(record->MediationSource, "AppLovin");
        std::shared_ptr<QuillmereGames::LumaraModule::AdDTO> obtained;
        unit->AdDataObtained().Subscribe([&](const auto& data) { obtained = data; });
        Settle();
        // Compares pointers: the answer fills in the record handed out at Load and does not make a
        // new one, so a holder of the earlier pointer sees the new values.
        ASSERT_EQ(obtained, record) << kind.name;
        EXPECT_EQ(record->Id, ad.adUnitIdentifier);
        EXPECT_EQ(record->Format, "FORMAT-OF-THE-SDK");
        EXPECT_EQ(record->Source, "Mintegral");
        EXPECT_EQ(record->NetworkPlacement, "mintegral-7");
        EXPECT_EQ(record->CreativeId, "creative-9");
        EXPECT_EQ(record->Country, "DE");
        EXPECT_EQ(record->WaterfallLatency, 345);
        // The revenue of 0.02 times 100000 gives 2000.
        EXPECT_DOUBLE_EQ(record->Ecpm(), 2000.0);

        std::shared_ptr<QuillmereGames::LumaraModule::AdRevenueDTO> paid;
        unit->RevenueDataObtained().Subscribe([&](const auto& data, const auto& revenue) {
            EXPECT_EQ(data, record);
            paid = revenue;
        });
        unit->Show("Place");
        Settle();
        ASSERT_NE(paid, nullptr) << kind.name;
        EXPECT_DOUBLE_EQ(paid->Revenue(), 0.02);
        EXPECT_DOUBLE_EQ(paid->Ecpm(), 2000.0);
        EXPECT_FALSE(unit->IsLoaded()) << kind.name << ": a shown ad is no longer ready";
    }
}

TEST_F(UnitFullscreenAdTest, ShowsHandTheSdkThePlacementAndTheDeviceAsCompactJsonInOrder) {
    // The quotes in the model check that the JSON is escaped, and the slash in the system name
    // that it is left as it is.
    Engine::Device::SetModel("Pixel \"8\" Pro");
    Engine::Device::SetOperatingSystem("Android OS 14 / API-34");
    const std::string expected = R"({"app_version":")" + Engine::Device::Version() +
                                 R"(","device_model":"Pixel \"8\" Pro","os_version":"Android OS 14 / API-34"})";
    for (const Kind& kind : Kinds()) {
        const auto ad = Make(kind);
        // Show is called without a load, and the request still reaches the SDK. The ad does not
        // refuse on its own; the failure comes back as the SDK's answer, with its code as text in
        // Reason.
        ad->Show("DoubleCoins");
        const auto shows = sdk->Calls(kind.showCall);
        ASSERT_EQ(shows.size(), 1u) << kind.name;
        EXPECT_EQ(shows[0].arguments, (Strings{kind.id, "DoubleCoins", expected})) << kind.name;
        Settle();
        EXPECT_EQ(recorder.Take(), (Strings{"FailedToShow", "ErrorDataObtained"}))
            << kind.name << ": the SDK answers a show without a ready ad";
        EXPECT_EQ(ad->ErrorData()->OpType, AdOpError::Display);
        EXPECT_EQ(ad->ErrorData()->Reason, "-24");
    }
}

TEST_F(UnitFullscreenAdTest, AFailedLoadReportsTheSdksCodeAndStaysIdle) {
    for (const Kind& kind : Kinds()) {
        sdk->ScriptLoad(kind.id, LoadAnswer::Failed(204));
        const auto ad = Make(kind);
        ad->Load();
        Settle();
        // The LoadedStatusChanged comes from the start of the load. The failure adds its two
        // events but no second status change, because the ad was not ready before it either.
        EXPECT_EQ(recorder.Take(), (Strings{"LoadedStatusChanged", "FailedToLoad", "ErrorDataObtained"})) << kind.name;
        EXPECT_FALSE(ad->IsLoading());
        EXPECT_EQ(ad->ErrorData()->OpType, AdOpError::Load);
        EXPECT_EQ(ad->ErrorData()->Reason, "204");
        EXPECT_EQ(Loads(kind), 1u) << kind.name << ": no retry of its own";
    }
}

TEST_F(UnitFullscreenAdTest, ARewardBeforeTheCloseOrWithinItsGraceIsEarnedALaterOneIsNot) {
    struct Case {
        const char* name;
        ShowScript script;
        // Seconds from the hidden callback to the expected close. Zero means that the close
        // arrives together with the events of the show.
        double waitBeforeClose;
        bool watched;
    };
    const Kind& rewarded = Kinds()[1];
    for (const Case& c : {Case{"reward before hidden", ShowScript::Standard(), 0.0, true},
                          Case{"reward within the grace", ShowScript::RewardAfterHidden(0.25), 0.25, true},
                          Case{"reward after the grace", ShowScript::RewardAfterHidden(1.0), 0.5, false},
                          Case{"no reward", ShowScript::WithoutReward(), 0.5, false}}) {
        // The framework runs SetUp and TearDown once around the whole body, so each case renews
        // them by hand. The script is set afterwards because SetUp replaces the SDK.
        TearDown();
        SetUp();
        sdk->ScriptShow(rewarded.id, c.script);
        const auto shared = Make(rewarded);
        auto& ad = static_cast<UnitRewardedVideoAd&>(*shared);
        ad.Load();
        Settle();
        recorder.Take();
        ad.Show("Tag");
        Settle();
        if (c.waitBeforeClose > 0.0) {
            EXPECT_EQ(recorder.Take(), (Strings{"Shown(" + ad.Data()->UID + ")", "RevenueDataObtained"})) << c.name;
            EXPECT_FALSE(ad.IsShowing()) << c.name;
            // Stops an eighth of a second short of the close: for 0.5 it advances 0.375 and hears
            // nothing, then 0.125 more and hears the close. These fractions are exact in binary,
            // so the sum lands on the limit itself.
            Advance(c.waitBeforeClose - 0.125);
            Settle();
            EXPECT_TRUE(recorder.Take().empty()) << c.name << ": the close waits";
            Advance(0.125);
            Settle();
            EXPECT_EQ(recorder.Take(), Strings{c.watched ? "Closed(true)" : "Closed(false)"}) << c.name;
        } else {
            EXPECT_EQ(recorder.Take(),
                      (Strings{"Shown(" + ad.Data()->UID + ")", "RevenueDataObtained", "Closed(true)"}))
                << c.name;
        }
        EXPECT_FALSE(ad.Watched()) << c.name << ": cleared after the close";
        // Takes the late reward's case from 0.5 to 1.5 seconds after hidden, past its reward at
        // 1.0. That reward may set the flag but must not raise a second close.
        Advance(1.0);
        Settle();
        EXPECT_TRUE(recorder.Take().empty()) << c.name << ": one close only";
        if (std::string(c.name) == "reward after the grace") {
            EXPECT_TRUE(ad.Watched()) << "the late reward sets the flag";
            ad.Show("Again");
            EXPECT_FALSE(ad.Watched()) << "and the next show clears it";
        }
    }
}

TEST_F(UnitFullscreenAdTest, TheInterstitialClosesWithTrue) {
    const Kind& interstitial = Kinds()[0];
    // The script gives no reward, so the true in Closed cannot come from one.
    sdk->ScriptShow(interstitial.id, ShowScript::WithoutReward());
    const auto ad = Make(interstitial);
    ad->Load();
    Settle();
    recorder.Take();
    ad->Show({});
    Settle();
    EXPECT_EQ(recorder.Take(), (Strings{"Shown(" + ad->Data()->UID + ")", "RevenueDataObtained", "Closed(true)"}));
}

TEST_F(UnitFullscreenAdTest, ALoadUnansweredFor60SecondsFailsALaterLoadedAnswerIsAppliedALaterFailureDropped) {
    for (const Kind& kind : Kinds()) {
        for (const bool laterLoaded : {true, false}) {
            TearDown();
            SetUp();
            sdk->ScriptLoad(kind.id, LoadAnswer::Never());
            const auto ad = Make(kind);
            ad->Load();
            recorder.Take();
            // At 59.875 seconds the load is still open; the next 0.25 brings the clock to 60.125,
            // past the limit of 60.
            Advance(59.875);
            Settle();
            EXPECT_TRUE(ad->IsLoading()) << kind.name;
            EXPECT_TRUE(recorder.Take().empty()) << kind.name;
            Advance(0.25);
            Settle();
            EXPECT_FALSE(ad->IsLoading()) << kind.name;
            EXPECT_EQ(recorder.Take(), (Strings{"FailedToLoad", "ErrorDataObtained"})) << kind.name;
            EXPECT_EQ(ad->ErrorData()->OpType, AdOpError::Load);
            // A word in place of an SDK code, which tells this failure from one that the SDK
            // reported.
            EXPECT_EQ(ad->ErrorData()->Reason, "watchdog");

            const auto& callbacks = Callbacks(kind);
            const std::string id = kind.id;
            if (laterLoaded) {
                AdInfo late;
                late.adUnitIdentifier = id;
                // The load has already been reported as failed, but an ad that arrives after all
                // is usable, so the answer is applied with the full set of events.
                FromThread([&] { callbacks.onLoaded(id, late); });
                Step();
                EXPECT_EQ(recorder.Take(), (Strings{"Loaded", "LoadedStatusChanged", "AdDataObtained"})) << kind.name;
            } else {
                // A failure counts only while a load is open. Applied here, it would report the
                // same load as failed twice and overwrite the "watchdog" reason.
                FromThread([&] { callbacks.onLoadFailed(id, ErrorInfo{-1001, "Timeout"}); });
                Step();
                EXPECT_TRUE(recorder.Take().empty()) << kind.name;
                EXPECT_EQ(ad->ErrorData()->Reason, "watchdog");
            }
        }
    }
}

TEST_F(UnitFullscreenAdTest, ALoadBeforeInitializeOrWithoutAnIdIsRefusedWithAnErrorLine) {
    for (const Kind& kind : Kinds()) {
        // Made through the kind and not through Make(), which would initialise it.
        const auto ad = kind.make(kind.id);
        ad->Load();
        EXPECT_FALSE(ad->IsLoading()) << kind.name;
        EXPECT_EQ(Loads(kind), 0u) << kind.name;
        // The three spaces are trimmed to an empty id, so the ad stays disabled even though
        // Initialize was called.
        const auto blank = Make(kind, "   ");
        EXPECT_EQ(blank->AdUnitId, "");
        EXPECT_FALSE(blank->Enabled());
        blank->Load();
        EXPECT_FALSE(blank->IsLoaded());
        EXPECT_EQ(Loads(kind), 0u) << kind.name;
    }
    EXPECT_TRUE(Wrote("Error: [UNITINTERAD] Load refused before Initialize: inter-1"));
    EXPECT_TRUE(Wrote("Error: [UNITREWARDEDAD] Load refused before Initialize: rewarded-1"));
    EXPECT_TRUE(Wrote("Error: [UNITINTERAD] Interstitial ID is invalid"));
    EXPECT_TRUE(Wrote("Error: Rewarded Video ID is invalid"));
}

TEST_F(UnitFullscreenAdTest, InitializeSubscribesOnceAndTheIdIsTrimmed) {
    const auto ad = std::make_shared<UnitInterstitialAd>("  inter-1\t");
    EXPECT_EQ(ad->AdUnitId, "inter-1");
    ad->Initialize();
    ad->Initialize();
    // A second subscription would have each callback handled twice. The repeated Initialize gets
    // no further than its "Attempt" line, as the full log below shows.
    EXPECT_EQ(sdk->Calls("SubscribeInterstitialCallbacks").size(), 1u);
    EXPECT_EQ(Lines(), (Strings{"Log: [UNITINTERSTITIALAD] Attempt to initialize ad: inter-1",
                                "Log: [UNITINTERSTITIALAD] Initializing ad: inter-1",
                                "Log: [UNITINTERSTITIALAD] Attempt to initialize ad: inter-1"}));
    EXPECT_EQ(UnitRewardedVideoAd("r").ToString(), "UnitRewardedVideoAd");
}

} // namespace
} // namespace LongshotTests::Ads
