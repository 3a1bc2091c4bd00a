/*
 * Pins down how a GameEvent delivers a raise: subscribers run in the order they subscribed, equal
 * callbacks count separately, and changes made during a raise wait for the next one. Listeners
 * append their names to one vector owned by the fixture, so comparing that vector checks both
 * order and number of calls.
 */
#include "Foundation/Modules/GameEvent.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using QuillmereGames::Utilities::GameEvent;

using Calls = std::vector<std::string>;

struct Listener {
    Calls* calls;
    std::string name;
    void OnSignal() { calls->push_back(name); }
    void OnData(const std::string& data) { calls->push_back(name + "=" + data); }
};

class GameEventTest : public ::testing::Test {
protected:
    Calls calls;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    GameEvent<> signal;
    GameEvent<std::string> data;
};

TEST_F(GameEventTest, RaiseWithoutSubscribersDoesNothing) {
    signal.Raise();
    data.Raise("x");
    // Subscribing after the raise must not replay it, so the list stays empty.
    signal.Subscribe({&a, &Listener::OnSignal});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(signal.SubscriberCount(), 1u);
}

TEST_F(GameEventTest, SameCallbackTwiceRunsTwiceAndOnceAfterOneUnsubscribe) {
    signal.Subscribe({&a, &Listener::OnSignal});
    signal.Subscribe({&a, &Listener::OnSignal});
    signal.Raise();
    EXPECT_EQ(calls, (Calls{"a", "a"}));
    calls.clear();
    signal.Unsubscribe({&a, &Listener::OnSignal});
    signal.Raise();
    EXPECT_EQ(calls, (Calls{"a"}));
}

TEST_F(GameEventTest, DataReachesEverySubscriberInOrder) {
    data.Subscribe({&a, &Listener::OnData});
    data.Subscribe({&b, &Listener::OnData});
    data.Raise("saved");
    EXPECT_EQ(calls, (Calls{"a=saved", "b=saved"}));
}

TEST_F(GameEventTest, UnsubscribeRemovesTheMostRecentOccurrenceAndIgnoresStrangers) {
    signal.Subscribe({&a, &Listener::OnSignal});
    signal.Subscribe({&b, &Listener::OnSignal});
    signal.Subscribe({&a, &Listener::OnSignal});
    Listener stranger{&calls, "stranger"};
    signal.Unsubscribe({&stranger, &Listener::OnSignal});
    // The order is a, b, a here. Dropping the last a leaves a, b; dropping the first would leave
    // b, a.
    signal.Unsubscribe({&a, &Listener::OnSignal});
    signal.Raise();
    EXPECT_EQ(calls, (Calls{"a", "b"}));
}

TEST_F(GameEventTest, ChangesDuringRaiseApplyToTheNextRaise) {
    GameEvent<>::Callback self;
    // Assigned after its declaration so that the lambda, which captures self by reference,
    // unsubscribes the finished callback.
    self = GameEvent<>::Callback([&] {
        calls.push_back("self");
        signal.Unsubscribe(self);
        signal.Subscribe({&b, &Listener::OnSignal});
    });
    signal.Subscribe(self);
    signal.Subscribe({&a, &Listener::OnSignal});
    signal.Raise();
    // The running raise keeps the subscribers it began with: a still follows self, and b, added
    // midway, is not called yet.
    EXPECT_EQ(calls, (Calls{"self", "a"}));
    calls.clear();
    signal.Raise();
    EXPECT_EQ(calls, (Calls{"a", "b"}));
}

TEST_F(GameEventTest, ThrowingSubscriberEndsTheDeliveryAndReachesTheRaiser) {
    data.Subscribe({&a, &Listener::OnData});
    data.Subscribe([](const std::string&) { throw std::logic_error("listener failed"); });
    data.Subscribe({&b, &Listener::OnData});
    EXPECT_THROW(data.Raise("x"), std::logic_error);
    // The exception leaves Raise at once, so b, subscribed after the thrower, gets nothing.
    EXPECT_EQ(calls, (Calls{"a=x"}));
}

TEST(GameEventArgumentsTest, SeveralArgumentsArePassedAsRaised) {
    GameEvent<int, std::string> event;
    std::string seen;
    event.Subscribe([&](const int& number, const std::string& text) { seen = std::to_string(number) + text; });
    event.Raise(3, "rd");
    EXPECT_EQ(seen, "3rd");
}

} // namespace
