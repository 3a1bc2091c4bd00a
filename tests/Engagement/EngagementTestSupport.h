#pragma once
// Shared pieces of the engagement modules' tests: a fresh runtime with its own data folder, a
// configuration asset authored as the shipped one with changes on top, and a booted first scene
// (so that every launch entry ran: templates, localization, the modules' own entries).

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneManager.h"
#include "Foundation/Startup/StartupTestSupport.h"

namespace EngagementTesting {

class EngagementFixture : public LongshotTests::StartupFixture {
protected:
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
    }

    /// Opens a plain first scene: every launch entry runs.
    static void BootScene() {
        if (!Engine::SceneManager::IsRegistered(0)) {
            Engine::SceneManager::Register(0, "Start", [] {});
        }
        ASSERT_TRUE(Engine::Runtime::Boot(0));
    }
};

} // namespace EngagementTesting
