/*
 * Drives a simulated attribution SDK and checks when its callbacks run and what they are told. A
 * test scripts the answers, starts the SDK or tracks events, then advances real time in small
 * frames. The answers come on worker threads and are written as short texts into a record shared
 * through a mutex, so each frame waits for the workers before time moves on. Being offline or
 * paused holds answers back, and the SDK's own call list shows what it was asked.
 */
#include "Platform/Adjust/SimulatedAdjust.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/Tasks.h"
#include "Platform/Admost/SimulatedAdmost.h"
#include "Support/RuntimeFixture.h"

namespace {

using Platform::Adjust::AdjustConfig;
using Platform::Adjust::AdjustEvent;
using Platform::Adjust::EventAnswer;
using Platform::Adjust::SessionAnswer;
using Platform::Adjust::SimulatedAdjust;

class SimulatedAdjustTest : public RuntimeFixture {
protected:
    /// What the callbacks heard, on whichever thread they were called.
    struct Heard {
        // Held while answers are added or copied, since several workers may call at once.
        std::mutex mutex;
        std::vector<std::string> answers;
        bool onMainThread = false;

        void Add(std::string answer) {
            std::lock_guard lock(mutex);
            answers.push_back(std::move(answer));
            // Once true it stays true, so a single callback on the main thread is enough to be
            // noticed.
            onMainThread = onMainThread || Engine::MainThreadDispatcher::IsMainThread();
        }
        // Returns a copy, which the caller may sort or compare without holding the lock.
        std::vector<std::string> Answers() {
            std::lock_guard lock(mutex);
            return answers;
        }
    };

    // Each delegate holds its own shared pointer to the record, so a callback that runs late still
    // has a valid place to write. The leading words of each text tell which delegate was called.
    AdjustConfig Config() const {
        AdjustConfig config;
        config.appToken = "apptoken1234";
        config.logLevel = Platform::Adjust::AdjustLogLevel::Suppress;
        config.sessionSuccessDelegate = [heard = heard](const auto& answer) { heard->Add("session " + *answer.Adid); };
        config.sessionFailureDelegate = [heard = heard](const auto& answer) {
            heard->Add("session failed " + *answer.Message);
        };
        config.eventSuccessDelegate = [heard = heard](const auto& answer) {
            heard->Add("event " + *answer.EventToken);
        };
        config.eventFailureDelegate = [heard = heard](const auto& answer) {
            heard->Add("event failed " + *answer.EventToken + (answer.WillRetry ? " retry" : ""));
        };
        config.attributionChangedDelegate = [heard = heard](const auto& attribution) {
            heard->Add("attribution " + attribution.network);
        };
        return config;
    }

    /// Real seconds in frames of 0.05 s, with the workers' answers let through.
    static void Advance(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count. A quotient that comes out
        // just under 28 for 1.4 s still gives 28 frames and not 27.
        for (int frame = 0; frame < static_cast<int>(seconds / 0.05 + 0.5); ++frame) {
            // The work of the previous frame is finished before time moves on. A failed ASSERT
            // leaves only this helper, not the test that called it.
            ASSERT_TRUE(Engine::Tasks::WaitIdle(std::chrono::seconds(5)));
            Step(0.05);
        }
        // The last frame may have handed work to the workers as well.
        ASSERT_TRUE(Engine::Tasks::WaitIdle(std::chrono::seconds(5)));
    }

