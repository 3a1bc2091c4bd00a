// Subscriber lists change from worker threads while the main thread delivers. Run under the
// sanitizer build to catch races; the counts below catch lost or doubled subscriptions.

#include "Foundation/Modules/GameEvent.h"
#include "Foundation/Modules/OneTimeEvent.h"
#include "Foundation/Modules/Subject.h"

#include <array>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace QuillmereGames::Utilities;

constexpr int Threads = 8;
// Each worker makes Rounds passes, so the 8 workers make 4000 passes per test.
constexpr int Rounds = 500;
// Keeps the delivering loop bounded even if a worker stalls.
constexpr int MaxDeliveries = 2'000'000;

// Both signatures feed one count, so the same type can subscribe to a GameEvent, which passes the
// value, and to a Subject, which also passes a bool. The count is atomic because a callback can
// run on a worker thread and on the delivering thread. Relaxed order is enough, since nothing but
// the number itself is read through it.
struct Counter {
    std::atomic<int> calls{0};
    void OnRaise(const int&) { calls.fetch_add(1, std::memory_order_relaxed); }
    void OnValue(bool, const int&) { calls.fetch_add(1, std::memory_order_relaxed); }
};

// Runs work(0) to work(7) on their own threads while the calling thread runs deliver(0),
// deliver(1) and so on until each worker has finished. The result is the number of deliveries
// made, which the tests compare with what a permanent subscriber counted.
template <class Work, class Deliver>
int RunWhileDelivering(Work work, Deliver deliver) {
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        // The index is captured by value because the loop changes it while the thread runs.
        workers.emplace_back([&, t] {
            work(t);
            finished.fetch_add(1);
        });
    }
    int deliveries = 0;
    while (finished.load() < Threads && deliveries < MaxDeliveries) {
        deliver(deliveries);
        ++deliveries;
    }
    // The workers use finished and work by reference, so they must be joined before this function
    // returns, also when the loop stopped at MaxDeliveries.
    for (auto& worker : workers) {
        worker.join();
    }
    return deliveries;
}

TEST(ObservableThreadsTest, GameEventListChangesFromEightThreadsWhileRaising) {
    GameEvent<int> event;
    Counter permanent;
    event.Subscribe({&permanent, &Counter::OnRaise});
    std::array<Counter, Threads> left;
    // A delivery that began before an Unsubscribe may still call the callback, so the targets
    // outlive the workers.
    std::array<std::array<Counter, 2>, Threads> owned;
    const int raises = RunWhileDelivering(
        [&](int t) {
            auto& own = owned[static_cast<std::size_t>(t)];
            for (int round = 0; round < Rounds; ++round) {
                // The lambda is kept in a variable so that the same callback is passed to both
                // calls. The member callback is built afresh for its removal, so it has to match
                // by object and method.
                GameEvent<int>::Callback lambda([&own](const int&) { own[1].calls.fetch_add(1); });
                event.Subscribe({&own[0], &Counter::OnRaise});
                event.Subscribe(lambda);
                event.Unsubscribe(lambda);
                event.Unsubscribe({&own[0], &Counter::OnRaise});
            }
            event.Subscribe({&left[t], &Counter::OnRaise});
        },
        [&](int round) { event.Raise(round); });
    // The permanent subscriber was there before the first raise, so list changes around it must
    // neither skip nor repeat a single call.
    EXPECT_EQ(permanent.calls.load(), raises);
    EXPECT_EQ(event.SubscriberCount(), 1u + Threads);
    for (auto& counter : left) {
        // A worker's last subscription may already have heard some raises, how many depends on
        // timing. Zeroing the counts makes the next raise give an exact 1.
        counter.calls.store(0);
    }
    event.Raise(0);
    for (auto& counter : left) {
        EXPECT_EQ(counter.calls.load(), 1);
    }
}

TEST(ObservableThreadsTest, SubjectListChangesFromEightThreadsWhileWriting) {
    Subject<int> subject(0);
    Counter permanent;
    subject.Subscribe({&permanent, &Counter::OnValue});
    std::array<Counter, Threads> left;
    std::array<Counter, Threads> owned;
    const int writes = RunWhileDelivering(
        [&](int t) {
            auto& own = owned[static_cast<std::size_t>(t)];
            for (int round = 0; round < Rounds; ++round) {
                subject.Subscribe({&own, &Counter::OnValue});
                subject.Unsubscribe({&own, &Counter::OnValue});
            }
            // Every subscription was told the value at once.
            EXPECT_GE(own.calls.load(), Rounds);
            subject.Subscribe({&left[t], &Counter::OnValue});
        },
        [&](int round) { subject.Value(round + 1); });
    // The extra 1 is the call made when permanent subscribed.
    EXPECT_EQ(permanent.calls.load(), 1 + writes);
    EXPECT_EQ(subject.SubscriberCount(), 1u + Threads);
    // Round n writes n + 1, so each write differs from the value before it: three writes store 1,
    // 2, 3 and leave 3.
    EXPECT_EQ(subject.Value(), writes);
}

TEST(ObservableThreadsTest, OneTimeEventServesEverySubscriptionExactlyOnceUnderRaceWithRaise) {
    OneTimeEvent event;
    std::vector<std::atomic<int>> served(static_cast<std::size_t>(Threads * Rounds));
    RunWhileDelivering(
        [&](int t) {
            for (int round = 0; round < Rounds; ++round) {
                // One slot belongs to one subscription, so a lost or doubled call can be traced:
                // worker 2 in round 3 uses slot 2 * 500 + 3 = 1003.
                auto* slot = &served[static_cast<std::size_t>(t * Rounds + round)];
                event.Subscribe([slot] { slot->fetch_add(1); });
            }
        },
        [&](int round) {
            // Alternating raise and reset makes subscriptions meet the event both set, where they
            // are served at once, and unset, where they wait.
            if (round % 2 == 0) {
                event.Raise();
            } else {
                event.Reset();
            }
        });
    // Serves the subscriptions that were still waiting after the last reset.
    event.Raise();
    for (std::size_t i = 0; i < served.size(); ++i) {
        ASSERT_EQ(served[i].load(), 1) << "subscription " << i;
    }
}

} // namespace
