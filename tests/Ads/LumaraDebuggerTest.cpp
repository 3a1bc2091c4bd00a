#include "Ads/LumaraDebugger.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/RewardedVideoAd.h"
#include "Ads/Support/FormatTestSupport.h"
#include "Engine/Device/Device.h"
#include "Foundation/Modules/DebugPanel.h"
#include "Foundation/Runtime/DateTimeUtility.h"

namespace LongshotTests::Ads {
namespace {

using namespace std::chrono_literals;
using QuillmereGames::DebugEntry;
using QuillmereGames::DebugPanel;
using QuillmereGames::LumaraModule::LumaraDebugger;
using Strings = std::vector<std::string>;

constexpr const char* Section = "Lumara";
const auto Noon = std::chrono::sys_days{std::chrono::May / 1 / 2026} + 12h;

class LumaraDebuggerTest : public FormatFixture {
protected:
    void SetUp() override {
        FormatFixture::SetUp();
        Engine::Device::SetUtcNow(Noon);
    }

    /// The panel asks for the entries.
    static void Populate() { LumaraDebugger::Instance().PopulatePanel(); }

    static DebugEntry Entry(const std::string& name) {
        auto entry = DebugPanel::Find(Section, name);
        EXPECT_TRUE(entry.has_value()) << name;
        return entry.value_or(DebugEntry{});
    }
    static std::string Text(const std::string& name) { return Entry(name).ValueText(); }
    static void Press(const std::string& name) {
        const auto entry = Entry(name);
        ASSERT_EQ(entry.kind, DebugEntry::Kind::Button) << name;
        entry.callback();
    }
};

struct Expected {
    const char* label;
    std::int32_t priority;
    DebugEntry::Kind kind;
};

constexpr auto View = DebugEntry::Kind::View;
constexpr auto Button = DebugEntry::Kind::Button;

/// One format's record views: its prefix then the suffix, at its base plus the offset.
std::vector<Expected> RecordViews(const std::string& prefix, std::int32_t base, std::vector<std::string>& labels) {
    const std::vector<std::pair<const char*, std::int32_t>> suffixes = {
        {"Source", 40},     {"Revenue", 41}, {"LoadingDuration", 42}, {"WaterfallLatency", 43}, {"Id", 44}, {"Tag", 45},
        {"CreativeId", 46}, {"Ecpm", 47},    {"EcpmInDollar", 48},
    };
    std::vector<Expected> views;
    for (const auto& [suffix, offset] : suffixes) {
        labels.push_back(prefix + suffix);
        views.push_back({nullptr, base + offset, View});
    }
    return views;
}

TEST_F(LumaraDebuggerTest, TheOptionalSectionHoldsThe119EntriesInAscendingPriority) {
    Start();
    Populate();

    // Labels of the record views are built here; the table keeps them alive.
    std::vector<std::string> built;
    built.reserve(45);
    const std::vector<std::vector<Expected>> groups = {
        {{"OpenDebugMenu", 1, Button}},
        {{"BannerRetryAttempt", 100, View},
         {"AutoLoadBannerAfterInit", 101, View},
         {"AutoShowBannerAfterLoad", 102, View},
         {"BannerIsLoading", 103, View},
         {"BannerIsLoaded", 104, View},
         {"BannerIsShowing", 105, View}},
        RecordViews("Banner", 100, built),
        {{"BannerEcpmEventThresholds", 149, View},
         {"BannerCumulativeRevenueEventThresholds", 150, View},
         {"BannerLoad", 160, Button},
         {"BannerShow", 161, Button},
         {"BannerHide", 162, Button},
         {"BannerDestroy", 163, Button}},
        {{"InterstitialRetryAttempt", 200, View},
         {"AutoLoadInterstitialAfterInit", 201, View},
         {"AutoLoadInterstitialAfterClose", 202, View},
         {"FirstInterstitialShowCap", 203, View},
         {"InterstitialShowCap", 204, View},
         {"InterstitialIsLoading", 206, View},
         {"InterstitialIsLoaded", 207, View},
         {"InterstitialIsShowing", 208, View},
         {"InterstitialIsCapped", 209, View},
         {"InterstitialCooldown", 210, View},
         {"InterstitialNextShowTime", 211, View}},
        RecordViews("Interstitial", 200, built),
        {{"InterstitialEcpmEventThresholds", 249, View},
         {"InterstitialCumulativeRevenueEventThresholds", 250, View},
         {"InterstitialLoad", 260, Button},
         {"InterstitialShow", 261, Button}},
        {{"RewardedVideoRetryAttempt", 300, View},
         {"AutoLoadRewardedVideoAfterInit", 301, View},
         {"AutoLoadRewardedVideoAfterClose", 302, View},
         {"RewardedVideoIsLoading", 303, View},
         {"RewardedVideoIsLoaded", 304, View},
         {"RewardedVideoIsShowing", 305, View}},
        RecordViews("RewardedVideo", 300, built),
        {{"RewardedVideoEcpmEventThresholds", 349, View},
         {"RewardedVideoCumulativeRevenueEventThresholds", 350, View},
         {"RewardedVideoLoad", 360, Button},
         {"RewardedVideoShow", 361, Button}},
        {{"AppOpenRetryAttempt", 400, View},
         {"AutoLoadAppOpenAfterInit", 402, View},
         {"AutoLoadAppOpenAfterClose", 403, View},
         {"FirstAppOpenShowCap", 404, View},
         {"AppOpenShowCap", 405, View},
         {"IsLoading", 406, View},
         {"IsLoaded", 407, View},
         {"IsShowing", 408, View},
         {"IsCapped", 409, View},
         {"Cooldown", 410, View},
         {"NextShowTime", 411, View}},
        RecordViews("", 400, built),
        {{"AppOpenEcpmEventThresholds", 449, View},
         {"AppOpenCumulativeRevenueEventThresholds", 450, View},
         {"Load", 460, Button},
         {"Show", 461, Button}},
        {{"MrecRetryAttempt", 500, View},
         {"AutoLoadMrecAfterInit", 501, View},
         {"MrecIsLoading", 503, View},
         {"MrecIsLoaded", 504, View},
         {"MrecIsShowing", 505, View}},
        RecordViews("Mrec", 500, built),
        {{"MrecEcpmEventThresholds", 549, View},
         {"MrecCumulativeRevenueEventThresholds", 550, View},
         {"MrecLoad", 560, Button},
         {"MrecShow", 561, Button},
         {"MrecHide", 562, Button},
         {"MrecDestroy", 563, Button}},
        {{"TestTag", 600, View},
         {"ClearTestTag", 601, Button},
         {"FirstSession", 602, View},
         {"CumulativeEcpmEvents", 608, View},
         {"MaxEcpmThreshold", 609, View},
         {"SendEcpmEventsToAdjust", 611, View},
         {"SendAdRevenueEventsToAdjust", 612, View},
         {"SendEcpmEventsToFirebase", 613, View},
         {"SendAdRevenueEventsToFirebase", 614, View},
         {"OpenMediationDebuggerOnTestDevices", 617, View}},
    };
    std::vector<Expected> expected;
    std::size_t builtIndex = 0;
    for (const auto& group : groups) {
        for (Expected entry : group) {
            if (entry.label == nullptr) {
                entry.label = built[builtIndex++].c_str();
            }
            expected.push_back(entry);
        }
    }

    std::vector<DebugEntry> optional;
    for (auto& entry : DebugPanel::Entries(Section)) {
        if (!entry.required) {
            optional.push_back(std::move(entry));
        }
    }
    ASSERT_EQ(expected.size(), 119u);
    ASSERT_EQ(optional.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(optional[i].name, expected[i].label) << i;
        EXPECT_EQ(optional[i].sortPriority, expected[i].priority) << expected[i].label;
        EXPECT_EQ(optional[i].kind, expected[i].kind) << expected[i].label;
        // Only the test tag can be written from the panel.
        EXPECT_EQ(static_cast<bool>(optional[i].setter), std::string(expected[i].label) == "TestTag")
            << expected[i].label;
    }
}

TEST_F(LumaraDebuggerTest, TheServiceViewSharesItsPriorityWithTheStartDurationAndNoAdsFollows) {
    Start();
    Populate();

    const auto service = Entry("ScriptedFullMediationService");
    EXPECT_TRUE(service.required);
    EXPECT_EQ(service.sortPriority, DebugPanel::LowestPriority + 5);
    EXPECT_EQ(service.sortPriority, Entry("InitializationDuration").sortPriority);
    EXPECT_EQ(service.ValueText(), "True");
    const auto noAds = Entry("NoAds");
    EXPECT_TRUE(noAds.required);
    EXPECT_EQ(noAds.sortPriority, DebugPanel::LowestPriority + 6);
    EXPECT_EQ(noAds.ValueText(), "False");

    QuillmereGames::TuckeryModule::Tuckery::AddItem(NoAdsItemId, 1);
    EXPECT_EQ(noAds.ValueText(), "True") << "read at each look";
}

TEST_F(LumaraDebuggerTest, WithoutAServiceTheServiceViewSaysSoAndIsFalse) {
    Populate();

    const auto service = Entry("No mediation service");
    EXPECT_EQ(service.sortPriority, DebugPanel::LowestPriority + 5);
    EXPECT_EQ(service.ValueText(), "False");
}

TEST_F(LumaraDebuggerTest, RecordViewsAreEmptyBeforeARecordAndShowTheLastRecordsAfter) {
    Start();
    Populate();
    const Strings prefixes = {"Banner", "Interstitial", "RewardedVideo", "", "Mrec"};
    const Strings suffixes = {"Source",     "Revenue", "LoadingDuration", "WaterfallLatency", "Id", "Tag",
                              "CreativeId", "Ecpm",    "EcpmInDollar"};
    for (const auto& prefix : prefixes) {
        for (const auto& suffix : suffixes) {
            EXPECT_EQ(Text(prefix + suffix), "") << prefix + suffix;
        }
    }
    EXPECT_EQ(Text("InterstitialEcpmEventThresholds"), "100,500,1000") << "the lists show before any record";
    EXPECT_EQ(Text("MrecCumulativeRevenueEventThresholds"), "50,100,200,300,500");

    auto& ad = *Network().rewardedVideo;
    ad.Load();
    ad.EndLoad(true);
    // The network fills the record it passed on (the views read the record they were given).
    ad.data->Source = "ScriptedNetwork";
    ad.data->CreativeId = "creative-7";
    ad.data->WaterfallLatency = 1234;
    ad.data->EndLoadingTime = ad.data->StartLoadingTime + 2500ms;
    ad.Pay(0.0125);

    EXPECT_EQ(Text("RewardedVideoRevenue"), "0.0125");
    EXPECT_EQ(Text("RewardedVideoEcpm"), "1250");
    EXPECT_EQ(Text("RewardedVideoEcpmInDollar"), "12.5");
    EXPECT_EQ(Text("RewardedVideoSource"), "ScriptedNetwork");
    EXPECT_EQ(Text("RewardedVideoCreativeId"), "creative-7");
    EXPECT_EQ(Text("RewardedVideoId"), "scripted-rewarded");
    EXPECT_EQ(Text("RewardedVideoLoadingDuration"), "2.5");
    EXPECT_EQ(Text("RewardedVideoWaterfallLatency"), "1234");
    EXPECT_EQ(Text("InterstitialRevenue"), "") << "each format keeps its own records";

    // A panel that asks again keeps hearing the records, once.
    Populate();
    Network().rewardedVideo->Pay(0.002);
    EXPECT_EQ(Text("RewardedVideoRevenue"), "0.002");
}

TEST_F(LumaraDebuggerTest, ThresholdListsJoinWithCommasWithoutSpaces) {
    Start();
    Populate();
    struct Case {
        std::vector<std::int32_t> thresholds;
        const char* text;
    };
    for (const Case& c : {Case{{}, ""}, Case{{7}, "7"}, Case{{100, 500, 1000}, "100,500,1000"}}) {
        Config().BannerEcpmEventThresholds = c.thresholds;
        EXPECT_EQ(Text("BannerEcpmEventThresholds"), c.text);
    }
}

TEST_F(LumaraDebuggerTest, TheInterstitialIsCappedExactlyWhileItsCooldownIsAboveZero) {
    Start();
    Populate();
    Module::Interstitial()->NextShowTime(Noon + 90s);
    EXPECT_EQ(Text("InterstitialIsCapped"), "True");
    EXPECT_EQ(Text("InterstitialCooldown"), "90");
    EXPECT_EQ(Text("InterstitialNextShowTime"), "05/01/2026 12:01:30");

    Engine::Device::SetUtcNow(Noon + 90s);
    EXPECT_EQ(Text("InterstitialIsCapped"), "False");
    EXPECT_EQ(Text("InterstitialCooldown"), "0");

    Engine::Device::SetUtcNow(Noon + 1h);
    EXPECT_EQ(Text("InterstitialIsCapped"), "False");
    EXPECT_EQ(Text("InterstitialCooldown"), "0") << "a passed time shows 0, not a negative number";
    EXPECT_LT(Module::Interstitial()->Cooldown(), 0.0);
}

TEST_F(LumaraDebuggerTest, TheTestTagReachesEveryShowButtonAndNoneAfterItIsCleared) {
    Start();
    Populate();
    auto& network = Network();
    const std::vector<std::pair<std::string, std::vector<std::string>*>> buttons = {
        {"BannerShow", &network.banner->showTags},
        {"InterstitialShow", &network.interstitial->showTags},
        {"RewardedVideoShow", &network.rewardedVideo->showTags},
        {"Show", &network.appOpen->showTags},
        {"MrecShow", &network.mrec->showTags},
    };
    // The tag each button's show passed (a closing full-screen ad shows the banner again, untagged).
    std::map<std::string, Strings> passed;
    const auto press = [&] {
        for (const auto& [button, tags] : buttons) {
            Press(button);
            ASSERT_FALSE(tags->empty()) << button;
            passed[button].push_back(tags->back());
        }
        // Each ad leaves the screen again, so that the next press shows it anew.
        for (auto* ad : {network.interstitial.get(), network.rewardedVideo.get(), network.appOpen.get()}) {
            ad->Close(true);
        }
        network.banner->isShowing = false;
        network.mrec->isShowing = false;
    };

    Entry("TestTag").setter(std::string("qa-tag"));
    EXPECT_EQ(Text("TestTag"), "qa-tag");
    press();
    Press("ClearTestTag");
    EXPECT_EQ(Text("TestTag"), "");
    press();
    for (const auto& [button, tags] : buttons) {
        EXPECT_EQ(passed[button], (Strings{"qa-tag", ""})) << button;
    }
}

TEST_F(LumaraDebuggerTest, TheRewardedShowButtonLogsWhetherTheVideoWasWatched) {
    Start();
    Populate();
    struct Case {
        bool showSucceeds;
        bool rewarded;
        const char* line;
    };
    for (const Case& c :
         {Case{true, true, "Log: Rewarded Video watched"}, Case{true, false, "Log: Rewarded Video aborted"},
          Case{false, false, "Log: Rewarded Video aborted"}}) {
        auto& ad = *Network().rewardedVideo;
        ad.showSucceeds = c.showSucceeds;
        Press("RewardedVideoShow");
        if (c.showSucceeds) {
            ad.Close(c.rewarded);
        }
        EXPECT_EQ(TimesSaid(c.line), 1) << c.line;
        log.Clear();
    }
}

TEST_F(LumaraDebuggerTest, ButtonsReachTheirFormatsAndViewsReadThem) {
    Start();
    Populate();
    auto& network = Network();
    Strings journal;
    for (auto* ad : {static_cast<ScriptedAd<QuillmereGames::LumaraModule::IAdPartialScreen>*>(network.banner.get()),
                     static_cast<ScriptedAd<QuillmereGames::LumaraModule::IAdPartialScreen>*>(network.mrec.get())}) {
        ad->journal = &journal;
    }
    for (auto* ad : {network.interstitial.get(), network.rewardedVideo.get(), network.appOpen.get()}) {
        ad->journal = &journal;
    }
    struct Case {
        const char* button;
        const char* call;
    };
    for (const Case& c :
         {Case{"BannerLoad", "BANNER Load"}, Case{"InterstitialLoad", "INTER Load"},
          Case{"RewardedVideoLoad", "REWARDED Load"}, Case{"Load", "APPOPEN Load"}, Case{"MrecLoad", "MREC Load"},
          Case{"BannerDestroy", "BANNER Destroy"}, Case{"MrecDestroy", "MREC Destroy"}}) {
        journal.clear();
        Press(c.button);
        EXPECT_EQ(journal, Strings{c.call}) << c.button;
    }
    EXPECT_EQ(Text("RewardedVideoIsLoading"), "True");
    EXPECT_EQ(Text("IsLoaded"), "False");

    network.mrec->isShowing = true;
    EXPECT_EQ(Text("MrecIsShowing"), "True");
    journal.clear();
    Press("MrecHide");
    EXPECT_EQ(journal, Strings{"MREC Hide"});

    Module::Mrec()->RetryAttempt(3);
    EXPECT_EQ(Text("MrecRetryAttempt"), "3");
    Config().AutoLoadAppOpenAfterInit = true;
    EXPECT_EQ(Text("AutoLoadAppOpenAfterInit"), "True");
    EXPECT_EQ(Text("MaxEcpmThreshold"), "2500");

    Press("OpenDebugMenu");
    EXPECT_EQ(network.debugMenuOpenings, 1);
}

} // namespace
} // namespace LongshotTests::Ads
