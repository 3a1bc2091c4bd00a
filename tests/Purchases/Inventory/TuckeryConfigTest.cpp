/*
 * Checks how the inventory configuration is read from its JSON asset, and what the configuration
 * the game carries contains. The first group puts its own asset and loads it through QZUtility,
 * covering defaults, explicit values and malformed databases, which make the whole load give null.
 * The second group puts no asset and tests the existing one against the generated ids and the
 * rules for coin packs, outfits and store products. A small test between them fixes the text form
 * of an inventory entry.
 */
#include "Purchases/Inventory/TuckeryConfig.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Foundation/Modules/QZUtility.h"
#include "Meta/Shop/ShopBPItem.h"
#include "Purchases/Inventory/Generated/TuckeryItemIds.h"
#include "Purchases/Inventory/Models/InventoryEntry.h"
#include "Support/RuntimeFixture.h"

namespace LongshotTests::Inventory {
namespace {

using QuillmereGames::QZUtility;
using QuillmereGames::TuckeryModule::Item;
using QuillmereGames::TuckeryModule::TuckeryConfig;
using QuillmereGames::TuckeryModule::Generated::TuckeryItemIds;

class TuckeryConfigTest : public RuntimeFixture {
protected:
    // The asset must be in place before LoadConfig runs. A database that cannot be read shows up
    // as a null result, not as an exception.
    static std::shared_ptr<TuckeryConfig> Read(const nlohmann::json& asset) {
        Engine::Assets::Put("Config/TuckeryConfig", asset);
        return QZUtility::LoadConfig<TuckeryConfig>();
    }
};

TEST_F(TuckeryConfigTest, ANewConfigurationIsEnabledSavesAtOnceAndKnowsNoItem) {
    // An empty object names no key, so each value checked below is a default.
    const auto config = Read(nlohmann::json::object());
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->Enabled());
    EXPECT_TRUE(config->AutoSave);
    EXPECT_FALSE(config->AutoInitialize);
    EXPECT_FALSE(config->InternetRequired());
    EXPECT_EQ(config->itemDatabase.Size(), 0u);
}

TEST_F(TuckeryConfigTest, ReadsTheSwitchesAndEachItemByItsKind) {
    // Each switch is set to the opposite of its default, so a key that was not read would fail the
    // test.
    const auto config =
        Read({{"AutoInitialize", true},
              {"Enabled", false},
              {"AutoSave", false},
              {"itemDatabase",
               {{{"id", "plain"}, {"title", "Plain"}, {"maxQuantity", -2}},
                {{"$type", "ShopBPItem"}, {"id", "skin"}, {"weaponSkin", "Weapons/gold"}, {"dressSkin", nullptr}}}}});
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->AutoInitialize);
    EXPECT_FALSE(config->Enabled());
    EXPECT_FALSE(config->AutoSave);
    ASSERT_EQ(config->itemDatabase.Size(), 2u);
    const auto plain = config->itemDatabase.Find("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Kind(), "Item");
    // The negative maximum is kept as written, neither rejected nor raised to zero.
    EXPECT_EQ(plain->ToString(), "Item id: plain\nTitle: Plain\nMaxQuantity: -2");
    const auto skin = std::dynamic_pointer_cast<ShopBPItem>(config->itemDatabase.Find("skin"));
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->weaponSkin, "Weapons/gold");
    // An explicit null reads the same as a missing key.
    EXPECT_EQ(skin->dressSkin, std::nullopt);
    EXPECT_EQ(skin->MaxQuantity(), 0);
}

// One malformed database. The name becomes part of the test's name, so it must be unique in the
// table and made of letters, digits or underscores.
struct BadCase {
    const char* name;
    nlohmann::json itemDatabase;
};

class TuckeryConfigBadTest : public TuckeryConfigTest, public ::testing::WithParamInterface<BadCase> {};

// One bad record is enough to lose the whole configuration, including its switches; the good
// records beside it are not kept.
TEST_P(TuckeryConfigBadTest, AMalformedDatabaseMakesTheAssetReadAsMissing) {
    EXPECT_EQ(Read({{"itemDatabase", GetParam().itemDatabase}}), nullptr);
}

