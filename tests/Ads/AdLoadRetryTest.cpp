/*
 * Runs each of the five ad formats through failing loads and checks when a retry is planned and
 * when it reaches the network. Of ties a format to its scripted network object in a Subject, and
 * ForEachFormat restarts the module and hands one Subject to the test body, so a scenario is
 * written once for all formats. Waits elapse only through Advance. The log lines show which waits
 * were planned, while the request count shows which of them led to a load.
 */
#include "Ads/AdLoadRetry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/Support/FormatTestSupport.h"
#include "Engine/Core/Object.h"
#include "Foundation/Runtime/CoroutineManager.h"

namespace LongshotTests::Ads {
namespace {

using QuillmereGames::LumaraModule::IAdLoadRetryHandler;
using Strings = std::vector<std::string>;

/// One format object with the scripted network object behind it.
struct Subject {
    std::string name;
    IAd* format;
    // The same object as format, seen through its retry interface.
    IAdLoadRetryHandler* retry;
    std::function<void(std::optional<bool>)> loadOutcome;
    std::function<int()> loadRequests;
    // Reports the end of a load straight from the network object; no request is made, so
    // loadRequests stays as it was.
    std::function<void(bool)> endLoad;
    std::function<void()> unload;
};

// The closures hold ad by reference and the two pointers own nothing, so a Subject must not be
// used after the module it was built from is torn down.
template <class Format, class Ad>
Subject Of(std::string name, Format& format, Ad& ad) {
    return {std::move(name),
            &format,
            &format,
            [&ad](std::optional<bool> outcome) { ad.loadOutcome = outcome; },
            [&ad] { return ad.loadRequests; },
            [&ad](bool succeeded) { ad.EndLoad(succeeded); },
            [&ad] { ad.isLoaded = false; }};
}

class AdLoadRetryTest : public FormatFixture {
protected:
    /// The five formats of a started module, in a fresh process each.
    template <class Body>
    void ForEachFormat(Body body) {
        for (int i = 0; i < 5; ++i) {
            // Undoes the SetUp of gtest or of the previous round first, which keeps the pairs
            // balanced; gtest's own TearDown ends the last round. Retry counts and pending waits
            // of one format therefore cannot reach the next.
            TearDown();
            SetUp();
            Start();
            auto& network = Network();
            const Subject subjects[] = {Of("InterstitialAd", *Module::Interstitial(), *network.interstitial),
                                        Of("BannerAd", *Module::Banner(), *network.banner),
                                        Of("AppOpenAd", *Module::AppOpen(), *network.appOpen),
                                        Of("MrecAd", *Module::Mrec(), *network.mrec),
                                        Of("RewardedVideoAd", *Module::RewardedVideo(), *network.rewardedVideo)};
            // Drops what starting the module logged, so that the body sees only its own lines.
            log.Clear();
            body(subjects[i]);
        }
    }

