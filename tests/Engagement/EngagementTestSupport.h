#pragma once
// Shared pieces of the engagement modules' tests: a fresh runtime with its own data folder, a
// configuration asset authored as the shipped one with changes on top, and a booted first scene
// (so that every launch entry ran: templates, localization, the modules' own entries).

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneManager.h"
#include "Foundation/Startup/StartupTestSupport.h"

namespace EngagementTesting {

class EngagementFixture : public LongshotTests::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        InstallRemoteConfiguration();
    }

    /// Remote configuration as the modules see it: a test double that answers when the test
    /// starts it (Initialize) with the outcome it scripts (Initialized unless changed).
    void InstallRemoteConfiguration() {
        remoteConfiguration = std::make_shared<LongshotTests::FakeModule>("Zephyrine", starts);
        QuillmereGames::StartupModules::Set(QuillmereGames::ModuleType::Zephyrine, [module = remoteConfiguration] {
            return QuillmereGames::StartupModule{module.get(), module.get()};
        });
    }

    /// Authors `path` as the shipped asset with `changes` merged on top.
    static void PutConfig(const std::string& path, const nlohmann::json& changes = nlohmann::json::object()) {
        auto shipped = Engine::Assets::FindJson(path);
        ASSERT_TRUE(shipped) << path << " is not shipped";
        nlohmann::json record = *shipped;
        record.merge_patch(changes);
        Engine::Assets::Put(path, record);
    }

    /// A fresh process state and data folder, for tests that run several launches in a table.
    void FreshProcess() {
        Engine::Runtime::ResetForTests();
        data.reset();
        data = std::make_unique<Testing::TempDataFolder>();
        QuillmereGames::Encryptor::SetKeyPhrase(LongshotTests::StartupTestPhrase);
        InstallRemoteConfiguration();
    }

    /// Opens a plain first scene: every launch entry runs.
    static void BootScene() {
        if (!Engine::SceneManager::IsRegistered(0)) {
            Engine::SceneManager::Register(0, "Start", [] {});
        }
        ASSERT_TRUE(Engine::Runtime::Boot(0));
    }

    std::vector<std::string> starts;
    std::shared_ptr<LongshotTests::FakeModule> remoteConfiguration;
};

} // namespace EngagementTesting