// The brace depth matters: a single list of key and value pairs becomes a JSON object, which is
// why the first case is no list, while one more level makes a list of records. The numeric cases
// sit one step outside the 32-bit range: 2147483648 is one above the highest value and -2147483649
// one below the lowest.
INSTANTIATE_TEST_SUITE_P(
    Table, TuckeryConfigBadTest,
    ::testing::Values(
        BadCase{"NotAList", {{"id", "a"}}}, BadCase{"AnIdTwice", {{{"id", "a"}}, {{"id", "a"}, {"maxQuantity", 2}}}},
        BadCase{"NoId", {{{"title", "nameless"}}}}, BadCase{"AnUnknownKind", {{{"$type", "Spaceship"}, {"id", "a"}}}},
        BadCase{"AMaximumBeyond32Bits", {{{"id", "a"}, {"maxQuantity", 2147483648LL}}}},
        BadCase{"AFractionalMaximum", {{{"id", "a"}, {"maxQuantity", 1.5}}}}, BadCase{"ARecordThatIsNoObject", {"a"}},
        BadCase{"ACoinCountBeyond32Bits", {{{"$type", "ShopBPItem"}, {"id", "a"}, {"coinCount", -2147483649LL}}}}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(InventoryEntryTest, PrintsItsIdAndQuantity) {
    // A negative quantity is a valid entry, since adding a negative amount can take an item below
    // zero.
    const QuillmereGames::TuckeryModule::Models::InventoryEntry entry{"coinpack2", -3};
    EXPECT_EQ(entry.ToString(), "item: coinpack2; quantity: -3");
}

class ShippedItemDatabaseTest : public RuntimeFixture {};

TEST_F(ShippedItemDatabaseTest, HoldsExactlyTheGeneratedIdsInTheirOrder) {
    const auto config = QZUtility::LoadConfig<TuckeryConfig>();
    ASSERT_NE(config, nullptr);
    std::vector<std::string> ids;
    for (const auto& [key, item] : config->itemDatabase.Entries()) {
        // The key of each entry must match its item's own id, as lookups go by the key.
        EXPECT_EQ(key, item->Id());
        ids.push_back(key);
    }
    // Comparing vectors also checks the order, so reordering the database without regenerating the
    // ids fails here.
    EXPECT_EQ(ids, std::vector<std::string>(TuckeryItemIds::All.begin(), TuckeryItemIds::All.end()));
}

TEST_F(ShippedItemDatabaseTest, CoinPacksPayCoinsOutfitsGrantOnePieceAndStoreProductsAreOwnershipItems) {
    const auto config = QZUtility::LoadConfig<TuckeryConfig>();
    ASSERT_NE(config, nullptr);
    for (const auto& [id, item] : config->itemDatabase.Entries()) {
        // Names the item in each failure message, since one loop checks the whole database.
        SCOPED_TRACE(id);
        EXPECT_FALSE(item->Title().empty());
        // Handled first because this item is a plain Item and would fail the shop item cast
        // further down.
        if (id == TuckeryItemIds::Noads) {
            EXPECT_EQ(item->Kind(), "Item");
            EXPECT_EQ(item->MaxQuantity(), 1);
            continue;
        }
        // The other store products' ownership items: a coin pack's counts its purchases, the rest
        // are owned once.
        if (id.starts_with("com.fernhollow.longshot.")) {
            EXPECT_EQ(item->Kind(), "Item");
            // The coin pack products have a maximum of 0, so they can be bought repeatedly; the
            // others stop at 1.
            EXPECT_EQ(item->MaxQuantity(), id.starts_with("com.fernhollow.longshot.coinpack") ? 0 : 1);
            continue;
        }
        const auto shopItem = std::dynamic_pointer_cast<ShopBPItem>(item);
        // A failed assertion leaves the whole test, not just this item, and so keeps the lines
        // below from using a null pointer.
        ASSERT_NE(shopItem, nullptr);
        // A pack pays coins, has no upper limit and carries no skin; what is not a pack must be an
        // outfit with a maximum of 1 and a dress skin.
        if (id.starts_with("coinpack")) {
            EXPECT_GT(shopItem->coinCount, 0);
            EXPECT_LE(shopItem->MaxQuantity(), 0);
            EXPECT_FALSE(shopItem->dressSkin.has_value() || shopItem->weaponSkin.has_value());
        } else {
            EXPECT_LE(shopItem->coinCount, 0);
            EXPECT_EQ(shopItem->MaxQuantity(), 1);
            ASSERT_TRUE(shopItem->dressSkin.has_value());
            EXPECT_TRUE(shopItem->dressSkin->starts_with("Dresses/Hat/") ||
                        shopItem->dressSkin->starts_with("Dresses/Top/") ||
                        shopItem->dressSkin->starts_with("Dresses/Bottom/"));
        }
    }
}

TEST_F(ShippedItemDatabaseTest, TheGameStartsTheInventoryFromItsChainAndSavesEveryChange) {
    const auto config = QZUtility::LoadConfig<TuckeryConfig>();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->Enabled());
    // With this switch off the launch does not start the module, so the game has to initialize it
    // itself.
    EXPECT_FALSE(config->AutoInitialize);
    EXPECT_TRUE(config->AutoSave);
}

} // namespace
} // namespace LongshotTests::Inventory
