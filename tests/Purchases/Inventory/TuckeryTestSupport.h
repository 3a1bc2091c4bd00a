#pragma once
// Shared pieces of the inventory's tests: a data folder that outlives a simulated restart, the
// store pass phrase, a small authored item database, a record of the item events and of the
// inventory's log lines, and a look at what the "tuckery" store holds.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/Storage/Cofferly.h"
#include "Foundation/Storage/Encryptor.h"
#include "Purchases/Inventory/Models/InventoryPayload.h"
#include "Purchases/Inventory/Tuckery.h"
#include "Support/RuntimeFixture.h"
#include "Support/TempFolder.h"

namespace LongshotTests::Inventory {

using QuillmereGames::TuckeryModule::Tuckery;
using QuillmereGames::TuckeryModule::Models::InventoryEntry;
using QuillmereGames::TuckeryModule::Models::InventoryPayload;

inline constexpr const char* testPhrase =
    "InventoryTestPhrase0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefgh";

/// Items of the test database: "capped" (at most 3), "open" (no maximum), "single" (at most 1).
inline nlohmann::json TestConfig(bool autoSave = true) {
    return {{"Enabled", true},
            {"AutoSave", autoSave},
            {"itemDatabase",
             {{{"id", "capped"}, {"title", "Capped"}, {"maxQuantity", 3}},
              {{"id", "open"}, {"title", "Open"}, {"maxQuantity", 0}},
              {{"$type", "Item"}, {"id", "single"}, {"title", "Single"}, {"maxQuantity", 1}}}}};
}

/// One item event as a listener heard it.
struct Heard {
    std::string event;
    std::string itemId;
    std::int32_t quantity = 0;
    friend bool operator==(const Heard&, const Heard&) = default;
};

inline void PrintTo(const Heard& heard, std::ostream* out) {
    *out << heard.event << "(" << heard.itemId << ", " << heard.quantity << ")";
}

class TuckeryFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        folder = std::make_unique<Testing::TempFolder>();
        Launch(TestConfig());
    }

    void TearDown() override {
        RuntimeFixture::TearDown();
        Engine::DataFolder::Reset();
        folder.reset();
    }

    /// Everything a launch of the game does before the inventory starts: the data folder, the pass
    /// phrase, the configuration (none: no asset) and the launch entries (the item database among
    /// them).
    void Launch(const std::optional<nlohmann::json>& config) {
        Engine::Preferences::Close();
        Engine::DataFolder::SetPath(folder->Path());
        QuillmereGames::Encryptor::SetKeyPhrase(testPhrase);
        if (config.has_value()) {
            Engine::Assets::Put("Config/TuckeryConfig", *config);
        } else {
            Engine::Assets::Remove("Config/TuckeryConfig");
        }
        if (!Engine::SceneManager::IsRegistered(0)) {
            Engine::SceneManager::Register(0, "Start", [] {});
        }
        Engine::Runtime::Boot(0);
    }

    /// Ends this run of the program (a fresh process state) and launches again on the same data.
    void Restart(const std::optional<nlohmann::json>& config) {
        Engine::Runtime::ResetForTests();
        Launch(config);
    }
    void Restart() { Restart(TestConfig()); }

    static void Start() {
        Tuckery::Instance().Initialize();
        ASSERT_TRUE(Tuckery::Instance().Ready());
    }

    /// Listens to both item events from now on.
    void Listen() {
        Tuckery::ItemAdded().Subscribe([this](const std::string& id, const std::int32_t& quantity) {
            heard.push_back({"added", id, quantity});
        });
        Tuckery::ItemRemoved().Subscribe([this](const std::string& id, const std::int32_t& quantity) {
            heard.push_back({"removed", id, quantity});
        });
    }

    /// The lines the inventory's logger wrote, in order.
    std::vector<std::string> TuckeryLines() const {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries()) {
            if (entry.tag == "Tuckery") {
                lines.push_back(entry.message);
            }
        }
        return lines;
    }

    /// The inventory as the "tuckery" store holds it now, read by a store of its own; none when
    /// nothing is stored under "inventory".
    static std::optional<std::vector<InventoryEntry>> Stored() {
        QuillmereGames::RegisterRecordClass<InventoryPayload>();
        auto store = QuillmereGames::Cofferly::PlayerPrefs("tuckery", {}, false);
        if (!store->Has("inventory")) {
            return std::nullopt;
        }
        return store->Get<InventoryPayload>("inventory").items;
    }

    std::unique_ptr<Testing::TempFolder> folder;
    Engine::LogCapture log;
    std::vector<Heard> heard;
};

} // namespace LongshotTests::Inventory
