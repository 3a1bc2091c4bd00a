/*
 * Checks the queue that carries actions from any thread to the main thread. Enqueue only stores an
 * action; the next frame takes what is queued and runs it in order, and anything queued by those
 * actions waits one more frame. The tests fill the queue, step a frame and compare what ran and in
 * which frame.
 */
#include "Engine/Core/MainThreadDispatcher.h"

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Time.h"
#include "Engine/Device/DeviceLog.h"
#include "Support/RuntimeFixture.h"

using namespace Engine;

class MainThreadDispatcherTest : public RuntimeFixture {};

TEST_F(MainThreadDispatcherTest, ActionsFromEightThreadsRunOnceEachInOrderOnTheMainThreadInALaterFrame) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 500;
    // Neither this nor the list of frames has a lock, because the actions that write to them are
    // expected to run on the main thread alone. The counter is atomic since it changes just when
    // that expectation fails.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> ranOffMain{0};
    std::vector<std::int64_t> frames;

    // Moves the frame count to 1, so the queued actions are expected in frame 2.
    Step();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                MainThreadDispatcher::Enqueue([&, t, i] {
                    if (!MainThreadDispatcher::IsMainThread()) {
                        ++ranOffMain;
                    }
                    seen[t].push_back(i);
                    frames.push_back(Time::FrameCount());
                });
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Once the threads are joined, the 4000 actions are queued and none has run.
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), static_cast<std::size_t>(kThreads * kPerThread));
    EXPECT_TRUE(frames.empty());

    Step();

    EXPECT_EQ(ranOffMain.load(), 0);
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(kThreads * kPerThread));
    for (auto frame : frames) {
        EXPECT_EQ(frame, 2);
    }
    // Order is checked within each thread, since how the threads interleave is not fixed.
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) {
            EXPECT_EQ(seen[t][i], i) << "thread " << t;
        }
    }
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

TEST_F(MainThreadDispatcherTest, EnqueueFromTheMainThreadRunsInTheNextFrameNotInsideTheCall) {
    std::vector<std::int64_t> ran;
    MainThreadDispatcher::Enqueue([&] {
        ran.push_back(Time::FrameCount());
        // Queued from inside a running action, so it is left for frame 2 and does not prolong
        // frame 1.
        MainThreadDispatcher::Enqueue([&] { ran.push_back(Time::FrameCount()); });
    });
    EXPECT_TRUE(ran.empty());
    Step();
    EXPECT_EQ(ran, (std::vector<std::int64_t>{1}));
    Step();
    EXPECT_EQ(ran, (std::vector<std::int64_t>{1, 2}));
}

TEST_F(MainThreadDispatcherTest, AThrowingActionIsLoggedAndTheRestStillRun) {
    LogCapture log;
    std::vector<int> ran;
    MainThreadDispatcher::Enqueue([&] { ran.push_back(1); });
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("action failed"); });
    MainThreadDispatcher::Enqueue([&] { ran.push_back(3); });
    // An empty action is accepted and leaves no exception in the log, where just the one from the
    // throwing action is expected.
    MainThreadDispatcher::Enqueue({});
    EXPECT_NO_THROW(Step());
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(log.Messages(LogType::Exception), (std::vector<std::string>{"action failed"}));
}

TEST_F(MainThreadDispatcherTest, ResetDropsQueuedActions) {
    int ran = 0;
    MainThreadDispatcher::Enqueue([&] { ++ran; });
    // The action captures a local by reference, and the reset discards it before a frame could run
    // it.
    Runtime::ResetForTests();
    Step();
    EXPECT_EQ(ran, 0);
}
