/*
 * Checks that component updates and a coroutine's waits both advance as frames are stepped.
 */
#include "Support/RuntimeFixture.h"

#include "Engine/Core/Object.h"

using namespace Engine;

namespace {
struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};
Routine Wait(int& steps) {
    ++steps;
    co_await NextFrame{};
    ++steps;
    co_await WaitSeconds{0.1};
    ++steps;
}
} // namespace

class SmokeTest : public RuntimeFixture {};

TEST_F(SmokeTest, Runs) {
    auto* object = Object::Create("a");
    auto* counter = object->AddComponent<Counter>();
    int steps = 0;
    counter->StartRoutine(Wait(steps));
    // Starting the routine runs it up to its first co_await, so the count is 1 before any frame
    // has passed.
    EXPECT_EQ(steps, 1);
    Frames(10);
    EXPECT_EQ(counter->updates, 10);
    EXPECT_EQ(steps, 3);
}
