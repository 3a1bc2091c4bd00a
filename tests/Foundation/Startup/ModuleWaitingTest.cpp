/*
 * Checks when a wait on a startup module lets go, using a fake registered as the Zephyrine module.
 * Install registers the fake, Wait adds a callback that counts into calls, and the test decides
 * when the fake finishes. The count and the captured log then tell an immediate release from a
 * delayed or dropped one.
 */
#include "Foundation/Startup/ModuleWaiting.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Device/DeviceLog.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Startup/StartupModules.h"
#include "Foundation/Startup/StartupTestSupport.h"
#include "Support/RuntimeFixture.h"

namespace LongshotTests {
namespace {

using QuillmereGames::InitializationResult;
using QuillmereGames::ModuleType;

class ModuleWaitingTest : public RuntimeFixture {
protected:
    void Install(const std::shared_ptr<FakeModule>& module) {
        // The lambda keeps its own shared pointer because StartupModule receives plain pointers,
        // which would not keep the fake alive.
        QuillmereGames::StartupModules::Set(ModuleType::Zephyrine, [module] {
            return QuillmereGames::StartupModule{module.get(), module.get()};
        });
    }

    void Wait(std::shared_ptr<char> owner) {
        QuillmereGames::WaitForModule(ModuleType::Zephyrine, QuillmereGames::Logging::LogManager::GetLogger("Waiter"),
                                      "remote configuration first", QuillmereGames::Utilities::LifetimeGuard(owner),
                                      QuillmereGames::Utilities::Delegate<void()>([this] { ++calls; }));
    }

    std::vector<std::string> starts;
    int calls = 0;
    Engine::LogCapture log;
};

TEST_F(ModuleWaitingTest, AModuleWithAnOutcomeLetsGoAtOnceAndOnlyANotReadyOneIsWarnedAbout) {
    auto owner = std::make_shared<char>();
    auto remote = std::make_shared<FakeModule>("Zephyrine", starts);
    Install(remote);
    remote->Initialize();
    Wait(owner);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(log.ContainsPart("remote configuration first"));

    remote = std::make_shared<FakeModule>("Zephyrine", starts);
    // Without an immediate answer the fake stays undecided until Finish. The count therefore holds
    // at 1 during the second wait and reaches 2 on a failed outcome, which releases a waiter too.
    remote->answerAtOnce.reset();
    Install(remote);
    Wait(owner);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.ContainsPart("remote configuration first"));
    remote->Finish(InitializationResult::FailedToInitialize);
    EXPECT_EQ(calls, 2);
}

TEST_F(ModuleWaitingTest, AWaitWhoseOwnerIsGoneIsDropped) {
    auto owner = std::make_shared<char>();
    auto remote = std::make_shared<FakeModule>("Zephyrine", starts);
    remote->answerAtOnce.reset();
    Install(remote);
    Wait(owner);
    owner.reset();
    remote->Finish(InitializationResult::Initialized);
    EXPECT_EQ(calls, 0);
}

TEST_F(ModuleWaitingTest, ABuildWithoutTheModuleHasNothingToWaitFor) {
    QuillmereGames::StartupModules::Set(ModuleType::Zephyrine, {});
    // The temporary owner dies with this statement, so the callback must run inside the call for
    // the count to reach 1.
    Wait(std::make_shared<char>());
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace LongshotTests
