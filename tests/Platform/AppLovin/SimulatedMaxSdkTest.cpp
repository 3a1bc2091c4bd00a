/*
 * Drives a SimulatedMaxSdk through its public calls and checks the callbacks, state and call
 * record that come back. Tests script answers for a unit first, then load, show or create, then
 * Drain so that the callback thread has caught up before results are compared. Listen and
 * ListenToBanners turn callbacks into text lines in a Heard, which makes order and content one
 * vector comparison. Delays run on the fixture's clock, so Wait steps frames before draining.
 * Scripted answers are used up in order per unit, and a unit with none left gets the default.
 */
#include "Platform/AppLovin/SimulatedMaxSdk.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/UI/Screen.h"
#include "Support/RuntimeFixture.h"

namespace {

using namespace Platform::AppLovin;

/// What the subscribers heard, one line per callback, as the callback thread delivered them.
struct Heard {
    // Guards lines and onMainThread, which the callback thread writes while the test thread reads.
    std::mutex mutex;
    std::vector<std::string> lines;
    // Latches: a single delivery on the main thread keeps it true, so one check at the end covers
    // the whole recording.
    bool onMainThread = false;

    void Add(std::string line) {
        std::lock_guard lock(mutex);
        lines.push_back(std::move(line));
        onMainThread = onMainThread || Engine::MainThreadDispatcher::IsMainThread();
    }
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex);
        return lines;
    }
};

// Each lambda holds its own shared_ptr to the recorder, so the recorder lives as long as the
// subscription does, even past the test's own handle. The tests match the line formats word for
// word; changing one means changing the expected vectors. Interstitial, rewarded and app open
// tests share this function.
FullscreenAdCallbacks Listen(const std::shared_ptr<Heard>& heard) {
    FullscreenAdCallbacks callbacks;
    callbacks.onLoaded = [heard](const std::string& id, const AdInfo& ad) {
        heard->Add("loaded " + id + " " + ad.adFormat + " " + ad.networkName);
    };
    callbacks.onLoadFailed = [heard](const std::string& id, const ErrorInfo& error) {
        heard->Add("load failed " + id + " " + std::to_string(error.code));
    };
    callbacks.onDisplayed = [heard](const std::string& id, const AdInfo& ad) {
        heard->Add("displayed " + id + " " + ad.placement);
    };
    callbacks.onClicked = [heard](const std::string& id, const AdInfo&) { heard->Add("clicked " + id); };
    callbacks.onHidden = [heard](const std::string& id, const AdInfo&) { heard->Add("hidden " + id); };
    callbacks.onDisplayFailed = [heard](const std::string& id, const ErrorInfo& error, const AdInfo&) {
        heard->Add("display failed " + id + " " + std::to_string(error.code));
    };
    callbacks.onRevenuePaid = [heard](const std::string& id, const AdInfo& ad) {
        heard->Add("revenue " + id + " " + std::to_string(ad.revenue));
    };
    callbacks.onRewardReceived = [heard](const std::string& id, const Reward& reward, const AdInfo&) {
        heard->Add("reward " + id + " " + reward.label);
    };
    return callbacks;
}

// Also serves MREC subscriptions, whose lines therefore start with banner too; telling the two
// apart takes a separate Heard.
BannerCallbacks ListenToBanners(const std::shared_ptr<Heard>& heard) {
    BannerCallbacks callbacks;
    callbacks.onLoaded = [heard](const std::string& id, const AdInfo& ad) {
        heard->Add("banner loaded " + id + " " + ad.networkName);
    };
    callbacks.onLoadFailed = [heard](const std::string& id, const ErrorInfo& error) {
        heard->Add("banner load failed " + id + " " + std::to_string(error.code));
    };
    callbacks.onClicked = [heard](const std::string& id, const AdInfo&) { heard->Add("banner clicked " + id); };
    callbacks.onRevenuePaid = [heard](const std::string& id, const AdInfo&) { heard->Add("banner revenue " + id); };
    callbacks.onExpanded = [heard](const std::string& id, const AdInfo&) { heard->Add("banner expanded " + id); };
    callbacks.onCollapsed = [heard](const std::string& id, const AdInfo&) { heard->Add("banner collapsed " + id); };
    return callbacks;
}

AdInfo NetworkAd(std::string network) {
    AdInfo ad;
    ad.networkName = std::move(network);
    return ad;
}

class SimulatedMaxSdkTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        sdk = std::make_unique<SimulatedMaxSdk>();
    }
    void TearDown() override {
        // The SDK goes before the base teardown, so it is destroyed while the fixture's runtime is
        // still up.
        sdk.reset();
        RuntimeFixture::TearDown();
    }

    void Drain() { ASSERT_TRUE(sdk->WaitForCallbacks()); }
    /// Real seconds of the runtime's clock, then the callbacks they released.
    void Wait(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count: 6.5 s gives 65.5, cut to
        // 65 frames of 0.1 s.
        Frames(static_cast<int>(seconds * 10.0 + 0.5), 0.1);
        Drain();
    }

    std::unique_ptr<SimulatedMaxSdk> sdk;
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

TEST_F(SimulatedMaxSdkTest, LoadsAnswerOffTheMainThreadAsScriptedPerUnit) {
    sdk->SubscribeInterstitialCallbacks(Listen(heard));
    sdk->SubscribeRewardedCallbacks(Listen(heard));
    // Two answers are queued for three loads of inter: the first fails, the second stays silent
    // and the third falls back to the default, a loaded AppLovin ad. Hence two inter lines, not
    // three.
    sdk->ScriptLoad("inter", LoadAnswer::Failed(204));
    sdk->ScriptLoad("inter", LoadAnswer::Never());
    sdk->ScriptLoad("reward", LoadAnswer::Loaded(NetworkAd("Google AdMob")));

    for (int load = 0; load < 3; ++load) {
        sdk->LoadInterstitial("inter");
        Drain();
    }
    sdk->LoadRewardedAd("reward");
    Drain();

    EXPECT_EQ(heard->Lines(), (std::vector<std::string>{"load failed inter 204", "loaded inter INTER AppLovin",
                                                        "loaded reward REWARDED Google AdMob"}));
    EXPECT_FALSE(heard->onMainThread);
    EXPECT_TRUE(sdk->IsInterstitialReady("inter"));
    EXPECT_TRUE(sdk->IsRewardedAdReady("reward"));
    EXPECT_FALSE(sdk->IsInterstitialReady("reward")) << "readiness is per format";
}

TEST_F(SimulatedMaxSdkTest, TheLoadedAdCarriesEveryScriptedFieldAndTheFormatGiven) {
    AdInfo scripted;
    scripted.adFormat = "INTER_SCRIPTED";
    scripted.networkName = "Unity Ads";
    scripted.networkPlacement = "net-7";
    scripted.placement = "menu";
    scripted.creativeIdentifier = "cr-9";
    scripted.revenue = 0.0042;
    scripted.waterfallLatencyMillis = 812;
    sdk->ScriptLoad("inter", LoadAnswer::Loaded(scripted));
    std::optional<AdInfo> got;
    std::mutex mutex;
    FullscreenAdCallbacks callbacks;
    callbacks.onLoaded = [&](const std::string&, const AdInfo& ad) {
        std::lock_guard lock(mutex);
        got = ad;
    };
    sdk->SubscribeInterstitialCallbacks(callbacks);

    sdk->LoadInterstitial("inter");
    Drain();

    std::lock_guard lock(mutex);
    ASSERT_TRUE(got);
    // The script left the unit id unset; the SDK takes it from the load call, so the expected
    // value needs it before the comparison.
    scripted.adUnitIdentifier = "inter";
    EXPECT_EQ(*got, scripted);
}

TEST_F(SimulatedMaxSdkTest, AShowClearsReadinessAndAShowWithoutAReadyAdFailsToDisplay) {
    sdk->SubscribeInterstitialCallbacks(Listen(heard));
    sdk->SetDefaultShow(ShowScript::WithoutReward());
    sdk->LoadInterstitial("inter");
    Drain();

    sdk->ShowInterstitial("inter", "level_end", "{}");
    // Checked before draining: readiness drops within the show call itself, not when a callback is
    // delivered.
    EXPECT_FALSE(sdk->IsInterstitialReady("inter"));
    sdk->ShowInterstitial("inter", "level_end", "{}");
    Drain();

    EXPECT_EQ(heard->Lines(),
              (std::vector<std::string>{"loaded inter INTER AppLovin", "displayed inter level_end",
                                        "revenue inter 0.010000", "hidden inter",
                                        "display failed inter " + std::to_string(FullscreenAdNotReadyCode)}));
}

