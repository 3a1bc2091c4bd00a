/*
 * Checks a simulated provider of advertising ids whose answers are scripted as a success, a
 * failure or silence, at once or after a delay. Each fetch takes the next scripted answer, or the
 * default when none is left, and answers through a callback on a worker thread. Tests move the
 * runtime's real time by stepping, and a small collector gathers the answers and lets the test
 * thread wait for them. To show that nothing came, a test first waits until the workers are idle.
 */
#include "Platform/AdvertisingId/SimulatedAdvertisingIdProvider.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Support/RuntimeFixture.h"

namespace Platform::AdvertisingId {
namespace {

using namespace std::chrono_literals;
constexpr auto Bound = 5s; // generous bound for a worker thread to answer

// Collects answers from the worker thread and lets the test wait for them.
class Answers {
public:
    // The callback keeps a plain pointer to this collector, so the collector has to live until the
    // last callback has run.
    Engine::IAdvertisingIdProvider::Callback Callback() {
        return [this](const Engine::AdvertisingIdInfo& info) {
            std::lock_guard lock(mutex_);
            // Both lists grow under one lock, so the same index in each belongs to the same
            // answer.
            infos_.push_back(info);
            threads_.push_back(std::this_thread::get_id());
            arrived_.notify_all();
        };
    }
    // Waits for the total since the collector was made, not for that many new answers. The
    // condition is checked before sleeping and after every wake-up, so an answer that came earlier
    // is not missed. Returns false once the bound has passed.
    bool WaitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, Bound, [&] { return infos_.size() >= count; });
    }
    std::vector<Engine::AdvertisingIdInfo> Infos() {
        std::lock_guard lock(mutex_);
        return infos_;
    }
    std::vector<std::thread::id> Threads() {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Engine::AdvertisingIdInfo> infos_;
    std::vector<std::thread::id> threads_;
};

class SimulatedAdvertisingIdProviderTest : public RuntimeFixture {
protected:
    /// Lets every answer already handed to the workers arrive, so that "nothing arrived" means it.
    static void Settle() { ASSERT_TRUE(Engine::Tasks::WaitIdle(Bound)); }
};

struct OutcomeCase {
    const char* name;
    ScriptedAnswer answer;
    bool ok;
    std::string id;
    bool limited;
    std::string error;
};

// GoogleTest finds this by the argument's namespace, so it has to stay in the same namespace as
// OutcomeCase. Failure messages then show the case name instead of raw bytes.
void PrintTo(const OutcomeCase& param, std::ostream* out) {
    *out << param.name;
}

// The fixture already derives from the GoogleTest base class, so only the parameter interface is
// added.
class AdvertisingIdOutcomeTest : public SimulatedAdvertisingIdProviderTest,
                                 public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(AdvertisingIdOutcomeTest, AnswersAsScriptedOnAWorkerThread) {
    auto& param = GetParam();
    SimulatedAdvertisingIdProvider provider;
    provider.Script(param.answer);
    Answers answers;

    provider.FetchAdvertisingId(answers.Callback());

    ASSERT_TRUE(answers.WaitFor(1));
    auto info = answers.Infos().at(0);
    EXPECT_EQ(info.ok, param.ok);
    EXPECT_EQ(info.id, param.id);
    EXPECT_EQ(info.isLimitAdTrackingEnabled, param.limited);
    EXPECT_EQ(info.error, param.error);
    EXPECT_NE(answers.Threads().at(0), std::this_thread::get_id());
    ASSERT_EQ(provider.CallCount(), 1u);
    // Only the callback has been waited for, so this relies on the call being marked as answered
    // by then.
    EXPECT_TRUE(provider.Calls().at(0).answered);
}

// Limited tracking is still a success: ok is true and only the flag differs. A failure carries its
// text in error and leaves the id empty. The last argument makes the case name part of the test
// name, so names must be unique and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdvertisingIdOutcomeTest,
    ::testing::Values(OutcomeCase{"Success", ScriptedAnswer::Success("a1b2c3d4-0000-4000-8000-000000000001"), true,
                                  "a1b2c3d4-0000-4000-8000-000000000001", false, ""},
                      OutcomeCase{"TrackingLimited",
                                  ScriptedAnswer::Success("00000000-0000-0000-0000-000000000000", true), true,
                                  "00000000-0000-0000-0000-000000000000", true, ""},
                      OutcomeCase{"Failure", ScriptedAnswer::Failure("Google Play services not available"), false, "",
                                  false, "Google Play services not available"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulatedAdvertisingIdProviderTest, UnscriptedCallsGetTheDefaultAnswer) {
    SimulatedAdvertisingIdProvider provider;
    Answers answers;
    provider.FetchAdvertisingId(answers.Callback());
    ASSERT_TRUE(answers.WaitFor(1));
    EXPECT_TRUE(answers.Infos().at(0).ok);
    EXPECT_EQ(answers.Infos().at(0).id, SimulatedAdvertisingIdProvider::DefaultId);

    // Replaces the default for the next unscripted call; the answer already given is unaffected.
    provider.SetDefaultAnswer(ScriptedAnswer::Failure("no id"));
    provider.FetchAdvertisingId(answers.Callback());
    ASSERT_TRUE(answers.WaitFor(2));
    EXPECT_EQ(answers.Infos().at(1).error, "no id");
}

TEST_F(SimulatedAdvertisingIdProviderTest, ScriptedAnswersAreTakenInOrder) {
    SimulatedAdvertisingIdProvider provider;
    provider.Script(ScriptedAnswer::Failure("first"));
    provider.Script(ScriptedAnswer::Success("second"));
    Answers answers;
    provider.FetchAdvertisingId(answers.Callback());
    // The second fetch starts only after the first answer has arrived, so index 0 and 1 follow the
    // order of the calls.
    ASSERT_TRUE(answers.WaitFor(1));
    provider.FetchAdvertisingId(answers.Callback());
    ASSERT_TRUE(answers.WaitFor(2));
    EXPECT_EQ(answers.Infos().at(0).error, "first");
    EXPECT_EQ(answers.Infos().at(1).id, "second");
    auto calls = provider.Calls();
    ASSERT_EQ(calls.size(), 2u);
    // Sequence numbers start at 1, not 0.
    EXPECT_EQ(calls[0].sequence, 1u);
    EXPECT_EQ(calls[0].answer.outcome, Outcome::Fail);
    EXPECT_EQ(calls[1].answer.id, "second");
}

TEST_F(SimulatedAdvertisingIdProviderTest, LateAnswerComesOnlyOnceItsRealTimeHasPassed) {
    // Real seconds: a game paused with a time scale of 0 does not hold the answer back.
    Engine::Time::SetTimeScale(0.0);
    SimulatedAdvertisingIdProvider provider;
    provider.Script(ScriptedAnswer::Success("late-id").After(3.0));
    Answers answers;
    provider.FetchAdvertisingId(answers.Callback());

    Step(2.5);
    // Without this wait, an answer sent too early could still be on its way and the checks below
    // would pass by luck.
    Settle();
    EXPECT_EQ(provider.AnsweredCount(), 0u);
    EXPECT_FALSE(provider.Calls().at(0).answered);
    EXPECT_TRUE(answers.Infos().empty());

    // 2.5 + 0.5 is exactly 3.0, so an answer must come when its time is reached and not only after
    // it.
    Step(0.5);
    ASSERT_TRUE(answers.WaitFor(1));
    EXPECT_EQ(answers.Infos().at(0).id, "late-id");
    EXPECT_NE(answers.Threads().at(0), std::this_thread::get_id());
    EXPECT_EQ(provider.Calls().at(0).requestedAt, 0.0);
    EXPECT_EQ(Engine::Time::UnscaledTime(), 3.0);
}

TEST_F(SimulatedAdvertisingIdProviderTest, RequestTimesAreTheRuntimesRealTime) {
    SimulatedAdvertisingIdProvider provider;
    Step(1.5);
    // A null callback is accepted, and the call is recorded all the same.
    provider.FetchAdvertisingId(nullptr);
    ASSERT_EQ(provider.CallCount(), 1u);
    EXPECT_EQ(provider.Calls().at(0).requestedAt, 1.5);
}

TEST_F(SimulatedAdvertisingIdProviderTest, LateAnswersArriveOneByOneInTheOrderTheyFallDue) {
    SimulatedAdvertisingIdProvider provider;
    // Each call takes the next of these: the delays of 5, 1, 3 and 0 seconds are deliberately not
    // in rising order.
    provider.Script(ScriptedAnswer::Success("slow").After(5.0));
    provider.Script(ScriptedAnswer::Failure("quick").After(1.0));
    provider.Script(ScriptedAnswer::Success("middle").After(3.0));
    provider.Script(ScriptedAnswer::Success("now"));
    Answers answers;
    for (int call = 0; call < 4; ++call) {
        provider.FetchAdvertisingId(answers.Callback());
    }
    // A single step makes all three delayed answers due together. They must still arrive by due
    // time, 1, 3 and then 5 seconds, and not in the order of the calls.
    Step(10.0);
    ASSERT_TRUE(answers.WaitFor(4));
    auto infos = answers.Infos();
    EXPECT_EQ(infos.at(0).id, "now");
    EXPECT_EQ(infos.at(1).error, "quick");
    EXPECT_EQ(infos.at(2).id, "middle");
    EXPECT_EQ(infos.at(3).id, "slow");
    EXPECT_EQ(provider.AnsweredCount(), 4u);
}

TEST_F(SimulatedAdvertisingIdProviderTest, NeverAnsweringCallIsRecordedButNotCalledBack) {
    // Made outside the block so that it outlives the provider and can show whether anything
    // arrives after the provider is gone.
    auto answers = std::make_shared<Answers>();
    {
        SimulatedAdvertisingIdProvider provider;
        provider.Script(ScriptedAnswer::Never());
        provider.FetchAdvertisingId(answers->Callback());
        Step(1000.0);
        // A later call is answered, which shows the first one was passed over and not queued.
        provider.FetchAdvertisingId(answers->Callback());
        ASSERT_TRUE(answers->WaitFor(1));
        auto calls = provider.Calls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_FALSE(calls[0].answered);
        EXPECT_TRUE(calls[1].answered);
    }
    Step(1000.0);
    Settle();
    // The one answer belongs to the second call; neither waiting nor destroying the provider
    // brings one for the first.
    EXPECT_EQ(answers->Infos().size(), 1u);
}

TEST_F(SimulatedAdvertisingIdProviderTest, DestroyingTheProviderDropsAnswersNotYetDueAndDeliversTheRest) {
    auto answers = std::make_shared<Answers>();
    {
        SimulatedAdvertisingIdProvider provider;
        // The first call takes the answer due in 60 s, the second the one due at once. The
        // provider is then destroyed without any time having passed.
        provider.Script(ScriptedAnswer::Success("pending").After(60.0));
        provider.Script(ScriptedAnswer::Success("due"));
        provider.FetchAdvertisingId(answers->Callback());
        provider.FetchAdvertisingId(answers->Callback());
    }
    // Goes past the 60 s, so a pending answer that had survived the provider would arrive now.
    Step(61.0);
    ASSERT_TRUE(answers->WaitFor(1));
    // WaitFor returns at the first answer; this gives a second one the chance to appear before the
    // count is checked.
    Settle();
    ASSERT_EQ(answers->Infos().size(), 1u);
    EXPECT_EQ(answers->Infos().at(0).id, "due");
}

TEST_F(SimulatedAdvertisingIdProviderTest, ACallbackThatThrowsIsLoggedAndDoesNotStopLaterAnswers) {
    Engine::LogCapture log;
    SimulatedAdvertisingIdProvider provider;
    // Thrown on a worker thread, where the test could not catch it. The provider has to catch it
    // and log its message.
    provider.FetchAdvertisingId([](const Engine::AdvertisingIdInfo&) { throw std::runtime_error("caller bug"); });
    Answers answers;
    provider.FetchAdvertisingId(answers.Callback());
    ASSERT_TRUE(answers.WaitFor(1));
    EXPECT_TRUE(answers.Infos().at(0).ok);
    EXPECT_EQ(log.Messages(Engine::LogType::Exception), (std::vector<std::string>{"caller bug"}));
}

TEST_F(SimulatedAdvertisingIdProviderTest, InstalledOnTheDeviceUntilTheProcessReset) {
    // Starts from a clean process state, whatever was installed earlier.
    Engine::ProcessState::ResetAll();
    auto provider = std::make_shared<SimulatedAdvertisingIdProvider>();
    Engine::Device::SetAdvertisingIdProvider(provider);
    EXPECT_EQ(Engine::Device::AdvertisingIdProvider(), provider);
    Engine::ProcessState::ResetAll();
    // After the reset the slot is empty; no default provider takes its place.
    EXPECT_EQ(Engine::Device::AdvertisingIdProvider(), nullptr);
}

} // namespace
} // namespace Platform::AdvertisingId
