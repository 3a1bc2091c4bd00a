/*
 * Covers background work: where it runs, how its result or exception gets back to the main thread,
 * and what a reset or frame settling does to jobs still in progress. The usual path is to start
 * work, call WaitIdle until the workers are finished, then Step() so the main thread delivers the
 * outcome. Flags shared with other threads are atomic, and captured locals must stay alive until
 * the job using them has ended.
 */
#include "Engine/Core/Tasks.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DeviceLog.h"
#include "Support/RuntimeFixture.h"

using namespace Engine;
using namespace std::chrono_literals;

class TasksTest : public RuntimeFixture {};

TEST_F(TasksTest, WorkRunsOnAWorkerAndItsResultCompletesOnTheMainThreadInALaterFrame) {
    std::atomic<bool> onWorker{false};
    auto result = Tasks::Run([&] {
        onWorker = !MainThreadDispatcher::IsMainThread();
        return std::string("decoded");
    });
    ASSERT_TRUE(Tasks::WaitIdle(10s));
    // The worker has finished, yet the operation is not done: completion is delivered by the main
    // thread during a step.
    EXPECT_FALSE(result->IsDone());
    bool completedOnMain = false;
    result->OnCompleted([&](AsyncOperation&) { completedOnMain = MainThreadDispatcher::IsMainThread(); });
    Step();
    ASSERT_TRUE(result->IsDone());
    EXPECT_TRUE(onWorker.load());
    EXPECT_TRUE(completedOnMain);
    EXPECT_TRUE(result->Succeeded());
    EXPECT_EQ(result->Result(), "decoded");
}

TEST_F(TasksTest, AnExceptionInTheWorkBecomesTheResultsError) {
    auto result = Tasks::Run([]() -> int { throw std::runtime_error("bad bytes"); });
    ASSERT_TRUE(Tasks::WaitIdle(10s));
    Step();
    ASSERT_TRUE(result->Failed());
    EXPECT_EQ(result->ErrorMessage(), "bad bytes");
    // Asking a failed operation for its value throws the work's exception again instead of
    // returning a default.
    EXPECT_THROW(result->Result(), std::runtime_error);
}

TEST_F(TasksTest, ContinuationsRunOnlyWhileTheirOwnerLives) {
    auto* alive = Object::Create("alive");
    auto* gone = Object::Create("gone");
    int aliveValue = 0;
    int goneCalls = 0;
    Tasks::Run([] { return 5; }, [&](AsyncResult<int>& result) { aliveValue = result.Result(); }, alive->GetLifetime());
    Tasks::Run([] { return 6; }, [&](AsyncResult<int>&) { ++goneCalls; }, gone->GetLifetime());
    // The owner dies after its job was queued but before the step that delivers results, so its
    // continuation is dropped while the other one runs.
    Object::Destroy(gone);
    ASSERT_TRUE(Tasks::WaitIdle(10s));
    Step();
    EXPECT_EQ(aliveValue, 5);
    EXPECT_EQ(goneCalls, 0);
}

TEST_F(TasksTest, VoidWorkCompletes) {
    std::atomic<int> ran{0};
    auto result = Tasks::Run([&] { ++ran; });
    ASSERT_TRUE(Tasks::WaitIdle(10s));
    Step();
    EXPECT_TRUE(result->Succeeded());
    EXPECT_EQ(ran.load(), 1);
}

TEST_F(TasksTest, ManyJobsAllFinish) {
    std::atomic<int> done{0};
    for (int i = 0; i < 200; ++i) {
        Tasks::Post([&] { ++done; });
    }
    ASSERT_TRUE(Tasks::WaitIdle(10s));
    EXPECT_EQ(done.load(), 200);
    EXPECT_EQ(Tasks::PendingCount(), 0u);
    EXPECT_GE(Tasks::WorkerCount(), 2u);
    EXPECT_LE(Tasks::WorkerCount(), 4u);
}

TEST_F(TasksTest, ResetWaitsForRunningWorkAndDropsItsResult) {
    std::atomic<bool> started{false};
    std::atomic<bool> sawStop{false};
    auto result = Tasks::Run([&] {
        started = true;
        // Bounded: the reset asks to stop, a wedged test gives up after ten seconds.
        for (int i = 0; i < 10000 && !Tasks::StopRequested(); ++i) {
            std::this_thread::sleep_for(1ms);
        }
        sawStop = Tasks::StopRequested();
        return 1;
    });
    // Waits until the job is really running. Without this the reset could come first and sawStop
    // would never be set.
    for (int i = 0; i < 10000 && !started; ++i) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(started.load());
    Runtime::ResetForTests();
    // True straight after the reset, with no wait in between, which shows that the reset blocks
    // until the job has returned. The job's references to these locals rely on that.
    EXPECT_TRUE(sawStop.load());
    Step();
    // The job did return 1, but a result from before the reset is never delivered, so the old
    // operation stays unfinished.
    EXPECT_FALSE(result->IsDone());
    // The pool starts again on the next use.
    auto again = Tasks::Run([] { return 2; });
    ASSERT_TRUE(Tasks::WaitIdle(10s));
    Step();
    EXPECT_EQ(again->Result(), 2);
}

TEST_F(TasksTest, APostedJobThatThrowsIsLogged) {
    LogCapture log;
    Tasks::Post([] { throw std::runtime_error("job failed"); });
    ASSERT_TRUE(Tasks::WaitIdle(10s));
    // No step is needed here: the worker's exception is already in the log once the pool is idle.
    EXPECT_TRUE(log.Contains("job failed"));
}

TEST_F(TasksTest, WithSettlingEachFrameWaitsForSlowWorkAndForThreadsAddedToTheWait) {
    // Work slower than any fixed short wait, on the pool and on a thread of its own (as a
    // simulated SDK's callback thread): the next frame still sees both results.
    Runtime::SetSettleBackgroundWork(true);
    auto pooled = Tasks::Run([] {
        std::this_thread::sleep_for(700ms);
        return 1;
    });
    std::atomic<bool> ownBusy{true};
    std::atomic<bool> ownDone{false};
    // The callback receives a time limit and returns true once its thread has nothing left to do,
    // or false if the limit ran out first.
    const std::size_t wait = Tasks::AddIdleWait([&](std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (ownBusy.load() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(1ms);
        }
        return !ownBusy.load();
    });
    std::thread own([&] {
        std::this_thread::sleep_for(700ms);
        // Enqueue before clearing the busy flag. In the other order the wait could end before the
        // result was queued, and the step would miss it.
        MainThreadDispatcher::Enqueue([&] { ownDone = true; });
        ownBusy = false;
    });
    Step();
    // The callback captures locals by reference, so it is removed before they go out of scope.
    Tasks::RemoveIdleWait(wait);
    own.join();
    EXPECT_TRUE(pooled->IsDone());
    EXPECT_TRUE(ownDone.load());
}

TEST_F(TasksTest, AfterAResetFramesDoNotWait) {
    Runtime::SetSettleBackgroundWork(true);
    // The reset also switches settling off, so the step below returns while the 300 ms job is
    // still asleep.
    Runtime::ResetForTests();
    auto slow = Tasks::Run([] {
        std::this_thread::sleep_for(300ms);
        return 1;
    });
    Step();
    EXPECT_FALSE(slow->IsDone());
    ASSERT_TRUE(Tasks::WaitIdle(10s));
    Step();
    EXPECT_TRUE(slow->IsDone());
}