TEST_F(SimulatedMaxSdkTest, ShowScriptsPlayInOrderWithTheirDelays) {
    struct Case {
        const char* name;
        ShowScript script;
        std::vector<std::string> atOnce;
        std::vector<std::string> afterASecond;
    };
    // A delay holds back its own event and whatever follows it. In the clicked case Clicked waits
    // 0.5 s and Hidden has no delay of its own, yet both are missing at first and appear within
    // the second. In the reward after hidden case the 0.8 s delay moves the reward alone, since it
    // comes last.
    const std::vector<Case> cases{
        {"standard", ShowScript::Standard(),
         {"displayed r p", "revenue r 0.010000", "reward r coins", "hidden r"}, {}},
        {"reward after hidden", ShowScript::RewardAfterHidden(0.8),
         {"displayed r p", "revenue r 0.010000", "hidden r"}, {"reward r coins"}},
        {"without reward", ShowScript::WithoutReward(), {"displayed r p", "revenue r 0.010000", "hidden r"}, {}},
        {"display failure", ShowScript::DisplayFailure({-4205, "busy"}), {"display failed r -4205"}, {}},
        {"clicked", ShowScript{{{ShowEvent::Displayed}, {ShowEvent::Clicked, 0.5}, {ShowEvent::Hidden}}},
         {"displayed r p"}, {"clicked r", "hidden r"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto listened = std::make_shared<Heard>();
        const auto id = sdk->SubscribeRewardedCallbacks(Listen(listened));
        sdk->ScriptShow("r", c.script);
        sdk->LoadRewardedAd("r");
        Drain();
        // Drops the loaded line so that the comparisons start at the show. The drain has just
        // finished and no other load or show is pending, so the vector is touched without its
        // mutex.
        listened->lines.clear();

        sdk->ShowRewardedAd("r", "p", "{}");
        Drain();
        EXPECT_EQ(listened->Lines(), c.atOnce);
        Wait(1.0);
        auto all = c.atOnce;
        all.insert(all.end(), c.afterASecond.begin(), c.afterASecond.end());
        EXPECT_EQ(listened->Lines(), all);
        sdk->Unsubscribe(id);
    }
}

TEST_F(SimulatedMaxSdkTest, InterstitialsSkipTheReward) {
    sdk->SubscribeInterstitialCallbacks(Listen(heard));
    sdk->LoadInterstitial("i");
    Drain();
    // The placement is empty, which leaves "displayed i " with a trailing space. No show was
    // scripted, so the default one plays, and for an interstitial it yields no reward line.
    sdk->ShowInterstitial("i", "", "{}");
    Drain();
    EXPECT_EQ(heard->Lines(),
              (std::vector<std::string>{"loaded i INTER AppLovin", "displayed i ", "revenue i 0.010000", "hidden i"}));
}

TEST_F(SimulatedMaxSdkTest, ALateLoadWaitsForRealTimeAndDiesWithTheSdk) {
    sdk->SubscribeInterstitialCallbacks(Listen(heard));
    // Due at 2.0 s: still silent after 1.5 s, heard by 2.5 s.
    sdk->ScriptLoad("i", LoadAnswer::Loaded().After(2.0));
    sdk->LoadInterstitial("i");
    Wait(1.5);
    EXPECT_TRUE(heard->Lines().empty());
    Wait(1.0);
    EXPECT_EQ(heard->Lines(), (std::vector<std::string>{"loaded i INTER AppLovin"}));

    sdk->ScriptLoad("i", LoadAnswer::Loaded().After(1.0));
    sdk->LoadInterstitial("i");
    // The load is still a second from its answer here. Twenty frames then carry the clock 2 s on,
    // past the due time, and the count must stay at the one line from before.
    sdk.reset();
    Frames(20, 0.1);
    EXPECT_EQ(heard->Lines().size(), 1u);
}

TEST_F(SimulatedMaxSdkTest, TheStartReportsTheConfiguredResult) {
    // reported says whether the subscriber is called, initialized what it is told. Failure is
    // reported with false, whereas Never calls nobody and leaves the SDK uninitialized.
    struct Case {
        InitAnswer answer;
        bool reported;
        bool initialized;
    };
    for (const auto& c : {Case{InitAnswer::Success(), true, true}, Case{InitAnswer::Failure(), true, false},
                          Case{InitAnswer::Never(), false, false}}) {
        sdk = std::make_unique<SimulatedMaxSdk>();
        sdk->SetInitAnswer(c.answer);
        sdk->SetCountryCode("DE");
        sdk->SetConsentDialogState(ConsentDialogState::Applies);
        std::mutex mutex;
        std::vector<SdkConfiguration> reports;
        sdk->SubscribeInitialized([&](const SdkConfiguration& configuration) {
            std::lock_guard lock(mutex);
            reports.push_back(configuration);
        });
        EXPECT_FALSE(sdk->IsInitialized());

        sdk->InitializeSdk();
        Drain();

        EXPECT_EQ(sdk->IsInitialized(), c.initialized);
        const SdkConfiguration expected{c.initialized, ConsentDialogState::Applies, "DE"};
        {
            // The lock ends with this block, ahead of sdk.reset(), which waits for a running
            // callback; a callback waiting on this mutex could otherwise hold it up for good.
            std::lock_guard lock(mutex);
            EXPECT_EQ(reports, c.reported ? std::vector<SdkConfiguration>{expected} : std::vector<SdkConfiguration>{});
        }
        if (c.reported) {
            EXPECT_EQ(sdk->Configuration(), expected);
        }
        // The subscriber refers to mutex and reports by reference, so the SDK has to go before
        // they leave scope.
        sdk.reset();
    }
}

TEST_F(SimulatedMaxSdkTest, EveryCallIsRecordedAndTheKeyIsKeptOutOfTheRecord) {
    sdk->SetSdkKey("secret-key");
    sdk->SetVerboseLogging(true);
    sdk->SetMuted(true);
    sdk->SetHasUserConsent(false);
    sdk->SetCreativeDebuggerEnabled(true);
    sdk->ShowMediationDebugger();
    sdk->ShowRewardedAd("r", "tag", R"({"a":"b"})");
    // SetVersion configures the simulation and leaves no entry, while the Version call after it
    // does.
    sdk->SetVersion("12.6.1");
    EXPECT_EQ(sdk->Version(), "12.6.1");

    // The whole record is compared, so order counts and an extra entry fails. The show is listed
    // although no ad was loaded, and the key's entry has an empty argument list.
    EXPECT_EQ(sdk->Calls(), (std::vector<SdkCall>{{"SetSdkKey", {}},
                                                  {"SetVerboseLogging", {"true"}},
                                                  {"SetMuted", {"true"}},
                                                  {"SetHasUserConsent", {"false"}},
                                                  {"SetCreativeDebuggerEnabled", {"true"}},
                                                  {"ShowMediationDebugger", {}},
                                                  {"ShowRewardedAd", {"r", "tag", R"({"a":"b"})"}},
                                                  {"Version", {}}}));
    EXPECT_EQ(sdk->SdkKey(), "secret-key");
    EXPECT_TRUE(sdk->VerboseLogging());
    EXPECT_EQ(sdk->Muted(), true);
    EXPECT_EQ(sdk->HasUserConsent(), false);
    EXPECT_TRUE(sdk->CreativeDebuggerEnabled());
    EXPECT_EQ(sdk->MediationDebuggerShownCount(), 1u);
    EXPECT_EQ(sdk->Calls("SetMuted").size(), 1u);
}

TEST_F(SimulatedMaxSdkTest, BannersLoadAtCreationAndRefreshOnRequestOrOnAPeriod) {
    sdk->SubscribeBannerCallbacks(ListenToBanners(heard));
    // Creation takes the first answer and RefreshBanner the second. The refresh of a unit that was
    // never created gives no line at all.
    sdk->ScriptLoad("b", LoadAnswer::Loaded(NetworkAd("Google AdMob")));
    sdk->ScriptLoad("b", LoadAnswer::Failed(-1009));
    sdk->CreateBanner("b", BannerPosition::BottomCenter);
    Drain();
    sdk->RefreshBanner("b");
    sdk->RefreshBanner("missing");
    Drain();
    EXPECT_EQ(heard->Lines(), (std::vector<std::string>{"banner loaded b Google AdMob", "banner load failed b -1009"}));

    // With two lines already heard, refreshes at 3 s and 6 s bring the total to four; the next
    // would be due at 9 s, beyond the 6.5 s waited.
    sdk->SetBannerRefreshPeriod(3.0);
    Wait(6.5);
    EXPECT_EQ(heard->Lines().size(), 4u) << "two periods";
    // A period of zero turns refreshing off: 4 s, longer than the old period, add nothing.
    sdk->SetBannerRefreshPeriod(0.0);
    Wait(4.0);
    EXPECT_EQ(heard->Lines().size(), 4u);

    sdk->RaiseBannerEvent("b", BannerEvent::Clicked);
    sdk->RaiseBannerEvent("b", BannerEvent::RevenuePaid);
    sdk->RaiseBannerEvent("b", BannerEvent::Expanded);
    sdk->RaiseBannerEvent("b", BannerEvent::Collapsed);
    Drain();
    const auto lines = heard->Lines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.end()),
              (std::vector<std::string>{"banner clicked b", "banner revenue b", "banner expanded b",
                                        "banner collapsed b"}));
    EXPECT_FALSE(heard->onMainThread);
}

