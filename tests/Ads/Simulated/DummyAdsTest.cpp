/*
 * Checks how the simulated ads load, show, hide and are destroyed, in two families: full-screen
 * and partial-screen. Each family has a table whose rows say how to reach an ad, which
 * configuration fields steer it and what it logs. ForEach runs a test body once per row on a
 * rebuilt fixture, with a recorder already listening. The body sets fields through the row's
 * member pointers, calls the ad, moves time with Advance and compares the events and log lines.
 * The families differ on purpose-built points: a full-screen ad ignores a repeated load, while a
 * partial-screen ad starts over.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/Simulated/DummyAdsTestSupport.h"

namespace LongshotTests::Ads {
namespace {

using Config = DummyMediationServiceConfig;
using Strings = std::vector<std::string>;

/// One full-screen format: how to reach its object, the fields it reads and its log texts.
struct FullScreenFormat {
    // Appears in failure messages through the trace that ForEach sets.
    const char* name;
    // A function and not a stored object, so the ad is fetched from the service after each
    // rebuild.
    std::shared_ptr<IAdFullScreen> (*ad)();
    // A pointer to a configuration member, used as `Config().*f.delay`: the row picks the field
    // and the current configuration supplies the object. The value is in seconds.
    std::int32_t Config::*delay;
    // Decides the outcome when a load's wait ends.
    bool Config::*loads;
    // Decides the outcome of a show, whether or not an ad is loaded.
    bool Config::*shows;
    // The texts are bare; Info and Error add the level and the logger's prefix.
    const char* loaded;
    const char* loadFailed;
    const char* shown;
    const char* closed;
    const char* showFailed;
};

// Built at the first call and shared afterwards. The rows hold only functions, member pointers and
// literals, so they stay valid when the fixture is rebuilt.
const std::vector<FullScreenFormat>& FullScreenFormats() {
    static const std::vector<FullScreenFormat> formats{
        {"interstitial", [] { return DummyMediationService::Instance().Interstitial(); },
         &Config::LoadInterstitialDelay, &Config::LoadInterstitialSuccessfully, &Config::ShowInterstitialSuccessfully,
         "Dummy Interstitial Loaded", "Dummy Interstitial Load Failed", "Dummy Interstitial Shown",
         "Dummy Interstitial Closed", "Dummy Interstitial is failed to be shown"},
        {"rewarded video", [] { return DummyMediationService::Instance().RewardedVideo(); },
         &Config::LoadRewardedVideoDelay, &Config::LoadRewardedVideoSuccessfully,
         &Config::ShowRewardedVideoSuccessfully, "Dummy Rewarded Video Loaded", "Dummy Rewarded Video Load Failed",
         "Dummy Rewarded Video Shown", "Dummy Rewarded Video Closed", "Dummy Rewarded Video is failed to be shown"},
        {"app-open", [] { return DummyMediationService::Instance().AppOpen(); }, &Config::LoadAppOpenDelay,
         &Config::LoadAppOpenSuccessfully, &Config::ShowAppOpenSuccessfully, "Dummy App Open Loaded",
         "Dummy App Open Load Failed", "Dummy AppOpen Shown", "Dummy AppOpen Closed",
         "Dummy AppOpen is failed to be shown"},
    };
    return formats;
}

// The partial-screen row has texts for hiding and destroying in place of a close, since these ads
// stay up until told otherwise.
struct PartialScreenFormat {
    const char* name;
    std::shared_ptr<IAdPartialScreen> (*ad)();
    std::int32_t Config::*delay;
    bool Config::*loads;
    bool Config::*shows;
    const char* loaded;
    const char* loadFailed;
    const char* shown;
    const char* hidden;
    const char* showFailed;
    const char* destroyed;
};

const std::vector<PartialScreenFormat>& PartialScreenFormats() {
    static const std::vector<PartialScreenFormat> formats{
        {"banner", [] { return DummyMediationService::Instance().Banner(); }, &Config::LoadBannerDelay,
         &Config::LoadBannerSuccessfully, &Config::ShowBannerSuccessfully, "Dummy Banner Loaded",
         "Dummy Banner Load Failed", "Dummy Banner is shown", "Dummy Banner is hidden",
         "Dummy Banner is failed to be shown", "Dummy Banner is destroyed"},
        {"MREC", [] { return DummyMediationService::Instance().Mrec(); }, &Config::LoadMrecDelay,
         &Config::LoadMrecSuccessfully, &Config::ShowMrecSuccessfully, "Dummy Mrec Loaded", "Dummy Mrec Load Failed",
         "Dummy Mrec is shown", "Dummy Mrec is hidden", "Dummy Mrec is failed to be shown", "Dummy Mrec is destroyed"},
    };
    return formats;
}

// The expected form of a normal line as the log capture gives it: the level, then the prefixed
// text.
std::string Info(const std::string& text) {
    return "Log: " + Line(text);
}
// The same for the error level, which failed loads and failed shows use.
std::string Error(const std::string& text) {
    return "Error: " + Line(text);
}

class DummyAdsTest : public DummyAdsFixture {
protected:
    // Limited to the simulated service's own logger, so lines from other modules cannot break an
    // exact comparison.
    Strings Logged() const { return LinesOf("Lumara-Dummy"); }

    /// Runs `body` once per format of the family, each on a fresh process with an empty log.
    template <class Format, class Ad>
    void ForEach(const std::vector<Format>& formats, const std::function<void(const Format&, Ad&, AdRecorder&)>& body) {
        // The framework has already called SetUp once, so each pass tears down first. The
        // configuration asset is authored again by SetUp, and changes made by one format's body do
        // not reach the next.
        for (const auto& format : formats) {
            SCOPED_TRACE(format.name);
            TearDown();
            SetUp();
            log.Clear();
            // Fetched after SetUp, and the recorder starts listening only now, so events from the
            // rebuild are not recorded.
            const auto ad = format.ad();
            AdRecorder recorder;
            recorder.Listen(*ad);
            body(format, *ad, recorder);
        }
    }
    // Spells out the body's types. A lambda passed straight to ForEach would not compile, because
    // its template arguments cannot be deduced from a lambda.
    void ForEachFullScreen(const std::function<void(const FullScreenFormat&, IAdFullScreen&, AdRecorder&)>& body) {
        ForEach(FullScreenFormats(), body);
    }
    void
    ForEachPartialScreen(const std::function<void(const PartialScreenFormat&, IAdPartialScreen&, AdRecorder&)>& body) {
        ForEach(PartialScreenFormats(), body);
    }
};

// --- full-screen family ---

TEST_F(DummyAdsTest, AFullScreenLoadWithoutDelayCompletesInsideLoad) {
    // With a delay of 0 the outcome is raised before Load returns, so there is no Advance here. A
    // caller must have its handlers subscribed before it calls Load.
    ForEachFullScreen([&](const FullScreenFormat& f, IAdFullScreen& ad, AdRecorder& recorder) {
        Config().*f.delay = 0;
        ad.Load();
        EXPECT_EQ(recorder.Take(), (Strings{"Loaded", "LoadedStatusChanged"}));
        EXPECT_TRUE(ad.IsLoaded());
        EXPECT_FALSE(ad.IsLoading());
        EXPECT_TRUE(ad.Enabled());
        EXPECT_EQ(Logged(), Strings{Info(f.loaded)});
        EXPECT_EQ(ad.Data(), nullptr);
    });
}

TEST_F(DummyAdsTest, AFullScreenLoadWaitsItsDelayAndThenFailsOrSucceedsByItsSwitch) {
    for (const bool loads : {true, false}) {
        ForEachFullScreen([&](const FullScreenFormat& f, IAdFullScreen& ad, AdRecorder& recorder) {
            Config().*f.delay = 2;
            Config().*f.loads = loads;
            ad.Load();
            EXPECT_TRUE(ad.IsLoading());
            // The wait is 2 seconds: 1.875 stops just short of it, and another 0.25 reaches 2.125,
            // just past it. A failure raises FailedToLoad alone, with no LoadedStatusChanged.
            Advance(1.875);
            EXPECT_TRUE(recorder.Take().empty());
            Advance(0.25);
            EXPECT_FALSE(ad.IsLoading());
            EXPECT_EQ(ad.IsLoaded(), loads);
            EXPECT_EQ(recorder.Take(), (loads ? Strings{"Loaded", "LoadedStatusChanged"} : Strings{"FailedToLoad"}));
            EXPECT_EQ(Logged(), Strings{loads ? Info(f.loaded) : Error(f.loadFailed)});
        });
    }
}

TEST_F(DummyAdsTest, AFullScreenLoadOfflineFailsAtOnceWithoutALogLine) {
    ForEachFullScreen([&](const FullScreenFormat&, IAdFullScreen& ad, AdRecorder& recorder) {
        GoOffline();
        log.Clear();
        ad.Load();
        EXPECT_EQ(recorder.Take(), Strings{"FailedToLoad"});
        EXPECT_FALSE(ad.IsLoading());
        EXPECT_TRUE(Logged().empty());
        // The delay keeps its default of 3 seconds, so a wait started by mistake would have ended
        // within these 4.
        Advance(4.0);
        EXPECT_TRUE(recorder.Take().empty()) << "nothing waits";
    });
}

// The second Load falls into the first one's wait and adds nothing. The third finds the ad loaded
// and starts no wait, so 1.5 seconds later there is still no event and only the first log line.
TEST_F(DummyAdsTest, AFullScreenLoadWhileLoadingOrLoadedIsIgnored) {
    ForEachFullScreen([&](const FullScreenFormat& f, IAdFullScreen& ad, AdRecorder& recorder) {
        Config().*f.delay = 1;
        ad.Load();
        ad.Load();
        Advance(1.5);
        EXPECT_EQ(recorder.Take(), (Strings{"Loaded", "LoadedStatusChanged"})) << "one wait, one outcome";
        ad.Load();
        Advance(1.5);
        EXPECT_TRUE(recorder.Take().empty());
        EXPECT_EQ(Logged(), Strings{Info(f.loaded)});
    });
}

// The whole show happens inside Show: Shown and Closed are both raised before it returns.
// LoadedStatusChanged follows in each of the four cases, even when nothing was loaded before, so
// it does not prove that the value changed.
TEST_F(DummyAdsTest, AFullScreenShowFollowsItsSwitchWithoutALoadAndAlwaysClearsIsLoaded) {
    struct Case {
        bool loadedBefore;
        bool shows;
    };
    for (const Case c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
        ForEachFullScreen([&](const FullScreenFormat& f, IAdFullScreen& ad, AdRecorder& recorder) {
            Config().*f.delay = 0;
            if (c.loadedBefore) {
                ad.Load();
            }
            // Drops the events of the optional load, leaving only those of the show.
            recorder.Take();
            log.Clear();
            Config().*f.shows = c.shows;
            ad.Show("placement");
            EXPECT_EQ(recorder.Take(), c.shows ? (Strings{"Shown(none)", "Closed(true)", "LoadedStatusChanged"})
                                               : (Strings{"FailedToShow", "LoadedStatusChanged"}))
                << c.loadedBefore;
            EXPECT_FALSE(ad.IsLoaded());
            EXPECT_FALSE(ad.IsShowing());
            EXPECT_EQ(Logged(), c.shows ? (Strings{Info(f.shown), Info(f.closed)}) : Strings{Error(f.showFailed)});
        });
    }
}

// The reward switch is read between raising Shown and raising Closed, not at the start of the
// show. The second show below begins with the switch off and still closes with true.
TEST_F(DummyAdsTest, TheRewardedVideosCloseCarriesTheRewardSwitchReadAsTheShowCloses) {
    AdRecorder recorder;
    const auto rewarded = Service().RewardedVideo();
    recorder.Listen(*rewarded);
    Config().GiveRewardAfterRewardedVideo = false;
    rewarded->Show({});
    EXPECT_EQ(recorder.Take(), (Strings{"Shown(none)", "Closed(false)", "LoadedStatusChanged"}));

    // A Shown handler that turns the reward on is heard by the close of the same show.
    rewarded->Shown().Subscribe([](const std::shared_ptr<AdDTO>&) { Config().GiveRewardAfterRewardedVideo = true; });
    rewarded->Show({});
    EXPECT_EQ(recorder.Take(), (Strings{"Shown(none)", "Closed(true)", "LoadedStatusChanged"}));

    // Switched off again, so an interstitial that read this switch would close with false. The
    // handler above listens to the rewarded video only and cannot turn it back on.
    Config().GiveRewardAfterRewardedVideo = false;
    AdRecorder interstitial;
    interstitial.Listen(*Service().Interstitial());
    Service().Interstitial()->Show({});
    EXPECT_EQ(interstitial.Take(), (Strings{"Shown(none)", "Closed(true)", "LoadedStatusChanged"}))
        << "the other formats always close with true";
}

// The first load starts with a delay of 2 and keeps it although the field becomes 10, so it ends
// by 2.25 seconds; it fails because the switch is read only then. A failed ad is neither loading
// nor loaded, so the next Load is accepted. That one waits 10 seconds: nothing at 9.75, the
// outcome by 10.25.
TEST_F(DummyAdsTest, ADelayIsReadWhenTheWaitStartsAndTheSwitchWhenItEnds) {
    ForEachFullScreen([&](const FullScreenFormat& f, IAdFullScreen& ad, AdRecorder& recorder) {
        Config().*f.delay = 2;
        ad.Load();
        Config().*f.delay = 10;
        Config().*f.loads = false;
        Advance(2.25);
        EXPECT_EQ(recorder.Take(), Strings{"FailedToLoad"}) << "the old delay, the new switch";

        Config().*f.loads = true;
        ad.Load();
        Advance(9.75);
        EXPECT_TRUE(recorder.Take().empty()) << "the next load waits the new delay";
        Advance(0.5);
        EXPECT_EQ(recorder.Take(), (Strings{"Loaded", "LoadedStatusChanged"}));
    });
}

TEST_F(DummyAdsTest, ANegativeDelayCountsAsNoDelayWithAWarning) {
    ForEachFullScreen([&](const FullScreenFormat& f, IAdFullScreen& ad, AdRecorder& recorder) {
        Config().*f.delay = -5;
        ad.Load();
        EXPECT_EQ(recorder.Take(), (Strings{"Loaded", "LoadedStatusChanged"}));
        const auto lines = Logged();
        // Must hold before the two lines are indexed below. The warning comes first because the
        // delay is checked before the load completes.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(lines[0].starts_with("Warning: ")) << lines[0];
        EXPECT_NE(lines[0].find("is -5, less than 0"), std::string::npos) << lines[0];
        EXPECT_EQ(lines[1], Info(f.loaded));
    });
}

// --- partial-screen family ---

TEST_F(DummyAdsTest, APartialScreenLoadRestartsAndWithoutDelayCompletesInsideLoad) {
    ForEachPartialScreen([&](const PartialScreenFormat& f, IAdPartialScreen& ad, AdRecorder& recorder) {
        Config().*f.delay = 0;
        // Show and Destroy leave state behind for the load to clear; their events and log lines
        // are then dropped.
        ad.Show({});
        ad.Destroy();
        recorder.Take();
        log.Clear();
        ad.Load();
        // The first LoadedStatusChanged comes from the restart, before any outcome is known; the
        // second goes with Loaded.
        EXPECT_EQ(recorder.Take(), (Strings{"LoadedStatusChanged", "Loaded", "LoadedStatusChanged"}));
        EXPECT_TRUE(ad.IsLoaded());
        EXPECT_FALSE(ad.IsShowing()) << "a load clears showing";
        EXPECT_FALSE(ad.IsDestroyed()) << "and destroyed";
        EXPECT_TRUE(ad.Enabled());
        EXPECT_EQ(Logged(), Strings{Info(f.loaded)});
    });
}

TEST_F(DummyAdsTest, APartialScreenLoadOfflineFailsAtOnceWithoutALogLine) {
    ForEachPartialScreen([&](const PartialScreenFormat&, IAdPartialScreen& ad, AdRecorder& recorder) {
        GoOffline();
        log.Clear();
        ad.Load();
        // One LoadedStatusChanged comes from the restart and one from the offline failure, ahead
        // of FailedToLoad. A load that fails after its wait raises no such second one, and a
        // full-screen ad offline raises FailedToLoad alone.
        EXPECT_EQ(recorder.Take(), (Strings{"LoadedStatusChanged", "LoadedStatusChanged", "FailedToLoad"}));
        EXPECT_FALSE(ad.IsLoading());
        EXPECT_TRUE(Logged().empty());
    });
}

// A second Load does not cancel the first one's wait. Each call raises its own LoadedStatusChanged
// at once, and both waits end within the 1.5 seconds, so listeners hear the outcome twice and the
// log has two lines.
TEST_F(DummyAdsTest, TwoPartialScreenLoadsEndInTwoOutcomes) {
    for (const bool loads : {true, false}) {
        ForEachPartialScreen([&](const PartialScreenFormat& f, IAdPartialScreen& ad, AdRecorder& recorder) {
            Config().*f.delay = 1;
            Config().*f.loads = loads;
            ad.Load();
            ad.Load();
            EXPECT_EQ(recorder.Take(), (Strings{"LoadedStatusChanged", "LoadedStatusChanged"}));
            Advance(1.5);
            EXPECT_EQ(recorder.Take(), loads
                                           ? (Strings{"Loaded", "LoadedStatusChanged", "Loaded", "LoadedStatusChanged"})
                                           : (Strings{"FailedToLoad", "FailedToLoad"}));
            EXPECT_EQ(ad.IsLoaded(), loads);
            EXPECT_EQ(Logged(), loads ? (Strings{Info(f.loaded), Info(f.loaded)})
                                      : (Strings{Error(f.loadFailed), Error(f.loadFailed)}));
        });
    }
}

// Destroy ends the loading state but not the wait, which still reports Loaded. The ad is then
// loaded and destroyed at the same time, so IsLoaded alone does not tell that it can be used. A
// new Load is what clears the destroyed state.
TEST_F(DummyAdsTest, DestroyingDuringAPendingLoadStaysDestroyedWhenTheWaitEndsLoaded) {
    ForEachPartialScreen([&](const PartialScreenFormat& f, IAdPartialScreen& ad, AdRecorder& recorder) {
        Config().*f.delay = 1;
        ad.Load();
        ad.Destroy();
        EXPECT_FALSE(ad.IsLoading());
        Advance(1.5);
        EXPECT_EQ(recorder.Take(), (Strings{"LoadedStatusChanged", "Destroyed", "Loaded", "LoadedStatusChanged"}));
        EXPECT_TRUE(ad.IsDestroyed());
        EXPECT_TRUE(ad.IsLoaded());
        EXPECT_EQ(Logged(), (Strings{Info(f.destroyed), Info(f.loaded)}));
    });
}

TEST_F(DummyAdsTest, PartialScreenShowsHidesAndDestroysFollowTheirRules) {
    ForEachPartialScreen([&](const PartialScreenFormat& f, IAdPartialScreen& ad, AdRecorder& recorder) {
        ad.Hide();
        EXPECT_TRUE(recorder.Take().empty()) << "hiding what does not show does nothing";
        ad.Show("tag");
        EXPECT_EQ(recorder.Take(), Strings{"Shown(none)"}) << "a show needs no load";
        EXPECT_TRUE(ad.IsShowing());
        EXPECT_FALSE(ad.IsLoaded());

        // From here on shows fail. Unlike a full-screen ad, this family has no event for that: the
        // failure is seen only in the log.
        Config().*f.shows = false;
        ad.Show({});
        EXPECT_TRUE(recorder.Take().empty()) << "a failed show raises nothing";
        EXPECT_TRUE(ad.IsShowing()) << "and leaves showing as it was";

        ad.Hide();
        ad.Hide();
        // Two calls, one event: the second Hide finds the ad no longer showing.
        EXPECT_EQ(recorder.Take(), Strings{"Hidden"});
        EXPECT_FALSE(ad.IsShowing());

        ad.Destroy();
        ad.Destroy();
        EXPECT_EQ(recorder.Take(), (Strings{"Destroyed", "Destroyed"})) << "destroy has no guard";
        EXPECT_TRUE(ad.IsDestroyed());
        EXPECT_EQ(Logged(),
                  (Strings{Info(f.shown), Error(f.showFailed), Info(f.hidden), Info(f.destroyed), Info(f.destroyed)}));
    });
}

TEST_F(DummyAdsTest, NoAdRecordIsEverReported) {
    AdRecorder recorder;
    const auto banner = Service().Banner();
    const auto interstitial = Service().Interstitial();
    recorder.Listen(*banner);
    recorder.Listen(*interstitial);
    // Without delays both loads complete inside Load, so the sequence below needs no Advance.
    Config().LoadBannerDelay = 0;
    Config().LoadInterstitialDelay = 0;
    banner->Load();
    banner->Show({});
    interstitial->Load();
    interstitial->Show({});
    for (const auto& heard : recorder.Take()) {
        // The search for "Obtained" covers the three record events at once: ad data, revenue data
        // and error data.
        EXPECT_TRUE(heard.find("Obtained") == std::string::npos && heard != "Clicked") << heard;
    }
    // The casts bring two interfaces to their common base for one list. The raw pointers stay
    // valid because the shared pointers above live until the test ends.
    for (IAd* ad : {static_cast<IAd*>(banner.get()), static_cast<IAd*>(interstitial.get())}) {
        EXPECT_EQ(ad->Data(), nullptr);
        EXPECT_EQ(ad->RevenueData(), nullptr);
        EXPECT_EQ(ad->ErrorData(), nullptr);
    }
}

} // namespace
} // namespace LongshotTests::Ads
