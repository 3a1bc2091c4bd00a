/*
 * Checks when two Delegates count as equal, what happens when one is called after its target is
 * gone, and how CallbackList uses both rules. Equality decides which entry Remove takes out, so it
 * must hold between separately built delegates for the same object and function. Lifetimes come
 * from a shared owner, an explicit token, the object itself or a handle, and ending one turns
 * later calls into no-ops. Listeners append to a vector owned by the test, which makes both the
 * order and the absence of calls visible.
 */
#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/CallbackList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Foundation/Modules/TestLifetime.h"

namespace {

using LongshotTests::TestLifetime;
using QuillmereGames::Utilities::CallbackList;
using QuillmereGames::Utilities::Delegate;

// The vector belongs to the test and must outlive the listener. OnEvent writes ":" and OnOther
// writes "!", so "a:1" and "a!1" show which function ran.
struct Listener {
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void OnEvent(int value) { calls->push_back(name + ":" + std::to_string(value)); }
    void OnOther(int value) { calls->push_back(name + "!" + std::to_string(value)); }
    int Twice(int value) const { return value * 2; }
};

// Global because a plain function has no object to count in; a test that reads it resets it first.
int freeCalls = 0;
void FreeHandler(int) {
    ++freeCalls;
}
void OtherFreeHandler(int) {}

TEST(DelegateTest, MemberDelegatesAreEqualByObjectAndFunction) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    using D = Delegate<void(int)>;
    EXPECT_EQ(D(&a, &Listener::OnEvent), D(&a, &Listener::OnEvent));
    EXPECT_NE(D(&a, &Listener::OnEvent), D(&b, &Listener::OnEvent));
    EXPECT_NE(D(&a, &Listener::OnEvent), D(&a, &Listener::OnOther));
    EXPECT_EQ(D(&FreeHandler), D(&FreeHandler));
    EXPECT_NE(D(&FreeHandler), D(&OtherFreeHandler));
    EXPECT_NE(D(&FreeHandler), D(&a, &Listener::OnEvent));
}

// A lambda has no object and function to compare, so each Delegate built from one gets its own
// identity. To match it later, keep a copy of the Delegate, not of the lambda.
TEST(DelegateTest, LambdaDelegateIsEqualOnlyToItsCopies) {
    using D = Delegate<void(int)>;
    auto lambda = [](int) {};
    D first(lambda);
    D copy = first;
    D rebuilt(lambda);
    EXPECT_EQ(first, copy);
    EXPECT_NE(first, rebuilt);
}

TEST(DelegateTest, CallsThroughEveryKindOfTarget) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    int counter = 0;
    Delegate<void(int)>(&a, &Listener::OnEvent)(3);
    Delegate<void(int)>([&](int v) { counter += v; })(4);
    freeCalls = 0;
    // The braces matter: with parentheses this statement would be parsed as declaring a reference
    // named FreeHandler.
    Delegate<void(int)>{&FreeHandler}(1);
    EXPECT_EQ(calls, std::vector<std::string>{"a:3"});
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(freeCalls, 1);
    EXPECT_EQ((Delegate<int(int)>(&a, &Listener::Twice)(21)), 42);
}

TEST(DelegateTest, EmptyDelegateThrowsWhenCalled) {
    Delegate<void()> empty;
    Delegate<void()> fromNull(nullptr);
    void (*nullFunction)() = nullptr;
    // A null function pointer has to be recognised at construction, so that it counts as empty
    // like nullptr does.
    Delegate<void()> fromNullFunction(nullFunction);
    EXPECT_FALSE(empty);
    EXPECT_TRUE(fromNull == nullptr);
    EXPECT_TRUE(fromNullFunction.Empty());
    EXPECT_THROW(empty(), std::bad_function_call);
}

