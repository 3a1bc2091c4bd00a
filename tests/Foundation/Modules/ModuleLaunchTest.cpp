/*
 * Follows a module from its declared launch entry through a runtime boot: the entry hands the
 * configuration to the remote configuration step if asked to, then starts the module if the
 * configuration says so. Tests declare the entry before calling Boot, which runs it in its phase.
 * The fixture installs its own registration step that records what is handed over, and takes it
 * out again afterwards.
 */
#include "Foundation/Modules/ModuleLaunch.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Launch.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/Modules/TestModule.h"
#include "Support/RuntimeFixture.h"

namespace {

using LongshotTests::Line;
using LongshotTests::PutTestConfig;
using LongshotTests::TestModule;
using LongshotTests::TestModuleDebugger;
using QuillmereGames::InitializationResult;
using QuillmereGames::ModuleConfig;
using QuillmereGames::ModuleLaunch;
using QuillmereGames::RemoteConfigRegistration;

class ModuleLaunchTest : public RuntimeFixture {
protected:
    static void Boot() {
        // A scene that a test registered itself is kept, so its setup callback still runs during
        // the boot.
        if (!Engine::SceneManager::IsRegistered(0)) {
            Engine::SceneManager::Register(0, "Start", [] {});
        }
        Engine::Runtime::Boot(0);
    }

    void SetUp() override {
        RuntimeFixture::SetUp();
        // Every module linked into this binary hands its configuration over at launch; only the
        // test module's (or its missing one) counts here.
        ModuleLaunch::SetRemoteConfigRegistration(
            [this](const std::shared_ptr<ModuleConfig>& config, const QuillmereGames::RemoteConfigBinding&) {
                // Null is tested separately because a cast of a null pointer also gives null and
                // could not tell a missing configuration from another module's.
                if (config == nullptr || std::dynamic_pointer_cast<LongshotTests::TestModuleConfig>(config)) {
                    registered.push_back(config);
                }
            });
    }
    void TearDown() override {
        // The installed step captures this fixture and is held statically, so it has to go before
        // the fixture is destroyed.
        ModuleLaunch::SetRemoteConfigRegistration({});
        RuntimeFixture::TearDown();
    }

    Engine::LogCapture capture;
    std::vector<std::shared_ptr<ModuleConfig>> registered;
};

TEST_F(ModuleLaunchTest, AnAutoInitializingModuleStartsFromItsEntry) {
    PutTestConfig(true, false, true);
    EXPECT_TRUE(TestModule::DeclareLaunchEntry(ModuleLaunch::BeforeSceneLoad, RemoteConfigRegistration::Register));

    Boot();

    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0], TestModule::Config());
    EXPECT_TRUE(TestModule::Instance().Ready());
    const auto autoLine = capture.Messages();
    const auto at = std::find(autoLine.begin(), autoLine.end(), Line("Auto Initializing"));
    ASSERT_NE(at, autoLine.end());
    // The start line comes directly after the auto line, which ties this start to the launch
    // entry.
    EXPECT_EQ(*(at + 1), Line("Initializing..."));
    // The debugger's wait was handed to the dispatcher.
    Frames(1);
    Step(5.0);
    EXPECT_TRUE(TestModuleDebugger::Instance().Initialized());
}

TEST_F(ModuleLaunchTest, WithoutAutoInitializeTheEntryOnlyPreparesTheModule) {
    PutTestConfig(true, false, false);
    TestModule::DeclareLaunchEntry(ModuleLaunch::BeforeSceneLoad, RemoteConfigRegistration::Skip);

    Boot();

    EXPECT_TRUE(registered.empty());
    EXPECT_EQ(TestModule::Instance().State().Value(), InitializationResult::NotInitialized);
    EXPECT_FALSE(capture.Contains(Line("Auto Initializing")));
    // Shows that the entry did run, so the module stayed idle because of its configuration and not
    // because nothing called it.
    EXPECT_TRUE(Engine::Launch::HasRun("TestModule"));
}

TEST_F(ModuleLaunchTest, AModuleWithoutConfigurationHandsNullToRemoteConfiguration) {
    TestModule::DeclareLaunchEntry(ModuleLaunch::BeforeSceneLoad, RemoteConfigRegistration::Register);
    Boot();
    // The step is called once with null instead of being skipped.
    EXPECT_EQ(registered, (std::vector<std::shared_ptr<ModuleConfig>>{nullptr}));
    EXPECT_EQ(TestModule::Instance().State().Value(), InitializationResult::NotInitialized);
}

TEST_F(ModuleLaunchTest, EntriesRunInTheirPhase) {
    PutTestConfig(true, false, true);
    std::vector<InitializationResult> seenBySceneSetup;
    // Reads the module's state while the scene is being set up. NotInitialized here and Ready
    // after the boot place the entry after the scene load.
    Engine::SceneManager::Register(0, "Start",
                                   [&] { seenBySceneSetup.push_back(TestModule::Instance().State().Value()); });
    TestModule::DeclareLaunchEntry(ModuleLaunch::AfterSceneLoad, RemoteConfigRegistration::Skip);

    Boot();

    EXPECT_EQ(seenBySceneSetup, std::vector<InitializationResult>{InitializationResult::NotInitialized});
    EXPECT_TRUE(TestModule::Instance().Ready());
}

TEST_F(ModuleLaunchTest, WithoutAnInstalledStepNothingIsRegistered) {
    // Removes the step that SetUp installed.
    ModuleLaunch::SetRemoteConfigRegistration({});
    EXPECT_FALSE(ModuleLaunch::HasRemoteConfigRegistration());
    PutTestConfig(true, false, true);
    // Registration is asked for with no step to take it; the entry must carry on and still start
    // the module.
    TestModule::RunLaunchEntry(RemoteConfigRegistration::Register);
    EXPECT_TRUE(registered.empty());
    EXPECT_TRUE(TestModule::Instance().Ready());
}

} // namespace