    std::vector<std::string> RetryLines() const {
        Strings lines;
        for (const auto& line : SaidAs("Log")) {
            if (line.starts_with("Retrying")) {
                lines.push_back(line);
            }
        }
        return lines;
    }
};

TEST_F(AdLoadRetryTest, FailuresOnlineWaitTwoToThirtyTwoSecondsThenSixtyFourAndALoadStartsAgainAtTwo) {
    ForEachFormat([this](const Subject& s) {
        s.loadOutcome(false);
        s.format->Load();
        // A failed ASSERT leaves just this lambda, so the remaining formats are still run.
        ASSERT_EQ(s.loadRequests(), 1) << s.name;
        Strings expected;
        // Each wait ends in a load that fails again and plans the next one. The first failure plus
        // these seven make eight, hence the eighth line expected after the loop and a RetryAttempt
        // of 8.
        for (const int delay : {2, 4, 8, 16, 32, 64, 64}) {
            expected.push_back("Retrying to load " + s.name + " in " + std::to_string(delay) + " seconds");
            const int before = s.loadRequests();
            // Stops one frame of 1/8 s short of the end, so a retry that comes early is caught as
            // well as one that comes late.
            Advance(delay - 0.125);
            EXPECT_EQ(s.loadRequests(), before) << s.name << " waits " << delay;
            Advance(0.125);
            EXPECT_EQ(s.loadRequests(), before + 1) << s.name << " loads after " << delay;
        }
        expected.push_back("Retrying to load " + s.name + " in 64 seconds");
        EXPECT_EQ(RetryLines(), expected) << s.name;
        EXPECT_EQ(s.retry->RetryAttempt(), 8) << s.name;

        s.loadOutcome(true);
        Advance(64);
        EXPECT_EQ(s.retry->RetryAttempt(), 0) << s.name << ": a load resets the count";
        // Clears the ready state left by the successful load, so the next Load makes a request
        // that can fail.
        s.unload();
        s.loadOutcome(false);
        log.Clear();
        s.format->Load();
        EXPECT_EQ(RetryLines(), Strings{"Retrying to load " + s.name + " in 2 seconds"}) << s.name;
    });
}

TEST_F(AdLoadRetryTest, EveryFailureHasItsOwnWait) {
    ForEachFormat([this](const Subject& s) {
        s.endLoad(false);
        s.endLoad(false);
        EXPECT_EQ(RetryLines(), (Strings{"Retrying to load " + s.name + " in 2 seconds",
                                         "Retrying to load " + s.name + " in 4 seconds"}))
            << s.name;
        // Both waits began at the same moment, so the loads come at 2 and 4 seconds. Chained waits
        // would put the second at 6 seconds, and a replaced first wait would leave no load at 2.
        Advance(2);
        EXPECT_EQ(s.loadRequests(), 1) << s.name;
        Advance(2);
        EXPECT_EQ(s.loadRequests(), 2) << s.name;
    });
}

TEST_F(AdLoadRetryTest, OfflineAFailureIsRaisedAndNothingIsPlanned) {
    ForEachFormat([this](const Subject& s) {
        int failures = 0;
        s.format->FailedToLoad().Subscribe([&failures] { ++failures; });
        // Starting from 3 tells an untouched count apart from one that was reset to 0 or raised to
        // 4.
        s.retry->RetryAttempt(3);
        GoOffline();
        s.endLoad(false);
        EXPECT_EQ(failures, 1) << s.name;
        EXPECT_EQ(s.retry->RetryAttempt(), 3) << s.name;
        EXPECT_EQ(RetryLines(), Strings{}) << s.name;
        // Longer than the longest wait of 64 seconds, so no planned retry could still be pending.
        Advance(70);
        EXPECT_EQ(s.loadRequests(), 0) << s.name;
    });
}

TEST_F(AdLoadRetryTest, APendingRetryEndsWithTheRoutineHost) {
    ForEachFormat([this](const Subject& s) {
        s.endLoad(false);
        ASSERT_EQ(RetryLines().size(), 1u) << s.name;
        Engine::Object::Destroy(QuillmereGames::CoroutineManager::Instance()->GetObject());
        // Passes the end of the 2-second wait that was planned before the host was destroyed.
        Advance(3);
        EXPECT_EQ(s.loadRequests(), 0) << s.name;
    });
}

TEST_F(AdLoadRetryTest, TheDelayDoublesUpToSixtyFourSeconds) {
    using QuillmereGames::LumaraModule::AdLoadRetry;
    // The delay is 2 to the power of the attempt, so 5 gives 32 and 6 gives 64, where it stays.
    // The last case is the largest int, for which an uncapped power would be far out of range.
    const std::vector<std::pair<int, float>> cases{{1, 2.0f}, {2, 4.0f}, {5, 32.0f}, {6, 64.0f}, {7, 64.0f},
                                                   {2147483647, 64.0f}};
    for (const auto& [attempt, delay] : cases) {
        EXPECT_EQ(AdLoadRetry::Delay(attempt), delay) << attempt;
    }
}

} // namespace
} // namespace LongshotTests::Ads