TEST_F(SimulatedMaxSdkTest, ALateBannerAnswerForADestroyedBannerIsDropped) {
    sdk->SubscribeBannerCallbacks(ListenToBanners(heard));
    // The first banner takes the answer due in 1 s and is destroyed before it comes. The second
    // banner reuses the id and takes the next answer, which has no delay. Waiting 2 s passes the
    // old due time, so matching answers by id alone would let "first" reach the new banner.
    sdk->ScriptLoad("b", LoadAnswer::Loaded(NetworkAd("first")).After(1.0));
    sdk->ScriptLoad("b", LoadAnswer::Loaded(NetworkAd("second")));
    sdk->CreateBanner("b", BannerPosition::TopCenter);
    sdk->DestroyBanner("b");
    sdk->CreateBanner("b", 0.0f, 10.0f);
    Wait(2.0);
    EXPECT_EQ(heard->Lines(), (std::vector<std::string>{"banner loaded b second"}));
}

TEST_F(SimulatedMaxSdkTest, TheBannerKeepsWhatItIsGiven) {
    sdk->CreateBanner("b", BannerPosition::BottomCenter);
    sdk->SetBannerWidth("b", 320.0f);
    sdk->SetBannerPlacement("b", "home");
    sdk->SetBannerExtraParameter("b", "adaptive_banner", "false");
    sdk->SetBannerBackgroundColor("b", Engine::Color::White());
    sdk->SetBannerCustomData("b", R"({"k":"v"})");
    sdk->ShowBanner("b");
    Drain();

    const auto banner = sdk->Banner("b");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->position, BannerPosition::BottomCenter);
    EXPECT_EQ(banner->width, 320.0f);
    EXPECT_EQ(banner->placement, "home");
    EXPECT_EQ(banner->extraParameters, (std::map<std::string, std::string>{{"adaptive_banner", "false"}}));
    EXPECT_EQ(banner->backgroundColor->ToHex(), Engine::Color::White().ToHex());
    EXPECT_EQ(banner->customData, R"({"k":"v"})");
    EXPECT_TRUE(banner->visible);
    // An ad loaded after SetBannerPlacement must carry that placement; the format and id come from
    // the SDK, as nothing was scripted.
    sdk->RefreshBanner("b");
    Drain();
    const auto refreshed = sdk->Banner("b");
    ASSERT_TRUE(refreshed->ad);
    EXPECT_EQ(refreshed->ad->adFormat, "BANNER");
    EXPECT_EQ(refreshed->ad->adUnitIdentifier, "b");
    EXPECT_EQ(refreshed->ad->placement, "home") << "the placement set before the ad came";

    // Hiding keeps the banner and clears visible; destroying removes it, after which Banner is
    // empty and the layout is a default rectangle.
    sdk->HideBanner("b");
    EXPECT_FALSE(sdk->Banner("b")->visible);
    sdk->DestroyBanner("b");
    EXPECT_FALSE(sdk->Banner("b"));
    EXPECT_EQ(sdk->BannerLayout("b"), LayoutRect{});
}

