/*
 * Checks an event's list of subscribers: their order, their owners' lifetimes, and changes or
 * exceptions while it is being raised. A subscription ends through its id or with its owner, and a
 * raise must cope with either.
 */
#include "Engine/Core/Event.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Device/DeviceLog.h"
#include "Support/RuntimeFixture.h"

using namespace Engine;

class EventTest : public RuntimeFixture {};

TEST_F(EventTest, SubscribersRunInOrderWhileTheirOwnerLives) {
    Event<int> changed;
    std::vector<std::string> heard;
    auto owner = std::make_unique<LifetimeSource>();
    changed.Subscribe([&](int value) { heard.push_back("a" + std::to_string(value)); });
    changed.Subscribe([&](int value) { heard.push_back("b" + std::to_string(value)); }, owner->Token());
    changed.Raise(1);
    // Destroying the source ends its lifetime, which removes b without an explicit unsubscribe.
    owner.reset();
    changed.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2"}));
    EXPECT_EQ(changed.Count(), 1u);
}

TEST_F(EventTest, ChangesDuringARaiseAreSafe) {
    Event<> ping;
    std::vector<std::string> heard;
    Event<>::SubscriptionId second = 0;
    ping.Subscribe([&] {
        heard.push_back("first");
        ping.Unsubscribe(second);
        // A handler added during a raise waits for the next one. The second raise therefore runs
        // the one added by the first, but not the one it adds itself.
        ping.Subscribe([&] { heard.push_back("added"); });
    });
    second = ping.Subscribe([&] { heard.push_back("second"); });
    ping.Raise();
    ping.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "added"}));
}

TEST_F(EventTest, AThrowingSubscriberIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    Event<> ping;
    int after = 0;
    ping.Subscribe([] { throw std::runtime_error("listener failed"); });
    ping.Subscribe([&] { ++after; });
    // The exception stops at the event, so the caller and later subscribers do not notice it.
    EXPECT_NO_THROW(ping.Raise());
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains("listener failed"));
}

TEST_F(EventTest, DeadOwnersAndEmptyHandlersAreNotSubscribed) {
    Event<> ping;
    LifetimeSource gone;
    gone.End();
    // An id of zero means that nothing was subscribed.
    EXPECT_EQ(ping.Subscribe([] {}, gone.Token()), 0u);
    EXPECT_EQ(ping.Subscribe({}), 0u);
    EXPECT_FALSE(ping.Unsubscribe(12345));
    EXPECT_EQ(ping.Count(), 0u);
}
