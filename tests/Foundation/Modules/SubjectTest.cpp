/*
 * Pins down the contract of Subject, a value that tells its subscribers when it changes. Fixture
 * tests subscribe recorders that append to one shared list, which makes both the order of calls
 * and their arguments comparable as text. They cover the immediate first call, delivery order, and
 * subscribing, unsubscribing or throwing while a delivery is running. The remaining tests settle
 * what counts as a change for strings, pointers, floating-point numbers, enumerations and
 * booleans.
 */
#include "Foundation/Modules/Subject.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Foundation/Modules/TestLifetime.h"

namespace {

using LongshotTests::TestLifetime;
using QuillmereGames::Utilities::Subject;

// Records every call as "name(init,value)".
struct Recorder {
    // Not owned; the list must outlive the recorder. Recorders sharing one list show the order of
    // calls between them.
    std::vector<std::string>* calls;
    std::string name;
    void OnValue(bool init, int value) {
        calls->push_back(name + "(" + (init ? "true" : "false") + "," + std::to_string(value) + ")");
    }
};

using Calls = std::vector<std::string>;

class SubjectTest : public ::testing::Test {
protected:
    Calls calls;
    Recorder a{&calls, "a"};
    Recorder b{&calls, "b"};
    Subject<int> subject{5};
    // Builds a new callback on each call from the same object and method. Unsubscribe(CallbackA())
    // works because two callbacks made this way compare equal; a lambda has to be kept in a
    // variable instead.
    Subject<int>::SubscriptionCallback CallbackA() { return {&a, &Recorder::OnValue}; }
    Subject<int>::SubscriptionCallback CallbackB() { return {&b, &Recorder::OnValue}; }
};

// The first call carries init = true. The second subscription does not disturb the first, so "a"
// appears once.
TEST_F(SubjectTest, SubscribingCallsOnlyTheNewSubscriberAtOnceWithTheCurrentValue) {
    subject.Subscribe(CallbackA());
    subject.Subscribe(CallbackB());
    EXPECT_EQ(calls, (Calls{"a(true,5)", "b(true,5)"}));
}

TEST_F(SubjectTest, WritingADifferentValueCallsEverySubscriberOnceInOrder) {
    subject.Subscribe(CallbackA());
    subject.Subscribe(CallbackB());
    calls.clear();
    subject.Value(6);
    EXPECT_EQ(calls, (Calls{"a(false,6)", "b(false,6)"}));
    EXPECT_EQ(subject.Value(), 6);
    EXPECT_EQ(static_cast<int>(subject), 6);
}

TEST_F(SubjectTest, WritingTheHeldValueCallsNobody) {
    subject.Subscribe(CallbackA());
    calls.clear();
    subject.Value(5);
    EXPECT_TRUE(calls.empty());
}

// The silent write stores 9, so the normal write of 9 that follows finds no difference.
// Subscribers miss that value until something else is written.
TEST_F(SubjectTest, SetWithoutNotifyTellsNobodyAndMakesTheSameWriteSilent) {
    subject.Subscribe(CallbackA());
    calls.clear();
    subject.SetWithoutNotify(9);
    subject.Value(9);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(subject.Value(), 9);
}

// Subscriptions are not merged. Writing 1 reaches both entries, writing 2 the one left after the
// first Unsubscribe, and writing 3 none.
TEST_F(SubjectTest, SameCallbackTwiceIsCalledTwiceAndOneUnsubscribeRemovesOne) {
    subject.Subscribe(CallbackA());
    subject.Subscribe(CallbackA());
    calls.clear();
    subject.Value(1);
    subject.Unsubscribe(CallbackA());
    subject.Value(2);
    subject.Unsubscribe(CallbackA());
    subject.Value(3);
    EXPECT_EQ(calls, (Calls{"a(false,1)", "a(false,1)", "a(false,2)"}));
}

TEST_F(SubjectTest, SubscriberThatUnsubscribesItselfDuringDeliveryLeavesTheDeliveryWhole) {
    // Declared before it is assigned so that the lambda can capture it by reference and pass
    // itself to Unsubscribe.
    Subject<int>::SubscriptionCallback self;
    int selfCalls = 0;
    self = Subject<int>::SubscriptionCallback([&](bool init, const int&) {
        ++selfCalls;
        // Unsubscribing during the first call would come before the subscription is of interest to
        // this test, so it waits for a real change.
        if (!init) {
            subject.Unsubscribe(self);
        }
    });
    subject.Subscribe(CallbackA());
    subject.Subscribe(self);
    subject.Subscribe(CallbackB());
    calls.clear();
    subject.Value(6);
    // "b" comes after the subscriber that removed itself and must not be skipped when the list
    // shrinks during delivery.
    EXPECT_EQ(calls, (Calls{"a(false,6)", "b(false,6)"}));
    subject.Value(7);
    EXPECT_EQ(selfCalls, 2); // the first call and 6, not 7
    EXPECT_EQ(subject.SubscriberCount(), 2u);
}

TEST_F(SubjectTest, SubscribingAnotherDuringDeliveryOnlyGivesItsFirstCall) {
    bool added = false;
    subject.Subscribe([&](bool init, const int&) {
        // `added` keeps the subscription to one. Without it, writing 7 would add a second "b" and
        // change the last expectation.
        if (!init && !added) {
            added = true;
            subject.Subscribe(CallbackB());
        }
    });
    subject.Subscribe(CallbackA());
    calls.clear();
    subject.Value(6);
    // b is told the value once, as a new subscriber, and is not part of the delivery of 6.
    EXPECT_EQ(calls, (Calls{"b(true,6)", "a(false,6)"}));
    calls.clear();
    subject.Value(7);
    EXPECT_EQ(calls, (Calls{"a(false,7)", "b(false,7)"}));
}

// A delivery works with the subscribers it started with: "b" still gets 6 although it was removed
// before its turn, and 7 no longer reaches it.
TEST_F(SubjectTest, UnsubscribingALaterSubscriberDuringDeliveryTakesEffectNextTime) {
    subject.Subscribe([&](bool init, const int&) {
        if (!init) {
            subject.Unsubscribe(CallbackB());
        }
    });
    subject.Subscribe(CallbackB());
    calls.clear();
    subject.Value(6);
    subject.Value(7);
    EXPECT_EQ(calls, (Calls{"b(false,6)"}));
}

// The value is stored before anyone is told, and the exception passes out through Value(6).
// Subscribers after the throwing one are left without the new value, though reading the subject
// gives 6.
TEST_F(SubjectTest, ThrowingSubscriberEndsTheDeliveryAfterTheValueIsStored) {
    subject.Subscribe(CallbackA());
    subject.Subscribe([](bool init, const int&) {
        if (!init) {
            throw std::runtime_error("subscriber failed");
        }
    });
    subject.Subscribe(CallbackB());
    calls.clear();
    EXPECT_THROW(subject.Value(6), std::runtime_error);
    EXPECT_EQ(calls, (Calls{"a(false,6)"}));
    EXPECT_EQ(subject.Value(), 6);
}

TEST_F(SubjectTest, SubscriberBoundToAnOwnerIsNotCalledAfterTheOwnerDies) {
    TestLifetime owner;
    subject.Subscribe(CallbackA().BoundTo(owner.GetLifetime()));
    subject.Value(6);
    owner.End();
    subject.Value(7);
    EXPECT_EQ(calls, (Calls{"a(true,5)", "a(false,6)"}));
    // Read after the write of 7, so this does not say whether ending the owner or the next write
    // drops the subscription.
    EXPECT_EQ(subject.SubscriberCount(), 0u);
}

TEST(SubjectEqualityTest, TextsWithTheSameCharactersAreEqual) {
    Subject<std::string> text(std::string("hello"));
    int changes = 0;
    text.Subscribe([&](bool init, const std::string&) { changes += init ? 0 : 1; });
    // Put together from two pieces so that the equal text lives in a different string object.
    std::string other = "hel";
    other += "lo";
    text.Value(other);
    EXPECT_EQ(changes, 0);
    text.Value("world");
    EXPECT_EQ(changes, 1);
}

struct Record {
    int id = 0;
    // This operator decides the outcome of the pointer test. Without it, records would be compared
    // by identity and the count would be 3 instead of 2.
    friend bool operator==(const Record&, const Record&) = default;
};
// Deliberately has no equality operator, so pointers to it can be told apart only by address.
struct Plain {
    int id = 0;
};

// For records the changes are null to record and record to null; null to null and record to equal
// record are silent. For Plain, writing the same pointer is silent, but a new object with the same
// id counts.
TEST(SubjectEqualityTest, PointersCompareByValueWhenTheTypeHasEqualityElseByIdentity) {
    int changes = 0;
    auto count = [&](bool init, const auto&) { changes += init ? 0 : 1; };

    Subject<std::shared_ptr<Record>> records(nullptr);
    records.Subscribe(count);
    records.Value(nullptr); // two empty references are equal
    records.Value(std::make_shared<Record>(Record{1}));
    records.Value(std::make_shared<Record>(Record{1})); // equal records
    records.Value(nullptr);
    EXPECT_EQ(changes, 2);

    changes = 0;
    auto first = std::make_shared<Plain>(Plain{1});
    Subject<std::shared_ptr<Plain>> plains(first);
    plains.Subscribe(count);
    plains.Value(first);
    plains.Value(std::make_shared<Plain>(Plain{1})); // another object
    EXPECT_EQ(changes, 1);
}

// The language's == says NaN differs from itself, which would notify on every write of it. Here
// NaN to NaN is silent, NaN to 1.5 counts, and the repeated 1.5 is silent: one change.
TEST(SubjectEqualityTest, NotANumberEqualsItself) {
    Subject<double> number(std::nan(""));
    int changes = 0;
    number.Subscribe([&](bool init, const double&) { changes += init ? 0 : 1; });
    number.Value(std::nan(""));
    number.Value(1.5);
    number.Value(1.5);
    EXPECT_EQ(changes, 1);
}

enum class Phase { Idle, Running };

// Each subject first gets the value it already holds and then another, so each adds exactly one
// entry.
TEST(SubjectEqualityTest, EnumerationsAndBooleansCompareByValue) {
    Subject<Phase> phase(Phase::Idle);
    Subject<bool> flag(false);
    std::vector<std::string> seen;
    phase.Subscribe([&](bool init, const Phase& value) {
        if (!init) {
            seen.push_back(value == Phase::Running ? "Running" : "Idle");
        }
    });
    flag.Subscribe([&](bool init, const bool& value) {
        if (!init) {
            seen.push_back(value ? "true" : "false");
        }
    });
    phase.Value(Phase::Idle);
    phase.Value(Phase::Running);
    flag.Value(false);
    flag.Value(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"Running", "true"}));
}

} // namespace