TEST_F(SimulatedMaxSdkTest, TheBannerLayoutFollowsAnchorSafeAreaDensityAndHeight) {
    // A 1000 x 2000 pixel screen whose safe area leaves 100 pixels at the top and 200 at the bottom.
    Engine::Screen::SetSize(1000.0f, 2000.0f);
    // The rectangle is position and size measured from the bottom edge: 200 to 1900, which leaves
    // 100 above. Layout results are measured from the top and divided by the density of 2, so the
    // screen is 500 x 1000 and the safe area runs from y 50 to y 900.
    Engine::Screen::SetSafeArea({{0.0f, 200.0f}, {1000.0f, 1700.0f}});
    sdk->SetScreenDensity(2.0f);
    sdk->SetAdaptiveBannerHeight(60.0f);
    // x and y matter when position is empty; a missing width leaves the banner at the full 500
    // units.
    struct Case {
        const char* name;
        std::optional<BannerPosition> position;
        float x, y;
        std::optional<float> width;
        bool adaptive;
        LayoutRect expected;
    };
    // Anchors work inside the safe area. Bottom centre: x is (500 - 300) / 2 = 100 and y is 900 -
    // 60 = 840. Centre right: the full width leaves x at 0, and y is 50 + (850 - 60) / 2 = 445.
    // Bottom right: x is 500 - 320 = 180, and the height is 50 as the banner is not adaptive.
    // Coordinates start at the safe area's top, so y 690 becomes 740.
    const std::vector<Case> cases{
        {"top left", BannerPosition::TopLeft, 0, 0, 300.0f, true, {0.0f, 50.0f, 300.0f, 60.0f}},
        {"bottom centre", BannerPosition::BottomCenter, 0, 0, 300.0f, true, {100.0f, 900.0f - 60.0f, 300.0f, 60.0f}},
        {"centre right, full width", BannerPosition::CenterRight, 0, 0, std::nullopt, true,
         {0.0f, 50.0f + (850.0f - 60.0f) / 2.0f, 500.0f, 60.0f}},
        {"bottom right, not adaptive", BannerPosition::BottomRight, 0, 0, 320.0f, false,
         {180.0f, 900.0f - 50.0f, 320.0f, 50.0f}},
        {"at coordinates", std::nullopt, 10.0f, 690.0f, 480.0f, true, {10.0f, 740.0f, 480.0f, 60.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.position) {
            sdk->CreateBanner("b", *c.position);
        } else {
            sdk->CreateBanner("b", c.x, c.y);
        }
        if (c.width) {
            sdk->SetBannerWidth("b", *c.width);
        }
        if (!c.adaptive) {
            sdk->SetBannerExtraParameter("b", "adaptive_banner", "false");
        }
        EXPECT_EQ(sdk->BannerLayout("b"), c.expected);
        // The next case creates a new banner under the same id, so this one's width and extra
        // parameter must not carry over.
        sdk->DestroyBanner("b");
    }
    EXPECT_EQ(sdk->ScreenDensity(), 2.0f);
    EXPECT_EQ(sdk->AdaptiveBannerHeight(411.0f), 60.0f);
}

TEST_F(SimulatedMaxSdkTest, UnsubscribedCallbacksAreNoLongerCalled) {
    const auto id = sdk->SubscribeInterstitialCallbacks(Listen(heard));
    sdk->LoadInterstitial("i");
    Drain();
    sdk->Unsubscribe(id);
    // The show has a loaded ad and would add lines; after Unsubscribe the count stays at the
    // loaded one.
    sdk->ShowInterstitial("i", "", "");
    Drain();
    EXPECT_EQ(heard->Lines().size(), 1u);
    EXPECT_GE(sdk->DeliveredCallbackCount(), 1u);
}

TEST_F(SimulatedMaxSdkTest, DestroyingTheSdkWhileACallbackRunsWaitsForItAndDropsTheRest) {
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
    std::atomic<int> calls{0};
    FullscreenAdCallbacks callbacks;
    callbacks.onLoaded = [&](const std::string&, const AdInfo&) {
        // Counted before entered is set, so the test thread cannot get past its wait with calls
        // still at zero.
        ++calls;
        entered = true;
        while (!release) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    sdk->SubscribeInterstitialCallbacks(callbacks);
    sdk->LoadInterstitial("a");
    sdk->LoadInterstitial("b");
    while (!entered) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The reset below blocks this thread until the callback returns, so another thread has to
    // release it, and has to be started first.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        release = true;
    });
    sdk.reset();
    releaser.join();
    EXPECT_EQ(calls.load(), 1);
}

