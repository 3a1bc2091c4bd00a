/*
 * Checks the debug panel section that a module's debugger fills, and the real-time wait after
 * which the debugger counts as initialized. The panel tests store a configuration, populate the
 * section, then look entries up by module and entry name. The timing tests drive the clock by
 * hand, because a wait passes through the main thread dispatcher before its delay begins to run.
 */
#include "Foundation/Modules/ModuleDebugger.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/DelayedCall.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/Time.h"
#include "Foundation/Modules/DebugPanel.h"
#include "Foundation/Modules/TestModule.h"
#include "Support/RuntimeFixture.h"

namespace {

using LongshotTests::PutTestConfig;
using LongshotTests::TestModule;
using LongshotTests::TestModuleDebugger;
using QuillmereGames::DebugEntry;
using QuillmereGames::DebugPanel;

class ModuleDebuggerTest : public RuntimeFixture {
protected:
    static std::vector<DebugEntry> Required() {
        std::vector<DebugEntry> required;
        // Keeps the panel's own order, which the tests compare entry by entry; the module's
        // optional entries are left out.
        for (auto& entry : DebugPanel::Entries("TestModule")) {
            if (entry.required) {
                required.push_back(std::move(entry));
            }
        }
        return required;
    }
};

struct ExpectedEntry {
    const char* name;
    DebugEntry::Kind kind;
    // Distance from DebugPanel::LowestPriority, so the expected order does not depend on that
    // constant's value.
    std::int32_t offset;
    const char* text;
};

TEST_F(ModuleDebuggerTest, TheSevenRequiredEntriesInOrder) {
    // The arguments are enabled, internet required and auto initialize. With the last one false
    // the section gets its Initialize button.
    PutTestConfig(true, false, false);
    TestModuleDebugger::Instance().PopulatePanel();

    const std::vector<ExpectedEntry> expected = {
        {"Enabled", DebugEntry::Kind::View, 0, "True"},
        {"Ready", DebugEntry::Kind::View, 1, "False"},
        {"State", DebugEntry::Kind::View, 2, "NotInitialized"},
        {"FailureReason", DebugEntry::Kind::View, 3, "Unknown"},
        {"Initialize", DebugEntry::Kind::Button, 4, ""},
        {"InitializationDuration", DebugEntry::Kind::View, 5, "0"},
        {"CollapseOptions", DebugEntry::Kind::Button, 6, ""},
    };
    const auto required = Required();
    ASSERT_EQ(required.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(required[i].name, expected[i].name) << i;
        EXPECT_EQ(required[i].kind, expected[i].kind) << expected[i].name;
        EXPECT_EQ(required[i].sortPriority, DebugPanel::LowestPriority + expected[i].offset) << expected[i].name;
        EXPECT_EQ(required[i].ValueText(), expected[i].text) << expected[i].name;
        // Required entries are read-only: not even the views offer a setter.
        EXPECT_FALSE(required[i].setter) << expected[i].name;
    }

    // The optional part holds the module's own entries.
    const auto starts = DebugPanel::Find("TestModule", "Starts");
    ASSERT_TRUE(starts.has_value());
    EXPECT_FALSE(starts->required);
    EXPECT_EQ(starts->ValueText(), "0");
}

TEST_F(ModuleDebuggerTest, ViewsReadTheModuleAsItIsNowAndButtonsAct) {
    PutTestConfig(true, false, false);
    TestModuleDebugger::Instance().PopulatePanel();
    // Expanded first, so that the collapse button has something to undo at the end.
    DebugPanel::ExpandOptions("TestModule");

    DebugPanel::Find("TestModule", "Initialize")->callback();
    EXPECT_TRUE(TestModule::Instance().Ready());
    // The panel is not populated again after the button ran, so these texts must come from the
    // module at the time of the read.
    EXPECT_EQ(DebugPanel::Find("TestModule", "Ready")->ValueText(), "True");
    EXPECT_EQ(DebugPanel::Find("TestModule", "State")->ValueText(), "Initialized");
    EXPECT_EQ(DebugPanel::Find("TestModule", "Starts")->ValueText(), "1");

    DebugPanel::Find("TestModule", "CollapseOptions")->callback();
    EXPECT_FALSE(DebugPanel::IsExpanded("TestModule"));
}

TEST_F(ModuleDebuggerTest, AModuleThatStartsByItselfHasNoInitializeButton) {
    PutTestConfig(false, false, true);
    TestModuleDebugger::Instance().PopulatePanel();
    std::vector<std::string> names;
    for (const auto& entry : Required()) {
        names.push_back(entry.name);
    }
    // The other six entries keep their order; just the button is gone, as the module needs no
    // manual start.
    EXPECT_EQ(names, (std::vector<std::string>{"Enabled", "Ready", "State", "FailureReason", "InitializationDuration",
                                               "CollapseOptions"}));
    EXPECT_EQ(DebugPanel::Find("TestModule", "Enabled")->ValueText(), "False");
}

TEST_F(ModuleDebuggerTest, PopulatingAgainReplacesTheSection) {
    TestModuleDebugger::Instance().PopulatePanel();
    const auto first = DebugPanel::Entries("TestModule").size();
    TestModuleDebugger::Instance().PopulatePanel();
    EXPECT_EQ(DebugPanel::Entries("TestModule").size(), first);
}

TEST_F(ModuleDebuggerTest, InitializedFiveRealSecondsAfterTheFirstWaitBegan) {
    auto& debugger = TestModuleDebugger::Instance();
    // Real time: a paused game does not hold the debugger back.
    Engine::Time::SetTimeScale(0.0);
    debugger.Initialize();
    Step(1.0); // the dispatcher hands the wait over in this frame, at 1 s
    debugger.Initialize();
    Step(3.9); // the second wait begins at 4.9 s
    Step(1.0);
    // Now at 5.9 s, and the first wait began at 1 s: 4.9 s have passed, just short of five.
    EXPECT_FALSE(debugger.Initialized());
    Step(0.2); // 6.1 s: the first wait has ended
    EXPECT_TRUE(debugger.Initialized());
    // The second wait runs from 4.9 s to 9.9 s, and this step reaches 10.1 s. Both must be over
    // before the pending counts below can be zero.
    Step(4.0); // and the second

    debugger.Initialize();
    // Once initialized, a further call queues nothing, neither with the dispatcher now nor as a
    // delayed call a frame later.
    EXPECT_EQ(Engine::MainThreadDispatcher::PendingCount(), 0u);
    Step(0.1);
    EXPECT_EQ(Engine::DelayedCall::PendingCount(), 0u);
    EXPECT_TRUE(debugger.Initialized());
}

TEST_F(ModuleDebuggerTest, TheModulesInitializeDebuggerStartsIt) {
    TestModule::RunLaunchEntry(QuillmereGames::RemoteConfigRegistration::Skip);
    // One frame lets the dispatcher hand the wait over; the five seconds count from there.
    Frames(1);
    Step(5.0);
    EXPECT_TRUE(TestModuleDebugger::Instance().Initialized());
}

} // namespace
