/*
 * Checks named timeouts that run on real time, stepped one second per frame. A context holds a
 * timed-out flag and a list of listeners, while its timers run separately: CreateContext clears
 * the flag and starts a timer, and listening on an unknown name creates the context with ten
 * seconds. When a timer ends it sets the flag, calls the listeners once and drops them.
 * ResetTimeout clears the flag alone, so the order of creating, resetting and listening decides
 * whether a listener is ever called.
 */
#include "Foundation/Runtime/TimeoutManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DeviceLog.h"
#include "Support/RuntimeFixture.h"

namespace QuillmereGames {
namespace {

// Records the real time of each call.
struct Listener {
    // The size tells how often the listener was called, the values tell when.
    std::vector<double> calls;
    void OnTimeout() { calls.push_back(Engine::Time::UnscaledTime()); }
    // Made from an object and a member function, so that two callbacks built separately compare
    // equal. It refers to this listener, which must stay alive while it is registered and frames
    // run.
    TimeoutManager::Callback Callback() { return {this, &Listener::OnTimeout}; }
};

class TimeoutManagerTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        manager = TimeoutManager::Instance();
    }
    // Whole seconds of real time, one frame each.
    static void Seconds(int count) { Frames(count, 1.0); }

    TimeoutManager* manager = nullptr;
};

TEST_F(TimeoutManagerTest, IsOneSceneObjectKeptAcrossScenes) {
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetObject()->Name(), "[TimeoutManager]");
    EXPECT_EQ(TimeoutManager::Instance(), manager);
}

TEST_F(TimeoutManagerTest, ListeningOnAnUnknownContextCreatesItWithTenSeconds) {
    Listener listener;
    manager->StartListeningForTimeout("Fresh", listener.Callback());
    ASSERT_NE(manager->FindContext("Fresh"), nullptr);
    EXPECT_FALSE(manager->HasTimedOut("Fresh"));
    // Nine seconds stay below the default of ten; the next single second reaches it.
    Seconds(9);
    EXPECT_TRUE(listener.calls.empty());
    Seconds(1);
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_TRUE(manager->HasTimedOut("Fresh"));
    // Twice the default again, to show that the timer does not repeat.
    Seconds(20);
    EXPECT_EQ(listener.calls.size(), 1u);
}

TEST_F(TimeoutManagerTest, CountsRealTimeWhileGameTimeIsStopped) {
    // Game time stands still, but the stepped frames go on adding real time, which is what the
    // timer must count.
    Engine::Time::SetTimeScale(0.0);
    Listener listener;
    manager->CreateContext("Paused", 2.0f);
    manager->StartListeningForTimeout("Paused", listener.Callback());
    Seconds(2);
    EXPECT_EQ(listener.calls.size(), 1u);
}

TEST_F(TimeoutManagerTest, ALaterListenerFiresWithTheFirst) {
    Listener first;
    Listener second;
    manager->StartListeningForTimeout(std::string(TimeoutManager::InitializationContext), first.Callback());
    Seconds(4);
    // Joins at 4 seconds and is called at 10, after waiting just 6: the time belongs to the
    // context, not to the listener.
    manager->StartListeningForTimeout(std::string(TimeoutManager::InitializationContext), second.Callback());
    Seconds(6);
    ASSERT_EQ(first.calls.size(), 1u);
    ASSERT_EQ(second.calls.size(), 1u);
    // Exact equality of doubles is fine here, since both listeners read the clock in the same
    // frame.
    EXPECT_EQ(first.calls[0], second.calls[0]);
}

TEST_F(TimeoutManagerTest, AListenerAfterTheTimeoutIsCalledAtOnceAndNotKept) {
    manager->CreateContext("Short", 1.0f);
    // Nobody listens yet; the context has to time out all the same.
    Seconds(1);
    ASSERT_TRUE(manager->HasTimedOut("Short"));
    Listener late;
    // The call happens inside this function, with no frame in between, and the listener is not
    // added to the list.
    manager->StartListeningForTimeout("Short", late.Callback());
    EXPECT_EQ(late.calls.size(), 1u);
    EXPECT_EQ(manager->FindContext("Short")->ListenerCount(), 0u);
}

TEST_F(TimeoutManagerTest, TheSameCallbackIsHeldOnceAndRemovedOnce) {
    Listener listener;
    manager->StartListeningForTimeout("Twice", listener.Callback());
    // Built again for the same object and function: the same callback.
    manager->StartListeningForTimeout("Twice", listener.Callback());
    EXPECT_EQ(manager->FindContext("Twice")->ListenerCount(), 1u);
    manager->StopListeningForTimeout("Twice", listener.Callback());
    EXPECT_EQ(manager->FindContext("Twice")->ListenerCount(), 0u);
    // Removing the last listener does not cancel the timer, so the context still times out with
    // nobody to call.
    Seconds(10);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_TRUE(manager->HasTimedOut("Twice"));
}

