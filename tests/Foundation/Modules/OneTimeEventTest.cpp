/*
 * Checks an event that stays set once raised: callbacks subscribed earlier wait for the raise,
 * later ones run inside Subscribe, and Reset makes new ones wait again. The listeners append their
 * names to one shared list, so a single comparison shows who was called, how often and in what
 * order. WaitingCount shows that a served, dead or empty callback is not left behind.
 */
#include "Foundation/Modules/OneTimeEvent.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Foundation/Modules/TestLifetime.h"

namespace {

using QuillmereGames::Utilities::OneTimeEvent;

using Calls = std::vector<std::string>;

// Holds a pointer to the fixture's list rather than its own, so that calls to different listeners
// keep their common order.
struct Listener {
    Calls* calls;
    std::string name;
    void OnFired() { calls->push_back(name); }
};

// A() and B() build a new callback on each call, so tests on duplicates and removal depend on
// equal callbacks comparing equal, not on passing the same object. The event is declared last and
// therefore destroyed first, while its listeners still exist.
class OneTimeEventTest : public ::testing::Test {
protected:
    Calls calls;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    OneTimeEvent event;
    OneTimeEvent::Callback A() { return {&a, &Listener::OnFired}; }
    OneTimeEvent::Callback B() { return {&b, &Listener::OnFired}; }
};

TEST_F(OneTimeEventTest, SubscriberBeforeRaiseIsCalledOnceByTheFirstRaiseOnly) {
    event.Subscribe(A());
    event.Subscribe(B());
    EXPECT_TRUE(calls.empty());
    event.Raise();
    // The first raise emptied the waiting list, so this one has nobody left to call.
    event.Raise();
    EXPECT_EQ(calls, (Calls{"a", "b"}));
    EXPECT_EQ(event.WaitingCount(), 0u);
}

TEST_F(OneTimeEventTest, SubscriberAfterRaiseIsCalledAtOnceAndNotKept) {
    event.Raise();
    event.Subscribe(A());
    EXPECT_EQ(calls, (Calls{"a"}));
    // Had the late subscriber been kept as well as served, this raise would add a second "a".
    event.Raise();
    EXPECT_EQ(calls, (Calls{"a"}));
}

TEST_F(OneTimeEventTest, AfterResetNewSubscribersWaitForTheNextRaise) {
    event.Raise();
    event.Reset();
    EXPECT_FALSE(event.IsSet());
    event.Subscribe(A());
    EXPECT_TRUE(calls.empty());
    event.Raise();
    EXPECT_EQ(calls, (Calls{"a"}));
}

TEST_F(OneTimeEventTest, AWaitingCallbackIsNotAddedTwice) {
    event.Subscribe(A());
    // An equal callback that still waits makes this call a no-op, so one raise gives one "a".
    event.Subscribe(A());
    event.Raise();
    EXPECT_EQ(calls, (Calls{"a"}));
}

TEST_F(OneTimeEventTest, UnsubscribedCallbackIsNotCalled) {
    event.Subscribe(A());
    event.Subscribe(B());
    event.Unsubscribe(A());
    event.Raise();
    EXPECT_EQ(calls, (Calls{"b"}));
}

TEST_F(OneTimeEventTest, ACallbackThatFiredOrWasWithdrawnMaySubscribeAgain) {
    event.Subscribe(A());
    event.Raise();
    // Without the reset the next Subscribe(A()) would fire at once instead of waiting.
    event.Reset();
    event.Subscribe(A());
    event.Subscribe(B());
    // Withdrawing and adding again leaves one entry for b, behind a. The list is then "a" from the
    // first raise and "a", "b" from the second.
    event.Unsubscribe(B());
    event.Subscribe(B());
    event.Raise();
    EXPECT_EQ(calls, (Calls{"a", "a", "b"}));
}

TEST_F(OneTimeEventTest, DeliveryRunsOnTheListAsItWasWhenRaiseBegan) {
    // a withdraws b and subscribes a third: b still fires in this delivery, and the third is
    // served at once because the event is already set.
    Listener c{&calls, "c"};
    event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(B());
        event.Subscribe({&c, &Listener::OnFired});
    });
    event.Subscribe(B());
    event.Raise();
    EXPECT_EQ(calls, (Calls{"first", "c", "b"}));
}

// The TestLifetime base lets a test end the object's life for the event with End() while its
// memory stays in place.
struct Owned : LongshotTests::TestLifetime {
    int fired = 0;
    void OnFired() { ++fired; }
};

TEST_F(OneTimeEventTest, ASubscriberWhoseOwnerDiedIsNotCalledAndDoesNotBlockANewOne) {
    std::optional<Owned> owner;
    owner.emplace();
    event.Subscribe({&*owner, &Owned::OnFired});
    owner->End();
    // The dead subscriber is no longer counted, although nobody called Unsubscribe.
    EXPECT_EQ(event.WaitingCount(), 0u);
    // A new object in the same place subscribes the equal callback.
    owner.emplace();
    event.Subscribe({&*owner, &Owned::OnFired});
    event.Raise();
    EXPECT_EQ(owner->fired, 1);
}

TEST_F(OneTimeEventTest, EmptyCallbacksAreIgnored) {
    // Tried in both states, because an unset event would store the callback and a set one would
    // call it at once.
    event.Subscribe(nullptr);
    EXPECT_EQ(event.WaitingCount(), 0u);
    event.Raise();
    event.Subscribe(nullptr);
    EXPECT_TRUE(calls.empty());
}

} // namespace
