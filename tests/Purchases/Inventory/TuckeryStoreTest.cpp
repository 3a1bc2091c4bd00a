/*
 * Checks how the inventory is kept between runs: when changes reach the store, how they are loaded
 * again, and what happens when stored data is outdated, unreadable or of another type. Tests
 * change items through Tuckery, then compare the entries in memory with those in the store, often
 * across a Restart that stands for a new run. With auto save each change is written immediately;
 * without it, writing waits for the global save signal. Data stores of the tests' own show that
 * the storage behind the module can be replaced or can fail.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Application.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Runtime/GlobalEventsManager.h"
#include "Foundation/Storage/Cofferly.h"
#include "Purchases/Inventory/DefaultDataStore.h"
#include "Purchases/Inventory/ITuckeryDataStore.h"
#include "Purchases/Inventory/Tuckery.h"
#include "TuckeryTestSupport.h"

namespace LongshotTests::Inventory {
namespace {

using QuillmereGames::Cofferly;
using QuillmereGames::CofferlyErrorHandler;
using QuillmereGames::InitializationResult;
using QuillmereGames::TuckeryModule::ITuckeryDataStore;

using Entries = std::vector<InventoryEntry>;

class TuckeryStoreTest : public TuckeryFixture {
protected:
    // Gives the entries in memory as plain ids and quantities, so they can be compared directly
    // with what Stored reads from the store.
    static Entries Owned() {
        Entries owned;
        for (const auto& entry : Tuckery::GetEntries()) {
            owned.push_back({entry.item->Id(), entry.quantity});
        }
        return owned;
    }

    /// Writes an inventory into the "tuckery" store as an earlier run would have left it.
    static void PutStored(const Entries& entries) {
        // The payload's record class is registered before a value of it goes into the store.
        QuillmereGames::RegisterRecordClass<InventoryPayload>();
        auto store = Cofferly::PlayerPrefs("tuckery", {}, false);
        store->Set("inventory", InventoryPayload{entries});
        // A failed assertion leaves this helper alone; the calling test would still go on.
        ASSERT_TRUE(store->Save());
    }
};

TEST_F(TuckeryStoreTest, QuantitiesAndTheirOrderSurviveARestart) {
    Start();
    Tuckery::AddItem("open", 12);
    Tuckery::AddItem("capped", 2);
    // Brings the entry down to zero, to show that such an entry keeps its place across a restart.
    Tuckery::RemoveItem("capped", 2);
    Tuckery::AddItem("single", 1);

    Restart();
    // Clears the first run's lines, so the load messages below come from the second start.
    log.Clear();
    Start();
    EXPECT_EQ(Owned(), (Entries{{"open", 12}, {"capped", 0}, {"single", 1}}));
    EXPECT_TRUE(Tuckery::HasItem("single"));
    EXPECT_FALSE(Tuckery::HasItem("capped"));
    const auto lines = TuckeryLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), FormattedLine("Load inventory entry: open - 12")), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), FormattedLine("Load inventory entry: capped - 0")), lines.end());
}

TEST_F(TuckeryStoreTest, WithAutoSaveEveryChangeIsStoredBeforeTheCallReturns) {
    Start();
    Tuckery::AddItem("open", 3);
    EXPECT_EQ(Stored(), (Entries{{"open", 3}}));
    Tuckery::RemoveItem("open", 1);
    EXPECT_EQ(Stored(), (Entries{{"open", 2}}));
    Tuckery::SetOwnedQuantity("capped", 1);
    EXPECT_EQ(Stored(), (Entries{{"open", 2}, {"capped", 1}}));
}

TEST_F(TuckeryStoreTest, WithoutAutoSaveChangesReachTheStoreOnlyOnTheGlobalSaveSignal) {
    Restart(TestConfig(false));
    Start();
    Tuckery::AddItem("open", 3);
    Tuckery::AddItem("single", 1);
    // Nothing has ever been saved, so there is no inventory at all, not even an empty one.
    EXPECT_EQ(Stored(), std::nullopt);

    // The application going to the background raises the save signal.
    Engine::Application::NotifyPause(true);
    EXPECT_EQ(Stored(), (Entries{{"open", 3}, {"single", 1}}));

    Tuckery::RemoveItem("open", 3);
    // Memory is already at 0 here; the store keeps the 3 until the signal comes.
    EXPECT_EQ(Stored(), (Entries{{"open", 3}, {"single", 1}}));
    QuillmereGames::GlobalEventsManager::Save().Raise();
    EXPECT_EQ(Stored(), (Entries{{"open", 0}, {"single", 1}}));
}

TEST_F(TuckeryStoreTest, WithoutAutoSaveAChangeNotFollowedByTheSignalIsGoneAfterARestart) {
    Restart(TestConfig(false));
    Start();
    Tuckery::AddItem("open", 3);
    QuillmereGames::GlobalEventsManager::Save().Raise();
    // Takes memory to 7, but no signal follows, so the next run finds the 3 saved before.
    Tuckery::AddItem("open", 4);

    Restart(TestConfig(false));
    Start();
    EXPECT_EQ(Owned(), (Entries{{"open", 3}}));
}

TEST_F(TuckeryStoreTest, WithAutoSaveTheModuleDoesNotListenToTheSaveSignal) {
    // Counted beforehand because others may listen to the signal too; what matters is that the
    // start adds none.
    const auto before = QuillmereGames::GlobalEventsManager::Save().SubscriberCount();
    Start();
    EXPECT_EQ(QuillmereGames::GlobalEventsManager::Save().SubscriberCount(), before);
}

TEST_F(TuckeryStoreTest, StoredEntriesOfItemsNoLongerInTheDatabaseAreDroppedByTheNextSave) {
    // Holds an id the database does not know and one id twice. The first of the two open entries
    // counts, so 2 wins over 9.
    PutStored({{"retired", 4}, {"open", 2}, {"open", 9}, {"single", 1}});
    Start();
    EXPECT_EQ(Owned(), (Entries{{"open", 2}, {"single", 1}}));
    const auto lines = TuckeryLines();
    // Counts instead of searching, to prove that an accepted entry is logged once and a dropped
    // one not at all.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), FormattedLine("Load inventory entry: open - 2")), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), FormattedLine("Load inventory entry: single - 1")), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), FormattedLine("Load inventory entry: retired - 4")), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), FormattedLine("Load inventory entry: open - 9")), 0);

    // Loading writes nothing; the next save does.
    EXPECT_EQ(Stored(), (Entries{{"retired", 4}, {"open", 2}, {"open", 9}, {"single", 1}}));
    Tuckery::Save();
    EXPECT_EQ(Stored(), (Entries{{"open", 2}, {"single", 1}}));
}

TEST_F(TuckeryStoreTest, StoredQuantitiesAreNotCutToTheMaximum) {
    PutStored({{"capped", 7}});
    Start();
    // The maximum of 3 limits additions, not loading. A stock of 7 is kept and counts as full, so
    // the capacity check cannot be a plain equality with the maximum.
    EXPECT_EQ(Tuckery::GetOwnedQuantity("capped"), 7);
    EXPECT_TRUE(Tuckery::IsMaxCapacity("capped"));
}

TEST_F(TuckeryStoreTest, AnUnreadableStoreStartsEmptyIsReportedAndIsKeptAside) {
    const std::string unreadable = "bm90IGFuIGludmVudG9yeQ==";
    // Written straight into the preferences under the store's own key, bypassing Cofferly, so that
    // opening the store fails.
    ASSERT_TRUE(Engine::Preferences::SetString("tuckery", unreadable));
    ASSERT_TRUE(Engine::Preferences::Save());

    Start();
    EXPECT_EQ(Tuckery::Inventory().Size(), 0u);
    const auto lines = TuckeryLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), Line("Error loading tuckery cofferly: CorruptedFile")),
              lines.end());
    // The content is copied under a second key before a save can overwrite it.
    EXPECT_EQ(Engine::Preferences::GetString("tuckery_corrupt"), unreadable);

    // The next save replaces the unreadable form; the aside copy stays.
    Tuckery::AddItem("open", 1);
    EXPECT_EQ(Stored(), (Entries{{"open", 1}}));
    EXPECT_EQ(Engine::Preferences::GetString("tuckery_corrupt"), unreadable);
}

/// A data store of the test's own: a file-backed store under its own name.
class FileDataStore final : public ITuckeryDataStore {
public:
    std::shared_ptr<Cofferly> GetCofferly(CofferlyErrorHandler error) override {
        // Counts the requests, so the test can show that one start opens the store once.
        ++opened;
        return Cofferly::PersistentPath("inventory-test", std::move(error), true);
    }
    int opened = 0;
};

TEST_F(TuckeryStoreTest, AnotherDataStoreReplacesTheDefaultOne) {
    auto files = std::make_shared<FileDataStore>();
    Tuckery::Instance().Initialize(files);
    ASSERT_TRUE(Tuckery::Instance().Ready());
    EXPECT_EQ(files->opened, 1);
    EXPECT_EQ(&Tuckery::DataStore(), files.get());
    Tuckery::AddItem("open", 5);
    // The preference store stays empty because the change went to the file.
    EXPECT_EQ(Stored(), std::nullopt);

    Restart();
    // A fresh data store object finds the 5 again, so the value came from the file and not from
    // the earlier object.
    Tuckery::Instance().Initialize(std::make_shared<FileDataStore>());
    EXPECT_EQ(Tuckery::GetOwnedQuantity("open"), 5);
}

TEST_F(TuckeryStoreTest, TheDefaultDataStoreIsThePreferenceStoreTuckery) {
    // The default is in place even before the module starts.
    EXPECT_EQ(&Tuckery::DataStore(), &QuillmereGames::TuckeryModule::DefaultDataStore::Instance());
    Start();
    EXPECT_EQ(Tuckery::Store()->Id(), "tuckery");
    EXPECT_TRUE(Tuckery::Store()->autoSave);

    Restart(TestConfig(false));
    Start();
    // The store's own autoSave follows the configuration's AutoSave switch.
    EXPECT_FALSE(Tuckery::Store()->autoSave);
}

// A data store that has no store to offer.
class NoStore final : public ITuckeryDataStore {
public:
    std::shared_ptr<Cofferly> GetCofferly(CofferlyErrorHandler) override { return nullptr; }
};

TEST_F(TuckeryStoreTest, ADataStoreWithoutAStoreFailsTheStart) {
    Tuckery::Instance().Initialize(std::make_shared<NoStore>());
    EXPECT_EQ(Tuckery::Instance().State().Value(), InitializationResult::FailedToInitialize);
    // After a failed start a change is ignored, just as it is before any start.
    Tuckery::AddItem("open", 1);
    EXPECT_EQ(Tuckery::GetOwnedQuantity("open"), 0);
}

TEST_F(TuckeryStoreTest, AnInventoryStoredAsAnotherTypeFailsTheStartAndIsLeftAsItWas) {
    {
        auto store = Cofferly::PlayerPrefs("tuckery", {}, false);
        // Puts a text where the module expects its own payload. The store itself is readable, so
        // this differs from a corrupt one.
        store->Set("inventory", "a text");
        ASSERT_TRUE(store->Save());
    }
    const std::string before = Engine::Preferences::GetString("tuckery");
    Tuckery::Instance().Initialize();
    EXPECT_EQ(Tuckery::Instance().State().Value(), InitializationResult::FailedToInitialize);
    // Neither an explicit save nor the signal may replace data that the module could not read as
    // its own.
    Tuckery::Save();
    QuillmereGames::GlobalEventsManager::Save().Raise();
    EXPECT_EQ(Engine::Preferences::GetString("tuckery"), before);
}

} // namespace
} // namespace LongshotTests::Inventory
