/*
 * Checks how the item database is filled from the configuration asset and how items are read back
 * by order, predicate, kind and id. The fixture puts an asset in place and then calls Load, and
 * the database tests query that shared static state through GetItems, Filter and Find. Two tests
 * load again, once with the asset removed and once through the launch. The last two tests need no
 * database and build items directly through ItemKinds and Item.
 */
#include "Purchases/Inventory/ItemDatabase.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Meta/Shop/ShopBPItem.h"
#include "Purchases/Inventory/ItemKinds.h"
#include "Support/RuntimeFixture.h"

namespace LongshotTests::Inventory {
namespace {

using QuillmereGames::TuckeryModule::Item;
using QuillmereGames::TuckeryModule::ItemDatabase;
using QuillmereGames::TuckeryModule::ItemKindMismatch;
using QuillmereGames::TuckeryModule::ItemKinds;

class ItemDatabaseTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The four records differ in kind, maximum and coins, so each filter below has something
        // to keep and something to reject. A record without "$type" becomes a plain Item.
        Engine::Assets::Put(
            "Config/TuckeryConfig",
            {{"itemDatabase",
              {{{"$type", "ShopBPItem"}, {"id", "pack"}, {"coinCount", 500}},
               {{"id", "noads"}, {"maxQuantity", 1}},
               {{"$type", "ShopBPItem"}, {"id", "hat"}, {"maxQuantity", 1}, {"dressSkin", "Dresses/Hat/a"}},
               {{"id", "badge"}}}}});
        // Putting the asset does not fill the database by itself; the items appear once Load has
        // read it.
        ItemDatabase::Load();
    }

    template <class T>
    static std::vector<std::string> Ids(const std::vector<std::shared_ptr<T>>& items) {
        std::vector<std::string> ids;
        for (const auto& item : items) {
            ids.push_back(item->Id());
        }
        return ids;
    }
};

TEST_F(ItemDatabaseTest, ItemsComeInTheDatabasesOrder) {
    EXPECT_EQ(Ids(ItemDatabase::GetItems()), (std::vector<std::string>{"pack", "noads", "hat", "badge"}));
    EXPECT_EQ(Ids(ItemDatabase::Filter()), Ids(ItemDatabase::GetItems()));
    ASSERT_NE(ItemDatabase::Config(), nullptr);
    // Compares pointers: the list shares its item objects with the configuration instead of
    // copying them.
    EXPECT_EQ(ItemDatabase::GetItems()[0], ItemDatabase::Config()->itemDatabase.Find("pack"));
}

TEST_F(ItemDatabaseTest, FilterKeepsTheItemsThePredicateAccepts) {
    const auto single = ItemDatabase::Filter([](const Item& item) { return item.MaxQuantity() == 1; });
    EXPECT_EQ(Ids(single), (std::vector<std::string>{"noads", "hat"}));
}

TEST_F(ItemDatabaseTest, FilterByKindKeepsThatKindOnly) {
    EXPECT_EQ(Ids(ItemDatabase::Filter<ShopBPItem>()), (std::vector<std::string>{"pack", "hat"}));
    // The hat has the right kind but names no coins, so its count is -1 and the predicate turns it
    // away; the pack's 500 passes.
    const auto paying = ItemDatabase::Filter<ShopBPItem>([](const ShopBPItem& item) { return item.coinCount > 0; });
    EXPECT_EQ(Ids(paying), (std::vector<std::string>{"pack"}));
}

TEST_F(ItemDatabaseTest, FindGivesTheItemAsTheKindAskedFor) {
    const auto hat = ItemDatabase::Find<ShopBPItem>("hat");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->dressSkin, "Dresses/Hat/a");
    EXPECT_EQ(hat->weaponSkin, std::nullopt);
    EXPECT_EQ(hat->coinCount, -1);
    // Asking for the base kind gives the very same object, and an unknown id gives null.
    EXPECT_EQ(ItemDatabase::Find<Item>("hat"), hat);
    EXPECT_EQ(ItemDatabase::Find<Item>("ghost"), nullptr);
}

TEST_F(ItemDatabaseTest, AskingForAKindTheItemDoesNotHaveIsACallerError) {
    // A known id of the wrong kind throws, unlike an unknown id, so callers can tell the two
    // apart.
    EXPECT_THROW(ItemDatabase::Find<ShopBPItem>("noads"), ItemKindMismatch);
}

TEST_F(ItemDatabaseTest, WithoutAConfigurationThereAreNoItems) {
    Engine::Assets::Remove("Config/TuckeryConfig");
    // Loading again without the asset drops the four items from SetUp instead of keeping them.
    ItemDatabase::Load();
    EXPECT_EQ(ItemDatabase::Config(), nullptr);
    EXPECT_TRUE(ItemDatabase::GetItems().empty());
    EXPECT_EQ(ItemDatabase::Find<Item>("pack"), nullptr);
}

TEST_F(ItemDatabaseTest, TheLaunchFillsTheDatabaseBeforeTheFirstScene) {
    // The reset empties what SetUp loaded, so the item found at the end can only come from the
    // launch phase.
    Engine::Runtime::ResetForTests();
    Engine::Assets::Put("Config/TuckeryConfig", {{"itemDatabase", {{{"id", "only"}}}}});
    EXPECT_TRUE(ItemDatabase::GetItems().empty());
    Engine::Launch::Run(Engine::LaunchPhase::BeforeSceneLoad);
    EXPECT_EQ(Ids(ItemDatabase::GetItems()), (std::vector<std::string>{"only"}));
}

TEST(ItemKindsTest, ARecordBecomesTheKindItNames) {
    EXPECT_EQ(ItemKinds::Names(), (std::vector<std::string_view>{"Item", "ShopBPItem"}));
    EXPECT_EQ(ItemKinds::Read({{"id", "a"}})->Kind(), "Item");
    EXPECT_EQ(ItemKinds::Read({{"$type", "Item"}, {"id", "a"}})->Kind(), "Item");
    const auto shop = ItemKinds::Read({{"$type", "ShopBPItem"}, {"id", "b"}, {"coinCount", 20}});
    ASSERT_NE(std::dynamic_pointer_cast<ShopBPItem>(shop), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<ShopBPItem>(shop)->coinCount, 20);
    // Kind names are case-sensitive: "item" is not "Item".
    EXPECT_THROW(ItemKinds::Read({{"$type", "item"}, {"id", "c"}}), nlohmann::json::exception);
}

TEST(ItemTest, PrintsItsThreeValues) {
    const auto item = Item::Create("helmet", "Ranger Helmet", 1);
    EXPECT_EQ(item->ToString(), "Item id: helmet\nTitle: Ranger Helmet\nMaxQuantity: 1");
    EXPECT_EQ(item->Kind(), "Item");
}

} // namespace
} // namespace LongshotTests::Inventory
