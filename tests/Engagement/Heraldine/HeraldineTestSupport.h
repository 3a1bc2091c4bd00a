#pragma once
// Shared pieces of the cross-promotion tests: a catalogue authored per test, a start of the module
// run to its outcome, and the files the module keeps in the data folder.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engagement/EngagementTestSupport.h"
#include "Engagement/Heraldine/Heraldine.h"
#include "Engine/Core/Guid.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/Files.h"
#include "Support/LoopbackServer.h"

namespace HeraldineTesting {

using QuillmereGames::HeraldineModule::Heraldine;

/// One promotion with the given image lists (and nothing else but its title and packaged image).
inline nlohmann::json Promo(const std::string& title, std::vector<std::string> hr,
                            std::vector<std::string> mr = {}, std::vector<std::string> lr = {}) {
    return {{"title", title},
            {"clickUrl", "https://games.fernhollow.invalid/" + title},
            {"impressionUrl", "https://promo.fernhollow.invalid/impression/" + title},
            {"localImagePath", "CrossPromo/ArcheryRidge"},
            {"hrImages", hr},
            {"mrImages", mr},
            {"lrImages", lr}};
}

class HeraldineFixture : public EngagementTesting::EngagementFixture {
protected:
    /// Authors the module's asset with `promos` (key -> promotion) as the catalogue.
    static void PutCatalogue(const nlohmann::json& promos, const std::string& pinned = "") {
        auto shipped = Engine::Assets::FindJson("Config/HeraldineConfig");
        ASSERT_TRUE(shipped);
        nlohmann::json record = *shipped;
        record["CrossPromoData"] = {{"PinnedPromoId", pinned}, {"Promos", promos}};
        Engine::Assets::Put("Config/HeraldineConfig", record);
    }

    /// Starts the module (remote configuration answers at once) and runs frames until it reports.
    QuillmereGames::InitializationResult Start() {
        Heraldine::Instance().Initialize();
        remoteConfiguration->Initialize();
        Testing::StepUntil([] { return Heraldine::Instance().Ready(); });
        return Heraldine::Instance().State().Value();
    }

    /// A later launch on the same data folder: a fresh process state, the same files and preferences.
    void Relaunch() {
        Engine::Runtime::ResetForTests();
        Engine::DataFolder::SetPath(data->Path());
        QuillmereGames::Encryptor::SetKeyPhrase(LongshotTests::StartupTestPhrase);
        InstallRemoteConfiguration();
    }

    /// The files of the data folder named by a GUID (what the module downloads and copies).
    static std::vector<std::string> DownloadedFiles() {
        std::vector<std::string> names;
        for (const auto& name : Engine::Files::List(Engine::DataFolder::Path())) {
            if (name.size() >= 36 && Engine::Guid::IsText(std::string_view(name).substr(0, 36))) {
                names.push_back(name);
            }
        }
        return names;
    }

    /// A file of the data folder named by a new GUID, holding `bytes`.
    static std::string PlaceDownloaded(const std::string& bytes, const std::string& extension = "") {
        const auto path = Engine::DataFolder::Path() / (Engine::Guid::NewText() + extension);
        EXPECT_TRUE(Engine::Files::WriteAtomic(path, bytes));
        return path.string();
    }
};

} // namespace HeraldineTesting