TEST(MaxSdkSlotTest, TheDefaultSdkIsTheSimulatedOne) {
    EXPECT_NE(std::dynamic_pointer_cast<SimulatedMaxSdk>(MaxSdk::Current()), nullptr);
    auto installed = std::make_shared<SimulatedMaxSdk>();
    // The slot is shared by the whole process, so the instance put in here is taken out again by
    // Set(nullptr) before the test ends.
    MaxSdk::Set(installed);
    EXPECT_EQ(MaxSdk::Current(), installed);
    MaxSdk::Set(nullptr);
    EXPECT_NE(MaxSdk::Current(), installed);
}

} // namespace

namespace {

TEST_F(SimulatedMaxSdkTest, MrecsLoadAtCreationRefreshAndReportApartFromBanners) {
    sdk->SubscribeBannerCallbacks(ListenToBanners(heard));
    const auto mrecHeard = std::make_shared<Heard>();
    sdk->SubscribeMrecCallbacks(ListenToBanners(mrecHeard));
    sdk->ScriptLoad("mrec", LoadAnswer::Loaded(NetworkAd("Mintegral")));
    sdk->ScriptLoad("mrec", LoadAnswer::Failed(204));

    sdk->CreateMrec("mrec", BannerPosition::Centered);
    sdk->SetMrecPlacement("mrec", "home");
    sdk->SetMrecCustomData("mrec", "{}");
    sdk->ShowMrec("mrec");
    Drain();
    // Takes the 204 answer. The failure leaves the ad from creation in place, which is why ad is
    // still filled when its format is checked below.
    sdk->RefreshMrec("mrec");
    sdk->RaiseMrecEvent("mrec", BannerEvent::Clicked);
    Drain();

    const auto mrec = sdk->Mrec("mrec");
    ASSERT_TRUE(mrec.has_value());
    EXPECT_EQ(mrec->position, BannerPosition::Centered);
    EXPECT_EQ(mrec->placement, "home");
    EXPECT_EQ(mrec->customData, "{}");
    EXPECT_TRUE(mrec->visible);
    EXPECT_EQ(mrec->ad->adFormat, "MREC");
    EXPECT_FALSE(sdk->Banner("mrec").has_value());
    EXPECT_EQ(mrecHeard->Lines(), (std::vector<std::string>{"banner loaded mrec Mintegral",
                                                            "banner load failed mrec 204", "banner clicked mrec"}));
    EXPECT_TRUE(heard->Lines().empty()) << "banner subscribers hear no MREC";
    EXPECT_FALSE(mrecHeard->onMainThread);

    sdk->HideMrec("mrec");
    EXPECT_FALSE(sdk->Mrec("mrec")->visible);
    sdk->DestroyMrec("mrec");
    // With the MREC gone, a refresh has nothing to load and the count stays at three lines.
    sdk->RefreshMrec("mrec");
    Drain();
    EXPECT_FALSE(sdk->Mrec("mrec").has_value());
    EXPECT_EQ(mrecHeard->Lines().size(), 3u);
    EXPECT_EQ(sdk->Calls("CreateMrec"), (std::vector<SdkCall>{{"CreateMrec", {"mrec", "Centered"}}}));
}

TEST_F(SimulatedMaxSdkTest, AppOpenAdsLoadAndShowAsScriptedWithTheirOwnFormat) {
    sdk->SubscribeAppOpenCallbacks(Listen(heard));
    const auto interstitialHeard = std::make_shared<Heard>();
    sdk->SubscribeInterstitialCallbacks(Listen(interstitialHeard));

    // No ad is loaded yet, so this show fails with the not ready code and gives the first line
    // heard; it does not spend the ad loaded next.
    sdk->ShowAppOpenAd("open", "launch", "{}");
    sdk->LoadAppOpenAd("open");
    Drain();
    EXPECT_TRUE(sdk->IsAppOpenAdReady("open"));
    EXPECT_FALSE(sdk->IsInterstitialReady("open"));
    sdk->ShowAppOpenAd("open", "launch", "{}");
    Drain();

    EXPECT_EQ(heard->Lines(),
              (std::vector<std::string>{"display failed open " + std::to_string(FullscreenAdNotReadyCode),
                                        "loaded open APPOPEN AppLovin", "displayed open launch",
                                        "revenue open 0.010000", "hidden open"}));
    EXPECT_TRUE(interstitialHeard->Lines().empty());
    EXPECT_FALSE(sdk->IsAppOpenAdReady("open"));
    EXPECT_EQ(sdk->Calls("ShowAppOpenAd").back(), (SdkCall{"ShowAppOpenAd", {"open", "launch", "{}"}}));
}

} // namespace
