/*
 * Pins how purchase data is numbered, stored and read: enumeration values, metadata texts,
 * per-store ids, the stored subscription list, the list of granted transaction ids and the
 * authored store configuration. The subscription tests change the list through its container,
 * compare the raw preference text, and restart so that the next read comes from storage. The
 * configuration tests put JSON assets in place before the configuration is first asked for,
 * because products take their items from the inventory's database. The last two tests read the
 * game's own catalogue instead of a test one, so an edit to that asset can fail them.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/Modules/Format.h"
#include "Foundation/Modules/QZUtility.h"
#include "Meta/Shop/ShopBPItem.h"
#include "Purchases/GrantedTransactions.h"
#include "Purchases/Metadata.h"
#include "Purchases/SubscriptionsContainer.h"
#include "Purchases/TradwellConfig.h"
#include "PurchasesTestSupport.h"

namespace LongshotTests::Purchases {
namespace {

using QuillmereGames::QZUtility;
using QuillmereGames::Utilities::EnumName;
using namespace QuillmereGames::TradwellModule;

// Authored configurations refer to these enumerations by number, as "type", "initMode" and the
// keys of "storeSpecificIds" do, so a renumbered value would change the meaning of existing
// assets.
TEST(PurchaseEnumerationsTest, KeepTheirNumbersAndNames) {
    const std::vector<std::pair<std::int32_t, std::string>> types{
        {static_cast<std::int32_t>(ProductType::Consumable), EnumName(ProductType::Consumable)},
        {static_cast<std::int32_t>(ProductType::NonConsumable), EnumName(ProductType::NonConsumable)},
        {static_cast<std::int32_t>(ProductType::Subscription), EnumName(ProductType::Subscription)}};
    EXPECT_EQ(types, (std::vector<std::pair<std::int32_t, std::string>>{
                         {0, "Consumable"}, {1, "NonConsumable"}, {2, "Subscription"}}));
    std::vector<std::string> stores;
    // Casting the numbers in order makes a name's position in the list its number: "Mock" at index
    // 6 is store 6. An enumerator inserted in the middle shifts the names after it and fails the
    // comparison; one appended after 6 needs a higher bound here.
    for (std::int32_t number = 0; number <= 6; ++number) {
        stores.push_back(EnumName(static_cast<IapStore>(number)));
    }
    EXPECT_EQ(stores, (std::vector<std::string>{"GooglePlay", "AppleAppStore", "MacAppStore", "AmazonAppStore", "UDP",
                                                "WinRT", "Mock"}));
    std::vector<std::string> reasons;
    for (std::int32_t number = 0; number <= 7; ++number) {
        reasons.push_back(EnumName(static_cast<PurchaseFailReason>(number)));
    }
    EXPECT_EQ(reasons, (std::vector<std::string>{"PurchasingUnavailable", "ExistingPurchasePending",
                                                 "ProductUnavailable", "SignatureInvalid", "UserCancelled",
                                                 "PaymentDeclined", "DuplicateTransaction", "Unknown"}));
    std::vector<std::string> modes;
    // 3 is the last mode, which is why the malformed configurations further down use "initMode" 4
    // as their out-of-range example.
    for (std::int32_t number = 0; number <= 3; ++number) {
        modes.push_back(EnumName(static_cast<SimulationMode>(number)));
    }
    EXPECT_EQ(modes, (std::vector<std::string>{"Ok", "Fail", "OkDelayed", "FailDelayed"}));
}

TEST(MetadataTest, ShowsThePriceWithTheCurrencyCodeAndChecksTitles) {
    // The text is built from the price and the currency code, not cut out of the ready-made
    // "$0.99".
    const Metadata metadata("Coins", "A pouch", 0.99f, "USD", "$0.99");
    EXPECT_EQ(metadata.LocalizedPriceStringWithNoCurrencySymbol(), "0.99 USD");
    // Trailing zeros are dropped: 20.0 gives "20 EUR", not "20.00 EUR". The empty display text
    // does not matter here.
    EXPECT_EQ(Metadata("", "", 20.0f, "EUR", "").LocalizedPriceStringWithNoCurrencySymbol(), "20 EUR");
    // A title needs three characters and something besides blanks. A leading blank counts towards
    // the three, so " ab" passes while "   " does not. The last title is two characters of two
    // UTF-8 bytes each; its refusal shows that characters are counted, since four bytes would have
    // been enough.
    for (const auto& [title, valid] : std::vector<std::pair<std::string, bool>>{
             {"", false}, {"   ", false}, {"ab", false}, {"abc", true}, {" ab", true}, {"\xC3\xA9\xC3\xA9", false}}) {
        EXPECT_EQ(Metadata::ValidateTitle(title), valid) << "\"" << title << "\"";
    }
}

// One row of the store id table: the overrides and the fallback switch go in, the id for one store
// comes out.
struct StoreIdCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold just
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    /// Per-store ids of the product.
    std::map<IapStore, std::string> overrides;
    // Written to the configuration asset as "UseProductIdForNonOverriddenStores".
    bool useProductId;
    IapStore store;
    // An empty text stands for "no id for this store".
    const char* expected;
};

// The parameter comes in through WithParamInterface because RuntimeFixture is already a GoogleTest
// fixture; TestWithParam would add a second test base.
class StoreSpecificIdTest : public RuntimeFixture, public ::testing::WithParamInterface<StoreIdCase> {};

TEST_P(StoreSpecificIdTest, GivesThePerStoreIdElseTheProductIdWhenAllowedElseNothing) {
    const StoreIdCase& c = GetParam();
    // The product carries no switch of its own and belongs to no catalogue here, so the asset must
    // be in place before the id is asked for.
    Engine::Assets::Put("Config/TradwellConfig", {{"UseProductIdForNonOverriddenStores", c.useProductId}});
    IapProduct product;
    product.id = "com.fernhollow.longshot.noads";
    product.storeSpecificIds = c.overrides;

    EXPECT_EQ(product.GetStoreSpecificId(c.store), c.expected);
}

// An override counts by being present, not by having text. In the last row Google Play is mapped
// to an empty id and the fallback is on, yet the result is empty rather than the product id.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreSpecificIdTest,
    ::testing::Values(
        StoreIdCase{"Overridden", {{IapStore::GooglePlay, "gp.noads"}}, false, IapStore::GooglePlay, "gp.noads"},
        StoreIdCase{"OverriddenWithTheFallbackOn",
                    {{IapStore::GooglePlay, "gp.noads"}},
                    true,
                    IapStore::GooglePlay,
                    "gp.noads"},
        StoreIdCase{"NotOverriddenWithTheFallbackOn",
                    {{IapStore::GooglePlay, "gp.noads"}},
                    true,
                    IapStore::AppleAppStore,
                    "com.fernhollow.longshot.noads"},
        StoreIdCase{"NotOverriddenWithTheFallbackOff", {}, false, IapStore::GooglePlay, ""},
        StoreIdCase{"OverriddenWithNothing", {{IapStore::GooglePlay, ""}}, true, IapStore::GooglePlay, ""}),
    [](const ::testing::TestParamInfo<StoreIdCase>& info) { return std::string(info.param.name); });

class SubscriptionsContainerTest : public PurchasesFixture {
protected:
    // Goes round the container to the raw text, so a fault shared by its writing and reading
    // cannot hide a changed format.
    static std::string StoredText() { return Engine::Preferences::GetString(SubscriptionsContainer::Key); }
};

// The exact comparison fixes the field name and the lack of whitespace. The read after the restart
// then shows that the same text is understood by a later run, not just remembered by this one.
TEST_F(SubscriptionsContainerTest, OneAddWritesTheListAsCompactJson) {
    EXPECT_TRUE(SubscriptionsContainer::AddSubscription("com.fernhollow.longshot.subs.weekly"));

    EXPECT_EQ(StoredText(), R"({"activeSubscriptions":["com.fernhollow.longshot.subs.weekly"]})");
    Restart();
    EXPECT_EQ(SubscriptionsContainer::ActiveSubscriptions(),
              std::vector<std::string>{"com.fernhollow.longshot.subs.weekly"});
}

// The return value tells whether the list changed: false for the second add, with a single "a" in
// storage.
TEST_F(SubscriptionsContainerTest, AddingTwiceStoresTheIdOnce) {
    EXPECT_TRUE(SubscriptionsContainer::AddSubscription("a"));
    EXPECT_FALSE(SubscriptionsContainer::AddSubscription("a"));

    EXPECT_EQ(StoredText(), R"({"activeSubscriptions":["a"]})");
}

TEST_F(SubscriptionsContainerTest, RemovingAnIdThatIsNotThereRewritesTheKeyAnyway) {
    // With the key absent at the start, the empty list found below must have been written by the
    // removal itself.
    ASSERT_FALSE(Engine::Preferences::HasKey(SubscriptionsContainer::Key));

    // False says that no id was taken out; it does not mean that nothing was written.
    EXPECT_FALSE(SubscriptionsContainer::RemoveSubscription("a"));

    EXPECT_EQ(StoredText(), R"({"activeSubscriptions":[]})");
    SubscriptionsContainer::AddSubscription("a");
    SubscriptionsContainer::AddSubscription("b");
    EXPECT_TRUE(SubscriptionsContainer::RemoveSubscription("a"));
    EXPECT_EQ(StoredText(), R"({"activeSubscriptions":["b"]})");
}

TEST_F(SubscriptionsContainerTest, ListsTheNewestFirstAndNothingWithoutTheKey) {
    EXPECT_TRUE(SubscriptionsContainer::ActiveSubscriptions().empty());
    for (const char* id : {"a", "b", "c"}) {
        SubscriptionsContainer::AddSubscription(id);
    }

    EXPECT_EQ(SubscriptionsContainer::ActiveSubscriptions(), (std::vector<std::string>{"c", "b", "a"}));
}

// Follows two damaged values through several runs. Reading one gives an empty list, copies the
// text to a key of its own and logs that key's name; the next change then overwrites the main key.
TEST_F(SubscriptionsContainerTest, AnUnreadableValueIsKeptAsideOnceReadAsEmptyAndReplacedByTheNextChange) {
    // Both texts are valid JSON of the wrong shape: a list of numbers here, a text in place of the
    // list below.
    const std::string first = R"({"activeSubscriptions":[1,2]})";
    const std::string second = R"({"activeSubscriptions":"x"})";
    // The first copy goes under the plain name, the second under the same name with ".2" added.
    const std::string secondName = std::string(SubscriptionsContainer::CorruptKey) + ".2";
    Engine::Preferences::SetString(SubscriptionsContainer::Key, first);
    // Saved and then restarted, so that the container meets the text as the leftover of an earlier
    // run.
    Engine::Preferences::Save();
    Restart();

    EXPECT_TRUE(SubscriptionsContainer::ActiveSubscriptions().empty());
    // The second read is deliberate: the count of one below fails if each read logs the value
    // again.
    EXPECT_TRUE(SubscriptionsContainer::ActiveSubscriptions().empty());
    EXPECT_EQ(log.Count(Line(fmt::format(fmt::runtime(SubscriptionsContainer::UnreadableLine),
                                         SubscriptionsContainer::CorruptKey))),
              1u);
    // The add starts from the empty list, so "a" is the sole id after the restart and nothing of
    // the damaged text is carried over.
    EXPECT_TRUE(SubscriptionsContainer::AddSubscription("a"));
    Restart();

    EXPECT_EQ(Engine::Preferences::GetString(SubscriptionsContainer::CorruptKey), first);
    EXPECT_EQ(SubscriptionsContainer::ActiveSubscriptions(), std::vector<std::string>{"a"});

    // A second unreadable form takes the next name; the first copy stays.
    Engine::Preferences::SetString(SubscriptionsContainer::Key, second);
    Engine::Preferences::Save();
    Restart();
    EXPECT_TRUE(SubscriptionsContainer::ActiveSubscriptions().empty());
    EXPECT_EQ(log.Count(Line(fmt::format(fmt::runtime(SubscriptionsContainer::UnreadableLine), secondName))), 1u);
    Engine::Preferences::Close(); // killed before any rewrite
    // No add or remove followed the last read, so both copies must have been stored by the reads
    // themselves. A copy postponed until the next change would be missing here.
    EXPECT_EQ(Engine::Preferences::GetString(SubscriptionsContainer::CorruptKey), first);
    EXPECT_EQ(Engine::Preferences::GetString(secondName), second);
}

TEST(SubscriptionsPayloadTest, ReadsOnlyAnObjectWhoseListHoldsTexts) {
    // No ids means that the text is refused, which differs from an empty list that was read
    // successfully.
    struct Case {
        std::string text;
        std::optional<std::vector<std::string>> ids;
    };
    // A missing or null list reads as empty, while a list of the wrong type, an array at the top,
    // broken JSON and a text one character over the length limit are refused.
    for (const Case& c :
         std::vector<Case>{{"{}", std::vector<std::string>{}},
                           {R"({"activeSubscriptions":null})", std::vector<std::string>{}},
                           {R"({"activeSubscriptions":["a","b"]})", std::vector<std::string>{"a", "b"}},
                           {R"({"activeSubscriptions":"a"})", std::nullopt},
                           {R"(["a"])", std::nullopt},
                           {"", std::nullopt},
                           {"{", std::nullopt},
                           {std::string(SubscriptionsContainer::MaxStoredLength + 1, ' '), std::nullopt}}) {
        const auto read = SubscriptionsContainer::Parse(c.text);
        // Stops the test on a mismatch, as the comparison below dereferences both sides. The
        // message is cut to 40 characters to keep the overlong text out of the output.
        ASSERT_EQ(read.has_value(), c.ids.has_value()) << c.text.substr(0, 40);
        if (read) {
            EXPECT_EQ(read->activeSubscriptions, *c.ids);
        }
    }
}

TEST(GrantedTransactionsRecordTest, ReadsOnlyAnArrayOfShortIdsAndKeepsTheLast256) {
    EXPECT_EQ(GrantedTransactions::Parse(R"(["a","b"])"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(GrantedTransactions::Parse("[]"), std::vector<std::string>{});
    // One bad element refuses the whole record: ["a",1] gives nothing rather than just "a". The
    // last text holds an id one character over the limit.
    for (const std::string& bad :
         std::vector<std::string>{R"({"a":1})", R"(["a",1])", "[", "", "\"a\"",
                                  "[\"" + std::string(GrantedTransactions::MaxIdLength + 1, 'x') + "\"]"}) {
        EXPECT_FALSE(GrantedTransactions::Parse(bad).has_value()) << bad.substr(0, 40);
    }
    // 300 ids, "0" to "299", go through a write and a read. With room for 256 the oldest 44, "0"
    // to "43", are dropped, so the list now begins with "44".
    std::vector<std::string> many;
    for (int i = 0; i < 300; ++i) {
        many.push_back(std::to_string(i));
    }
    const auto kept = GrantedTransactions::Parse(GrantedTransactions::Write(many));
    ASSERT_TRUE(kept.has_value());
    ASSERT_EQ(kept->size(), GrantedTransactions::Capacity);
    EXPECT_EQ(kept->front(), "44");
}

TEST(TradwellConfigTest, ANewConfigurationSendsPurchasesToAdmostAndFirebaseButNotToAdjust) {
    const TradwellConfig config;
    EXPECT_TRUE(config.Enabled());
    EXPECT_TRUE(config.InternetRequired());
    EXPECT_FALSE(config.AutoInitialize);
    EXPECT_TRUE(config.SendIapAnalyticsToAdmost);
    EXPECT_TRUE(config.SendIapAnalyticsToFirebase);
    EXPECT_FALSE(config.SendIapAnalyticsToAdjust);
    EXPECT_FALSE(config.UseProductIdForNonOverriddenStores);
    EXPECT_FALSE(config.SendDeferredEvents);
    EXPECT_TRUE(config.Products().empty());
    // Without a simulation block there is no object at all, so callers must test the pointer. The
    // defaults of such a block are checked on a separately made one.
    EXPECT_EQ(config.SimulationConfig(), nullptr);
    const SimulationConfig simulation;
    EXPECT_FALSE(simulation.Enabled());
    EXPECT_EQ(simulation.Store(), IapStore::GooglePlay);
    EXPECT_EQ(simulation.InitMode(), SimulationMode::Ok);
    EXPECT_EQ(simulation.OperationDelay(), 0.0f);
    EXPECT_EQ(simulation.SubscriptionExpireDuration(), 0.0f);
    EXPECT_EQ(simulation.FailReason(), PurchaseFailReason::PurchasingUnavailable);
}

class TradwellConfigReadTest : public PurchasesFixture {};

TEST_F(TradwellConfigReadTest, ReadsProductsWithTheirItemsFromTheInventoryDatabase) {
    const auto config = Tradwell::Config();
    ASSERT_NE(config, nullptr);
    ASSERT_EQ(config->Products().size(), 6u);
    const auto& coins = *config->Products()[0];
    EXPECT_EQ(coins.Id(), "test.coins");
    EXPECT_EQ(coins.Type(), ProductType::Consumable);
    EXPECT_EQ(coins.storeSpecificIds, (std::map<IapStore, std::string>{{IapStore::GooglePlay, "gp.coins"}}));
    ASSERT_NE(coins.IapItem(), nullptr);
    // Compares pointers, not contents: the product refers to the database's own item instead of a
    // copy.
    EXPECT_EQ(coins.IapItem(), Tuckery::Config()->itemDatabase.Find("test.coins"));
    ASSERT_EQ(coins.Rewards().size(), 2u);
    EXPECT_EQ(coins.Rewards()[1]->item->Id(), "booster");
    EXPECT_TRUE(coins.Rewards()[1]->giveAndForget);
    EXPECT_EQ(coins.Metadata().Price(), 0.99f);
    EXPECT_EQ(coins.Metadata().LocalizedPriceString(), "$0.99");
    // Loading keeps damaged rewards in their places: a null reward first, then a reward whose item
    // is null. Code that walks the rewards has to expect both until Validate has removed them.
    const auto& broken = *config->Products()[5];
    ASSERT_EQ(broken.Rewards().size(), 3u);
    EXPECT_EQ(broken.Rewards()[0], nullptr);
    EXPECT_EQ(broken.Rewards()[1]->item, nullptr);
    EXPECT_EQ(config->Products()[2]->Type(), ProductType::Subscription);
}

// One bad field discards the whole configuration instead of falling back to a default. The numeric
// cases lie just past the enumerations: type 3 after Subscription (2), store 7 after Mock (6),
// initMode 4 after FailDelayed (3). Others use a wrong kind of value, such as a store given by
// name, a quantity of 1.5 or a switch given as 1.
TEST_F(TradwellConfigReadTest, AMalformedAssetReadsAsMissing) {
    for (const char* bad :
         {R"({"products": [{"type": 1}]})", R"({"products": [{"id": "a", "type": 3}]})",
          R"({"products": [{"id": "a", "storeSpecificIds": {"7": "x"}}]})",
          R"({"products": [{"id": "a", "storeSpecificIds": {"GooglePlay": "x"}}]})",
          R"({"products": [{"id": "a", "rewards": [{"item": "coins", "quantity": 1.5}]}]})",
          R"({"products": [{"id": "a", "iapItem": 3}]})",
          R"({"products": [{"id": "a", "metadata": {"price": "free"}}]})", R"({"SendIapAnalyticsToAdjust": 1})",
          R"({"simulationConfig": {"initMode": 4}})", R"({"products": "all"})"}) {
        // Each text gets a reset runtime and a valid inventory asset, so a null result is down to
        // the text itself and not to the one before it.
        Engine::Runtime::ResetForTests();
        Engine::Assets::Put("Config/TuckeryConfig", inventoryConfig);
        Engine::Assets::Put("Config/TradwellConfig", nlohmann::json::parse(bad));
        EXPECT_EQ(Tradwell::Config(), nullptr) << bad;
    }
}

TEST_F(TradwellConfigReadTest, AnOwnedProductWhoseOwnershipItemHasAnotherIdIsWarnedAboutAtLoad) {
    // The first added product names an item with another id, the second has no item, which the
    // warning shows as an empty id. Both are of owned types, 1 and 2.
    catalogue["products"].push_back(Product("test.gems", 1, nlohmann::json::array()));
    catalogue["products"].back()["iapItem"] = "gem";
    catalogue["products"].push_back(Product("test.none", 2, nlohmann::json::array()));
    catalogue["products"].back()["iapItem"] = nullptr;
    Engine::Runtime::ResetForTests();
    // Cleared between the reset and the launch, so the list compared below holds just the warnings
    // of this load, in catalogue order.
    log.Clear();
    Launch();

    ASSERT_NE(Tradwell::Config(), nullptr);

    const auto warnings = log.Messages(Engine::LogType::Warning);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  FormattedLine("The ownership item of test.gems is \"gem\", not an item with the product's id: the "
                                "top-up of owned products will not find it."),
                  FormattedLine("The ownership item of test.none is \"\", not an item with the product's id: the "
                                "top-up of owned products will not find it.")}));
}

TEST_F(TradwellConfigReadTest, TheAuthoringCheckRemovesWhatIsMissingAndMarksTheAdjustSwitch) {
    // A seventh, null entry. Together with the null reward and the reward without an item in the
    // sixth product, it gives each of the three removal counters exactly one case.
    catalogue["products"].push_back(nullptr);
    Engine::Runtime::ResetForTests();
    Launch();
    const auto config = Tradwell::Config();
    ASSERT_NE(config, nullptr);

    // Changes the loaded configuration in place: the product and reward counts below are read from
    // the same object afterwards.
    const auto result = config->Validate();

    EXPECT_EQ(result.removedProducts, 1u);
    EXPECT_EQ(result.removedRewards, 1u);
    EXPECT_EQ(result.removedRewardsWithoutItem, 1u);
    ASSERT_EQ(result.invalidFields.size(), 1u);
    EXPECT_EQ(result.invalidFields[0].first, "SendIapAnalyticsToAdjust");
    EXPECT_EQ(result.invalidFields[0].second,
              "IAP events flow from Admost to Adjust through SDK-to-SDK interaction automatically. Enable this "
              "feature with caution, as it can potentially cause duplicate events. Contact your Project Manager for "
              "guidance.");
    ASSERT_EQ(config->Products().size(), 6u);
    ASSERT_EQ(config->Products()[5]->Rewards().size(), 1u);
    EXPECT_EQ(config->Products()[5]->Rewards()[0]->item->Id(), "coins");
    // A second pass finds nothing left to remove, so repeating the check does no further damage to
    // the lists.
    const auto again = config->Validate();
    EXPECT_EQ(again.removedProducts + again.removedRewards + again.removedRewardsWithoutItem, 0u);
}

class ShippedCatalogueTest : public RuntimeFixture {
protected:
    // A member, so that the log is already being captured when a test body loads the catalogue and
    // warnings raised by the load are seen.
    Engine::LogCapture log;
};

TEST_F(ShippedCatalogueTest, PassesTheAuthoringCheckAndIsReadWithoutWarnings) {
    auto config = QZUtility::LoadConfig<TradwellConfig>();
    ASSERT_NE(config, nullptr);

    EXPECT_TRUE(config->Validate().Clean());
    EXPECT_TRUE(log.Messages(Engine::LogType::Warning).empty());
    EXPECT_TRUE(config->Enabled());
    EXPECT_FALSE(config->AutoInitialize);
    // With this on, a product without an entry for a store is offered there under its own id.
    EXPECT_TRUE(config->UseProductIdForNonOverriddenStores);
    EXPECT_FALSE(config->SendIapAnalyticsToAdjust);
    ASSERT_NE(config->SimulationConfig(), nullptr);
    // The store service sells unless a build asks for the simulated one.
    EXPECT_FALSE(config->SimulationConfig()->Enabled());
}

TEST_F(ShippedCatalogueTest, SellsTheGamesProductsEachOwnedThroughAnItemOfItsOwnId) {
    const auto config = QZUtility::LoadConfig<TradwellConfig>();
    ASSERT_NE(config, nullptr);
    std::vector<std::pair<std::string, ProductType>> products;
    for (const auto& product : config->Products()) {
        ASSERT_NE(product, nullptr);
        // Adds the product's id to any failure in this pass of the loop.
        SCOPED_TRACE(product->Id());
        products.emplace_back(product->Id(), product->Type());
        ASSERT_NE(product->IapItem(), nullptr);
        // The top-up of owned products looks the item up by the product's id, so a differing id
        // would leave a purchase without its item.
        EXPECT_EQ(product->IapItem()->Id(), product->Id());
        // 0 means no maximum, as coin packs can be bought again and again; the other types are
        // owned at most once.
        EXPECT_EQ(product->IapItem()->MaxQuantity(), product->Type() == ProductType::Consumable ? 0 : 1);
        EXPECT_EQ(product->Metadata().IsoCurrencyCode(), "USD");
        EXPECT_GT(product->Metadata().Price(), 0.0f);
        EXPECT_TRUE(Metadata::ValidateTitle(product->Metadata().Title()));
        // Price and display text are authored separately. Rebuilding the text from the number,
        // 0.99 to "$0.99", catches an edit to one of them alone.
        EXPECT_EQ(product->Metadata().LocalizedPriceString(),
                  "$" + QuillmereGames::Utilities::Format("{0:F2}", product->Metadata().Price()));
        if (product->Type() != ProductType::Consumable) {
            continue;
        }
        // A coin pack: one give-and-forget reward, the coin-pack item whose coins the shop pays.
        ASSERT_EQ(product->Rewards().size(), 1u);
        const auto& reward = *product->Rewards()[0];
        EXPECT_TRUE(reward.giveAndForget);
        EXPECT_EQ(reward.quantity, 1);
        // The cast gives null for a plain inventory item, which has no coin count to pay out.
        const auto pack = std::dynamic_pointer_cast<ShopBPItem>(reward.item);
        ASSERT_NE(pack, nullptr);
        // The pack's id is the product's id without the prefix: "coinpack1" belongs to
        // "com.fernhollow.longshot.coinpack1".
        EXPECT_EQ("com.fernhollow.longshot." + pack->Id(), product->Id());
        EXPECT_GT(pack->coinCount, 0);
    }
    // Order counts as well as content, so adding, removing or moving a product in the catalogue
    // means changing this list too.
    EXPECT_EQ(products, (std::vector<std::pair<std::string, ProductType>>{
                            {"com.fernhollow.longshot.noads", ProductType::NonConsumable},
                            {"com.fernhollow.longshot.subs.weekly", ProductType::Subscription},
                            {"com.fernhollow.longshot.bullseyeoffer", ProductType::NonConsumable},
                            {"com.fernhollow.longshot.coinpack1", ProductType::Consumable},
                            {"com.fernhollow.longshot.coinpack2", ProductType::Consumable},
                            {"com.fernhollow.longshot.coinpack3", ProductType::Consumable},
                            {"com.fernhollow.longshot.coinpack4", ProductType::Consumable},
                            {"com.fernhollow.longshot.coinpack5", ProductType::Consumable}}));
}

} // namespace
} // namespace LongshotTests::Purchases