TEST_F(TimeoutManagerTest, StoppingOnAnUnknownContextChangesNothing) {
    Listener listener;
    // Unlike listening, stopping must not create the context as a side effect.
    manager->StopListeningForTimeout("Nowhere", listener.Callback());
    EXPECT_EQ(manager->FindContext("Nowhere"), nullptr);
    EXPECT_FALSE(manager->HasTimedOut("Nowhere"));
}

TEST_F(TimeoutManagerTest, ASecondTimerRaisesAgainWithoutListeners) {
    Listener listener;
    manager->CreateContext("Both", 5.0f);
    // The second call does not replace the first timer: one ends at 2 seconds, the other at 5.
    manager->CreateContext("Both", 2.0f);
    manager->StartListeningForTimeout("Both", listener.Callback());
    Seconds(2);
    ASSERT_EQ(listener.calls.size(), 1u);
    // Cleared by hand so that the first timer's raise can be seen.
    manager->ResetTimeout("Both");
    // 2 + 3 = 5 seconds, when the first timer ends. The flag is set again, but the listener was
    // dropped at 2 seconds and is not called twice.
    Seconds(3);
    EXPECT_TRUE(manager->HasTimedOut("Both"));
    EXPECT_EQ(listener.calls.size(), 1u);
}

TEST_F(TimeoutManagerTest, ResetWithoutATimerLeavesListenersWaitingForever) {
    manager->CreateContext("Done", 1.0f);
    Seconds(1);
    // The only timer has already ended and the reset starts no other, so a listener added now is
    // kept but has nothing to wake it.
    manager->ResetTimeout("Done");
    EXPECT_FALSE(manager->HasTimedOut("Done"));
    Listener listener;
    manager->StartListeningForTimeout("Done", listener.Callback());
    Seconds(60);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(manager->FindContext("Done")->ListenerCount(), 1u);
}

TEST_F(TimeoutManagerTest, CreateContextOnATimedOutContextStartsItAgain) {
    manager->CreateContext("Again", 1.0f);
    Seconds(1);
    manager->CreateContext("Again", 3.0f);
    EXPECT_FALSE(manager->HasTimedOut("Again"));
    Listener listener;
    manager->StartListeningForTimeout("Again", listener.Callback());
    // Two seconds after the restart the new limit of three is not reached, so the earlier timeout
    // of one second has no influence.
    Seconds(2);
    EXPECT_TRUE(listener.calls.empty());
    Seconds(1);
    EXPECT_EQ(listener.calls.size(), 1u);
}

TEST_F(TimeoutManagerTest, ListenersRunInOrderAndAThrowingOneDoesNotStopTheOthers) {
    std::vector<std::string> order;
    manager->StartListeningForTimeout("Order", TimeoutManager::Callback([&] { order.push_back("a"); }));
    manager->StartListeningForTimeout("Order", TimeoutManager::Callback([&]() -> void {
                                          // The entry is recorded before the exception, so the
                                          // order shows that this listener ran and that c still
                                          // followed it.
                                          order.push_back("b");
                                          throw std::runtime_error("listener broke");
                                      }));
    manager->StartListeningForTimeout("Order", TimeoutManager::Callback([&] { order.push_back("c"); }));
    Engine::LogCapture log;
    Seconds(10);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(log.Contains("listener broke"));
    // The listener that threw is dropped along with the other two.
    EXPECT_EQ(manager->FindContext("Order")->ListenerCount(), 0u);
}

TEST_F(TimeoutManagerTest, AThrowingListenerAfterTheTimeoutIsGuardedLikeTheOthers) {
    manager->CreateContext("Late", 1.0f);
    Seconds(1);
    ASSERT_TRUE(manager->HasTimedOut("Late"));
    int calls = 0;
    Engine::LogCapture log;
    // A late listener runs inside this call, so an unguarded exception would come out at the
    // caller instead of in the log.
    EXPECT_NO_THROW(manager->StartListeningForTimeout("Late", TimeoutManager::Callback([&]() -> void {
                                                          ++calls;
                                                          throw std::runtime_error("late listener broke");
                                                      })));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("late listener broke"));
    EXPECT_EQ(log.Entries().back().type, Engine::LogType::Exception);
}

TEST_F(TimeoutManagerTest, AnEmptyCallbackOnATimedOutContextIsSkipped) {
    manager->CreateContext("Empty", 0.0f);
    Seconds(1);
    ASSERT_TRUE(manager->HasTimedOut("Empty"));
    // A late callback would be called at once, so an empty one has to be recognised first.
    EXPECT_NO_THROW(manager->StartListeningForTimeout("Empty", TimeoutManager::Callback()));
}

TEST_F(TimeoutManagerTest, TimersEndWithTheManager) {
    Listener listener;
    manager->StartListeningForTimeout("Gone", listener.Callback());
    // The timers run with the manager, so fifteen seconds, well past the default ten, bring no
    // call. The manager pointer must not be used after this.
    Engine::Object::Destroy(manager->GetObject());
    Seconds(15);
    EXPECT_TRUE(listener.calls.empty());
}

} // namespace
} // namespace QuillmereGames
