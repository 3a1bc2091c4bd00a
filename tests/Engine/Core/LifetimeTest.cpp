/*
 * Checks lifetimes, where a source owns the end and tokens observe it. Ending a source, explicitly
 * or by destroying it, makes its tokens dead and runs the hooks registered on either.
 */
#include "Engine/Core/Lifetime.h"

#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Support/RuntimeFixture.h"

using namespace Engine;

namespace {
struct Marker : Component {};
} // namespace

class LifetimeTest : public RuntimeFixture {};

TEST_F(LifetimeTest, TokensFollowTheirSource) {
    // A default token belongs to no source and counts as dead, unlike an unbound one, which counts
    // as alive.
    Lifetime token;
    EXPECT_FALSE(token.IsAlive());
    EXPECT_TRUE(Lifetime::Unbound().IsAlive());
    {
        LifetimeSource source;
        token = source.Token();
        EXPECT_TRUE(token.IsAlive());
        source.End();
        EXPECT_FALSE(token.IsAlive());
        source.End();
    }
    // The token may outlive its source and still answers.
    EXPECT_FALSE(token.IsAlive());
    // A new source in the recycled slot is a different lifetime.
    LifetimeSource next;
    EXPECT_FALSE(token.IsAlive());
    EXPECT_TRUE(next.IsAlive());
}

TEST_F(LifetimeTest, EndHooksRunOnceInOrderAndAtOnceWhenAlreadyEnded) {
    std::vector<int> ran;
    auto source = std::make_unique<LifetimeSource>();
    const Lifetime token = source->Token();
    token.OnEnd([&] { ran.push_back(1); });
    const auto removed = token.OnEnd([&] { ran.push_back(2); });
    source->OnEnd([&] { ran.push_back(3); });
    token.RemoveOnEnd(removed);
    source.reset();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    // The lifetime is over, so the hook runs inside this call.
    token.OnEnd([&] { ran.push_back(4); });
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
    // An unbound lifetime has no end, so the hook is not kept and the id is zero.
    EXPECT_EQ(Lifetime::Unbound().OnEnd([&] { ran.push_back(5); }), 0u);
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(LifetimeTest, AnObjectsLifetimeEndsWhenDestroyIsAskedFor) {
    auto* object = Object::Create("a");
    auto* component = object->AddComponent<Marker>();
    int ended = 0;
    object->GetLifetime().OnEnd([&] { ++ended; });
    component->GetLifetime().OnEnd([&] { ++ended; });
    // Both hooks run inside this call, before any frame, and the following Step does not run them
    // again.
    Object::Destroy(object);
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(component->GetLifetime().IsAlive());
    Step();
    EXPECT_EQ(ended, 2);
}
