#pragma once
// Base fixture for tests that use the engine runtime: a fresh process state before and after each
// test (Runtime::ResetForTests), and launch entries a test registers removed again afterwards.

#include <cstddef>

#include <gtest/gtest.h>

#include "Engine/Core/Launch.h"
#include "Engine/Core/Runtime.h"

class RuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        launchMark_ = Engine::Launch::Mark();
        Engine::Runtime::ResetForTests();
    }

    void TearDown() override {
        Engine::Runtime::ResetForTests();
        Engine::Launch::RemoveSince(launchMark_);
    }

    /// One frame of `seconds` (a 60 Hz frame by default).
    static void Step(double seconds = Engine::Runtime::DefaultFrameSeconds) { Engine::Runtime::Step(seconds); }
    static void Frames(int count, double seconds = Engine::Runtime::DefaultFrameSeconds) {
        Engine::Runtime::RunFrames(count, seconds);
    }

private:
    std::size_t launchMark_ = 0;
};
