/*
 * Checks the registry of start-up entries that run before or after the first scene loads. Boot
 * runs the first phase, builds the scene and runs the second, while Launch::Run runs a single
 * phase without a scene. Each entry is known by its name and is marked once it has run, so a later
 * run skips it until a reset. Entries and the scene callback write to one shared list, which shows
 * their order.
 */
#include "Engine/Core/Launch.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Device/DeviceLog.h"
#include "Support/RuntimeFixture.h"

using namespace Engine;

namespace {
// At namespace scope so that handlers can reach it without a capture. It outlives each test and is
// cleared in SetUp.
std::vector<std::string> ran;
} // namespace

class LaunchTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        ran.clear();
        // The scene's build step leaves a mark in the list, which separates the two phases.
        SceneManager::Register(0, "First", [] { ran.push_back("scene objects"); });
    }
};

TEST_F(LaunchTest, EntriesRunInPhaseOrderThenOrderThenRegistration) {
    Launch::Register(LaunchPhase::AfterSceneLoad, "after.a", [] { ran.push_back("after.a"); });
    Launch::Register(LaunchPhase::BeforeSceneLoad, "before.a", [] { ran.push_back("before.a"); });
    Launch::Register(LaunchPhase::BeforeSceneLoad, "before.b", [] { ran.push_back("before.b"); });
    // Registered after before.a and before.b, but its order of -1 puts it ahead of them.
    Launch::Register(
        LaunchPhase::BeforeSceneLoad, "before.early", [] { ran.push_back("before.early"); }, -1);
    Launch::Register(LaunchPhase::AfterSceneLoad, "after.b", [] { ran.push_back("after.b"); });
    Runtime::Boot(0);
    EXPECT_EQ(
        ran, (std::vector<std::string>{"before.early", "before.a", "before.b", "scene objects", "after.a", "after.b"}));
    EXPECT_EQ(Launch::Names(LaunchPhase::AfterSceneLoad), (std::vector<std::string>{"after.a", "after.b"}));
}

TEST_F(LaunchTest, EachEntryRunsOncePerProcessUntilTheResetReArmsIt) {
    Launch::Register(LaunchPhase::BeforeSceneLoad, "once", [] { ran.push_back("once"); });
    Runtime::Boot(0);
    // The phase already ran during Boot, so this adds nothing.
    Launch::Run(LaunchPhase::BeforeSceneLoad);
    EXPECT_TRUE(Launch::HasRun("once"));
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "once"), 1);
    Runtime::ResetForTests();
    EXPECT_FALSE(Launch::HasRun("once"));
    // The scene is registered again but the entry is not: the reset keeps the registration and
    // clears its mark, so the second Boot runs it again.
    SceneManager::Register(0, "First", [] {});
    Runtime::Boot(0);
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "once"), 2);
}

TEST_F(LaunchTest, AThrowingEntryIsLoggedAndTheOthersRun) {
    LogCapture log;
    Launch::Register(LaunchPhase::BeforeSceneLoad, "bad", [] { throw std::runtime_error("entry failed"); });
    Launch::Register(LaunchPhase::BeforeSceneLoad, "good", [] { ran.push_back("good"); });
    // The failed entry stops neither the rest of its phase nor the scene load.
    EXPECT_NO_THROW(Runtime::Boot(0));
    EXPECT_EQ(ran, (std::vector<std::string>{"good", "scene objects"}));
    EXPECT_TRUE(log.Contains("entry failed"));
}

TEST_F(LaunchTest, RegisteringANameAgainReplacesItInPlace) {
    Launch::Register(LaunchPhase::BeforeSceneLoad, "x", [] { ran.push_back("x1"); });
    Launch::Register(LaunchPhase::BeforeSceneLoad, "y", [] { ran.push_back("y"); });
    // The name is the key, so x2 takes the place of x1 instead of joining it.
    Launch::Register(LaunchPhase::BeforeSceneLoad, "x", [] { ran.push_back("x2"); });
    EXPECT_TRUE(Launch::Unregister("y"));
    EXPECT_FALSE(Launch::Unregister("y"));
    Launch::Run(LaunchPhase::BeforeSceneLoad);
    EXPECT_EQ(ran, (std::vector<std::string>{"x2"}));
}

TEST_F(LaunchTest, EntriesAddedWhileAPhaseRunsRunInThatPhase) {
    Launch::Register(LaunchPhase::BeforeSceneLoad, "outer", [] {
        ran.push_back("outer");
        // Registered while its own phase is running, and still picked up before Run returns.
        Launch::Register(LaunchPhase::BeforeSceneLoad, "inner", [] { ran.push_back("inner"); });
    });
    Launch::Run(LaunchPhase::BeforeSceneLoad);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(LaunchTest, MarkAndRemoveSinceDropLaterRegistrations) {
    Launch::Register(LaunchPhase::BeforeSceneLoad, "kept", [] {});
    // Marks a point in the registrations; whatever was added after it can be dropped together,
    // while earlier entries stay.
    const auto mark = Launch::Mark();
    Launch::Register(LaunchPhase::BeforeSceneLoad, "dropped", [] {});
    Launch::RemoveSince(mark);
    EXPECT_TRUE(Launch::IsRegistered("kept"));
    EXPECT_FALSE(Launch::IsRegistered("dropped"));
}