    // Declared before the SDK, so it is destroyed after it.
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
    SimulatedAdjust adjust;
};

TEST_F(SimulatedAdjustTest, TheFirstSessionGivesTheDeviceIdAndTheAttributionAfterItsDelayOnAWorker) {
    adjust.ScriptSession(SessionAnswer::Success("adid-42").After(0.5));
    AdjustConfig config = Config();
    config.delayStart = 1.0;
    adjust.Start(config);
    // The answer is due at 0.5 + 1.0 = 1.5 s. This stops at 1.4 s, and the next call goes on to
    // 1.6 s.
    Advance(1.4);
    EXPECT_EQ(adjust.GetAdid(), "") << "session delay plus start delay";
    EXPECT_FALSE(adjust.GetAttribution().has_value());
    Advance(0.2);
    EXPECT_EQ(adjust.GetAdid(), "adid-42");
    ASSERT_TRUE(adjust.GetAttribution().has_value());
    EXPECT_EQ(adjust.GetAttribution()->adid, "adid-42");
    EXPECT_EQ(heard->Answers(), (std::vector<std::string>{"session adid-42", "attribution Organic"}));
    EXPECT_FALSE(heard->onMainThread);
}

TEST_F(SimulatedAdjustTest, ASecondStartIsIgnoredAndAFailedSessionGivesNoId) {
    adjust.ScriptSession(SessionAnswer::Failure("server down", true).After(0.1));
    adjust.Start(Config());
    AdjustConfig other = Config();
    other.appToken = "othertoken00";
    adjust.Start(other);
    Advance(0.3);
    // The second start does not replace the configuration of the first.
    EXPECT_EQ(adjust.StartConfig()->appToken, "apptoken1234");
    EXPECT_EQ(adjust.GetAdid(), "");
    // The whole list is compared, so an attribution after the failed session would be noticed as
    // well.
    EXPECT_EQ(heard->Answers(), std::vector<std::string>{"session failed server down"});
}

TEST_F(SimulatedAdjustTest, EventsTakeTheirScriptedAnswersAndNoneBeforeTheStart) {
    AdjustEvent early;
    early.eventToken = "early1";
    // Tracked before the start: it gets no answer, yet counts among the recorded events, giving 1
    // + 3 = 4.
    adjust.TrackEvent(early);
    // A silent session keeps the heard list down to the answers for events.
    adjust.ScriptSession(SessionAnswer::Never());
    adjust.Start(Config());
    // Two answers are scripted for three events: first1 fails, second is never answered, and
    // third3 finds the script used up and gets the default success.
    adjust.ScriptEvent(EventAnswer::Failure("bad", true));
    adjust.ScriptEvent(EventAnswer::Never());
    for (const char* token : {"first1", "second", "third3"}) {
        AdjustEvent event;
        event.eventToken = token;
        adjust.TrackEvent(event);
    }
    Advance(0.2);
    // Each answer comes on a worker of its own, so they may arrive in any order.
    auto answers = heard->Answers();
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<std::string>{"event failed first1 retry", "event third3"}));
    EXPECT_EQ(adjust.Events().size(), 4u) << "every call is recorded";
}

TEST_F(SimulatedAdjustTest, AnswersWaitWhileOfflineOrPausedAndGoOutAfterwards) {
    adjust.ScriptSession(SessionAnswer::Never());
    adjust.Start(Config());
    adjust.SetOfflineMode(true);
    AdjustEvent event;
    event.eventToken = "held01";
    adjust.TrackEvent(event);
    Advance(0.2);
    EXPECT_TRUE(heard->Answers().empty());
    EXPECT_EQ(adjust.HeldCount(), 1u);
    // Paused before going online again, so at no moment are both holds lifted and the pause alone
    // must keep the answer back.
    adjust.OnPause();
    adjust.SetOfflineMode(false);
    Advance(0.2);
    EXPECT_TRUE(heard->Answers().empty()) << "still paused, and not sending in the background";
    adjust.OnResume();
    Advance(0.2);
    EXPECT_EQ(heard->Answers(), std::vector<std::string>{"event held01"});
    EXPECT_EQ(adjust.HeldCount(), 0u);
}

TEST_F(SimulatedAdjustTest, EveryCallIsRecordedAndThePushTokenIsNotPutInTheCallList) {
    adjust.ScriptSession(SessionAnswer::Never());
    adjust.Start(Config());
    adjust.AppWillOpenUrl("longshot://armory");
    adjust.TrackMeasurementConsent(true);
    Platform::Adjust::AdjustThirdPartySharing sharing;
    sharing.AddGranularOption("google_dma", "eea", "1");
    adjust.TrackThirdPartySharing(sharing);
    adjust.TrackAdRevenue("admost_sdk", "{}");
    adjust.SetDeviceToken("secret-push-token");
    adjust.OnPause();
    adjust.OnResume();
    // The list shows the word payload in place of the revenue data, and only the call's name for
    // the device token, whose value is read back separately.
    EXPECT_EQ(adjust.Calls(),
              (std::vector<std::string>{"Start", "AppWillOpenUrl(longshot://armory)", "TrackMeasurementConsent(true)",
                                        "TrackThirdPartySharing", "TrackAdRevenue(admost_sdk, payload)",
                                        "SetDeviceToken", "OnPause", "OnResume"}));
    EXPECT_EQ(adjust.DeviceToken(), std::optional<std::string>("secret-push-token"));
    EXPECT_EQ(adjust.ThirdPartySharings().at(0), sharing);
}

// Needs no runtime fixture, since the ids are only stored and read back. The second id is added
// after the first and does not replace it.
TEST(SimulatedAdmostAttributionTest, AttributionUserIdsAreRecordedInOrder) {
    Platform::Admost::SimulatedAdmost admost;
    admost.SetAttributionUserId("first");
    admost.SetAttributionUserId("second");
    EXPECT_EQ(admost.AttributionUserIds(), (std::vector<std::string>{"first", "second"}));
}

} // namespace