TEST(DelegateTest, SharedOwnerDelegateDiesWithItsOwner) {
    std::vector<std::string> calls;
    auto owner = std::make_shared<Listener>(Listener{&calls, "shared"});
    // The delegate does not keep its owner alive, otherwise the reset below could not end it.
    Delegate<void(int)> callback(owner, &Listener::OnEvent);
    Delegate<int(int)> returning(std::shared_ptr<const Listener>(owner), &Listener::Twice);
    callback(1);
    EXPECT_EQ(returning(5), 10);
    // Same identity as the unguarded form, so either unsubscribes it.
    EXPECT_EQ(callback, Delegate<void(int)>(owner.get(), &Listener::OnEvent));
    owner.reset();
    EXPECT_FALSE(callback.Alive());
    // A dead delegate ignores the call, unlike an empty one, which throws. One with a result
    // returns a zero value, hence the 0 below.
    callback(2);
    EXPECT_EQ(returning(5), 0);
    EXPECT_EQ(calls, std::vector<std::string>{"shared:1"});
}

TEST(DelegateTest, TokenBoundDelegateStopsWhenTheLifetimeEnds) {
    int calls = 0;
    TestLifetime owner;
    Delegate<void()> plain([&] { ++calls; });
    auto bound = plain.BoundTo(owner.GetLifetime());
    bound();
    // The lifetime is no part of the identity, so the bound form can still be found with the plain
    // one.
    EXPECT_EQ(bound, plain);
    owner.End();
    bound();
    plain();
    EXPECT_FALSE(bound.Alive());
    // The two calls are bound() before End and plain() after it. The unbound delegate goes on
    // working, and the second bound() does nothing.
    EXPECT_EQ(calls, 2);
}

// An object with a lifetime of its own, as an engine object is.
struct Component : TestLifetime {
    int hits = 0;
    void OnHit() { ++hits; }
};

TEST(DelegateTest, MemberDelegateOfAnObjectWithALifetimeBindsItself) {
    Component component;
    // No BoundTo is needed: the delegate picks up the lifetime from the object. The component
    // still exists after End, so reading hits stays valid.
    Delegate<void()> callback(&component, &Component::OnHit);
    callback();
    component.End();
    callback();
    EXPECT_FALSE(callback.Alive());
    EXPECT_EQ(component.hits, 1);
}

// A reference that reads its target until the target goes, as the engine's handles do.
struct ComponentHandle {
    // Not owned, and must not be null, because GetLifetime reads through it.
    Component* target;
    Component* Get() const { return target; }
    TestLifetime::Token GetLifetime() const { return target->GetLifetime(); }
};

TEST(DelegateTest, HandleDelegateFollowsTheTargetsLifetime) {
    Component component;
    // The handle is a temporary, so the delegate must take what it needs from it now. The result
    // equals one built from the plain pointer.
    Delegate<void()> callback(ComponentHandle{&component}, &Component::OnHit);
    EXPECT_EQ(callback, Delegate<void()>(&component, &Component::OnHit));
    callback();
    component.End();
    callback();
    EXPECT_EQ(component.hits, 1);
}

TEST(CallbackListTest, RemoveTakesTheMostRecentOccurrence) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    CallbackList<void(int)> list;
    list.Add({&a, &Listener::OnEvent});
    list.Add({&b, &Listener::OnEvent});
    list.Add({&a, &Listener::OnOther});
    list.Add({&a, &Listener::OnEvent});
    // Takes the last of the two equal entries. Had the first gone instead, the order would be
    // "b:1", "a!1", "a:1".
    EXPECT_TRUE(list.Remove({&a, &Listener::OnEvent}));
    EXPECT_FALSE(list.Remove({&b, &Listener::OnOther}));
    list.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1", "a!1"}));
}

TEST(CallbackListTest, DeadCallbacksAreSkippedAndDroppedAfterTheDelivery) {
    std::vector<std::string> calls;
    auto dying = std::make_shared<Listener>(Listener{&calls, "dying"});
    Listener staying{&calls, "staying"};
    CallbackList<void(int)> list;
    list.Add({dying, &Listener::OnEvent});
    list.Add({&staying, &Listener::OnEvent});
    // A null callback is not stored, so the count stays at 2.
    list.Add(nullptr);
    EXPECT_EQ(list.Count(), 2u);
    dying.reset();
    // The dead callback is still listed here. Only the delivery below skips it and then drops it.
    EXPECT_EQ(list.Snapshot()->size(), 2u);
    list.Invoke(7);
    EXPECT_EQ(list.Snapshot()->size(), 1u);
    EXPECT_EQ(calls, std::vector<std::string>{"staying:7"});
}

} // namespace
