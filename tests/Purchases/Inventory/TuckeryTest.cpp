/*
 * Checks the rules of the inventory itself: how adding, removing and setting quantities treat
 * limits, and what the events announce. Each test starts the module, brings an item to a known
 * quantity, makes one or more changes and compares the quantity, the recorded events and often the
 * store. Tables hold the numeric cases. Further tests cover listeners that throw, unsubscribe or
 * change the inventory themselves, the module's start under different configurations, and the
 * debugger's view of the entries.
 */
#include "Purchases/Inventory/Tuckery.h"

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Device/Device.h"
#include "Foundation/Modules/DebugPanel.h"
#include "Purchases/Inventory/TuckeryDebugger.h"
#include "TuckeryTestSupport.h"

namespace LongshotTests::Inventory {
namespace {

using QuillmereGames::DebugPanel;
using QuillmereGames::FailureReason;
using QuillmereGames::InitializationResult;
using QuillmereGames::TuckeryModule::ItemEntry;
using QuillmereGames::TuckeryModule::TuckeryDebugger;

// The ends of the quantity range, used where a sum or a sign change could wrap around.
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

class TuckeryTest : public TuckeryFixture {
protected:
    /// Makes the entry of `itemId` hold `owned` (through the module's own operations), then forgets
    /// the events that took.
    void Own(const std::string& itemId, std::int32_t owned) {
        // The first call makes sure an entry exists, even for a quantity of zero, and the second
        // brings it to the wanted amount. This matters because adding treats a new entry and an
        // existing one differently.
        Tuckery::AddItem(itemId, 0);
        Tuckery::AddItem(itemId, owned);
        // Fails for a quantity the item cannot reach this way: asking for 5 of capped would stop
        // at 3.
        ASSERT_EQ(Tuckery::GetOwnedQuantity(itemId), owned);
        heard.clear();
    }
};

// One addition. The quantity left and the amount announced are separate because they can differ:
// capped at 2 plus 5 ends at 3, yet the event carries 5.
struct AddCase {
    const char* name;
    const char* itemId;
    /// None: no entry yet.
    std::optional<std::int32_t> owned;
    std::int32_t add;
    std::int32_t quantity;
    std::int32_t announced;
};

// An existing entry with a maximum stays between zero and that maximum, so 2 - 5 gives 0. A new
// entry is cut at the top only, so -4 stays -4. Without a maximum the sum may go below zero, as 2
// - 5 = -3, but it stops at the ends of the 32-bit range.
class TuckeryAddTest : public TuckeryTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(TuckeryAddTest, AddingKeepsToTheMaximumAndAnnouncesAsTheTableSays) {
    const AddCase& c = GetParam();
    Start();
    Listen();
    // Without an owned quantity there is no entry, and the addition has to create one.
    if (c.owned.has_value()) {
        Own(c.itemId, *c.owned);
    }
    Tuckery::AddItem(c.itemId, c.add);
    EXPECT_EQ(Tuckery::GetOwnedQuantity(c.itemId), c.quantity);
    // Compares the whole list, so a second event would fail as well as a wrong amount.
    EXPECT_EQ(heard, (std::vector<Heard>{{"added", c.itemId, c.announced}}));
}

// "capped" holds at most 3; "open" has no maximum.
INSTANTIATE_TEST_SUITE_P(Table, TuckeryAddTest,
                         ::testing::Values(AddCase{"OwnedPastTheMaximumAnnouncesTheRequest", "capped", 2, 5, 3, 5},
                                           AddCase{"NewPastTheMaximumAnnouncesWhatItTook", "capped", std::nullopt, 5, 3,
                                                   3},
                                           AddCase{"NewWithinTheMaximum", "capped", std::nullopt, 2, 2, 2},
                                           AddCase{"NegativeWithoutMaximumGoesBelowZero", "open", 2, -5, -3, -5},
                                           AddCase{"NegativeWithMaximumStopsAtZero", "capped", 2, -5, 0, -5},
                                           AddCase{"NewNegativeHasNoLowerLimit", "capped", std::nullopt, -4, -4, -4},
                                           AddCase{"OwnedAtZeroTakesTheSum", "open", 0, 7, 7, 7},
                                           AddCase{"AHugeStockDoesNotWrapAround", "open", Int32Max, 1, Int32Max, 1},
                                           AddCase{"AHugeDebtDoesNotWrapAround", "open", Int32Min, -1, Int32Min, -1}),
                         [](const ::testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

// One removal from an existing entry. The announced amount is what really left the stock, not what
// was asked for.
struct RemoveCase {
    const char* name;
    const char* itemId;
    std::int32_t owned;
    std::int32_t remove;
    std::int32_t quantity;
    std::int32_t announced;
};

class TuckeryRemoveTest : public TuckeryTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(TuckeryRemoveTest, RemovingStopsAtZeroAndAnnouncesWhatWentAsTheTableSays) {
    const RemoveCase& c = GetParam();
    Start();
    Listen();
    Own(c.itemId, c.owned);
    Tuckery::RemoveItem(c.itemId, c.remove);
    EXPECT_EQ(Tuckery::GetOwnedQuantity(c.itemId), c.quantity);
    EXPECT_EQ(heard, (std::vector<Heard>{{"removed", c.itemId, c.announced}}));
}

// Removing 5 from 2 leaves 0 and announces 2. A negative request counts by its size, so -2 removes
// 2. From -3 the quantity rises to 0 and the event carries -3, the old quantity. The lowest 32-bit
// value has no positive counterpart of the same width, so its size has to be worked out without
// overflow.
INSTANTIATE_TEST_SUITE_P(Table, TuckeryRemoveTest,
                         ::testing::Values(RemoveCase{"SomeOfTheStock", "open", 5, 2, 3, 2},
                                           RemoveCase{"ANegativeQuantityRemovesItsSize", "open", 2, -2, 0, 2},
                                           RemoveCase{"MoreThanOwnedLeavesZero", "open", 2, 5, 0, 2},
                                           RemoveCase{"FromZeroRemovesNothing", "open", 0, 1, 0, 0},
                                           RemoveCase{"FromBelowZeroLandsOnZero", "open", -3, 1, 0, -3},
                                           RemoveCase{"TheLowestQuantityDoesNotOverflow", "capped", 2, Int32Min, 0, 2},
                                           RemoveCase{"FromAHugeStock", "open", Int32Max, Int32Max, 0, Int32Max}),
                         [](const ::testing::TestParamInfo<RemoveCase>& info) { return std::string(info.param.name); });

TEST_F(TuckeryTest, RemovingAnItemNeverOwnedChangesAndAnnouncesNothing) {
    Start();
    Listen();
    Tuckery::RemoveItem("open", 1);
    EXPECT_TRUE(heard.empty());
    // A removal creates no entry, and with nothing changed even auto save writes nothing.
    EXPECT_FALSE(Tuckery::Inventory().Contains("open"));
    EXPECT_EQ(Stored(), std::nullopt);
}

// One call to SetOwnedQuantity, with the full list of events it should raise; an empty list means
// the call stays silent.
struct SetCase {
    const char* name;
    const char* itemId;
    std::optional<std::int32_t> owned;
    std::int32_t target;
    std::int32_t quantity;
    std::vector<Heard> heard;
};

class TuckerySetTest : public TuckeryTest, public ::testing::WithParamInterface<SetCase> {};

// The call turns the distance to the target into a single addition or removal, so the event
// carries the difference and not the target.
TEST_P(TuckerySetTest, SettingMovesByTheDifferenceInOneChange) {
    const SetCase& c = GetParam();
    Start();
    Listen();
    if (c.owned.has_value()) {
        Own(c.itemId, *c.owned);
    }
    Tuckery::SetOwnedQuantity(c.itemId, c.target);
    EXPECT_EQ(Tuckery::GetOwnedQuantity(c.itemId), c.quantity);
    EXPECT_EQ(heard, c.heard);
}

// Past the maximum, capped goes from 1 towards 5: the difference of 4 is announced, while the
// quantity stops at 3. Equal values raise no event, and neither does setting an unowned item to
// zero.
INSTANTIATE_TEST_SUITE_P(Table, TuckerySetTest,
                         ::testing::Values(SetCase{"Up", "open", 1, 4, 4, {{"added", "open", 3}}},
                                           SetCase{"Down", "open", 4, 1, 1, {{"removed", "open", 3}}},
                                           SetCase{"Same", "open", 2, 2, 2, {}},
                                           SetCase{"NotOwnedYet", "open", std::nullopt, 2, 2, {{"added", "open", 2}}},
                                           SetCase{"PastTheMaximum", "capped", 1, 5, 3, {{"added", "capped", 4}}},
                                           SetCase{"ToZeroOfNothingMakesNoEntry", "open", std::nullopt, 0, 0, {}}),
                         [](const ::testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

TEST_F(TuckeryTest, AnEntryAtZeroIsNotOwnedButStaysAnEntry) {
    Start();
    Own("open", 2);
    Tuckery::RemoveItem("open", 2);
    EXPECT_FALSE(Tuckery::HasItem("open"));
    EXPECT_EQ(Tuckery::GetOwnedQuantity("open"), 0);
    const auto entries = Tuckery::GetEntries();
    // Using up the stock keeps the entry, so code that walks the entries must expect zero
    // quantities and not take presence for ownership.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].quantity, 0);
    EXPECT_EQ(entries[0].item->Id(), "open");
}

TEST_F(TuckeryTest, EntriesComeInTheOrderTheyWereCreatedWithTheDatabaseItems) {
    Start();
    Tuckery::AddItem("single", 1);
    Tuckery::AddItem("capped", 2);
    // A second addition to an existing entry neither moves it nor lists it twice, and the quantity
    // stays at 1.
    Tuckery::AddItem("single", 1);
    Tuckery::AddItem("open", 9);
    std::vector<std::pair<std::string, std::int32_t>> entries;
    for (const ItemEntry& entry : Tuckery::GetEntries()) {
        entries.emplace_back(entry.item->Id(), entry.quantity);
        // The entry shares the item object held by the configuration.
        EXPECT_EQ(entry.item, Tuckery::Config()->itemDatabase.Find(entry.item->Id()));
    }
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, std::int32_t>>{{"single", 1}, {"capped", 2}, {"open", 9}}));
}

// The stock an item has, if any, and whether that counts as full.
struct CapacityCase {
    const char* name;
    const char* itemId;
    std::optional<std::int32_t> owned;
    bool full;
};

class TuckeryCapacityTest : public TuckeryTest, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(TuckeryCapacityTest, FullOnlyAtTheItemsOwnMaximum) {
    const CapacityCase& c = GetParam();
    Start();
    if (c.owned.has_value()) {
        Own(c.itemId, *c.owned);
    }
    EXPECT_EQ(Tuckery::IsMaxCapacity(c.itemId), c.full);
}

// Capped is full at 3 but not at 2. An item without a maximum is never full, even at the highest
// 32-bit value, and an unknown id answers false instead of failing.
INSTANTIATE_TEST_SUITE_P(Table, TuckeryCapacityTest,
                         ::testing::Values(CapacityCase{"AtTheMaximum", "capped", 3, true},
                                           CapacityCase{"BelowTheMaximum", "capped", 2, false},
                                           CapacityCase{"NoEntry", "capped", std::nullopt, false},
                                           CapacityCase{"NoMaximum", "open", Int32Max, false},
                                           CapacityCase{"UnknownItem", "ghost", std::nullopt, false}),
                         [](const ::testing::TestParamInfo<CapacityCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TuckeryTest, UnknownIdsAreIgnoredWithoutAWord) {
    Start();
    Listen();
    log.Clear();
    Tuckery::AddItem("ghost", 3);
    Tuckery::RemoveItem("ghost", 1);
    Tuckery::SetOwnedQuantity("ghost", 5);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(Tuckery::HasItem("ghost"));
    EXPECT_EQ(Tuckery::GetOwnedQuantity("ghost"), 0);
    EXPECT_EQ(Tuckery::Inventory().Size(), 0u);
    // Checks the whole log, not just the module's own lines: a mistyped id leaves no trace a
    // maintainer could search for.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TuckeryTest, BeforeTheStartQueriesAnswerNothingAndChangesAreLost) {
    // Subscribing works before the start, so the empty list below means that no event was raised,
    // not that nobody listened.
    Listen();
    Tuckery::AddItem("open", 5);
    Tuckery::SetOwnedQuantity("capped", 2);
    Tuckery::RemoveItem("open", 1);
    Tuckery::Save();
    EXPECT_FALSE(Tuckery::HasItem("open"));
    EXPECT_EQ(Tuckery::GetOwnedQuantity("open"), 0);
    EXPECT_TRUE(Tuckery::GetEntries().empty());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Stored(), std::nullopt);

    // The earlier calls are not queued: starting does not apply them afterwards.
    Start();
    EXPECT_EQ(Tuckery::GetOwnedQuantity("open"), 0);
    EXPECT_EQ(Tuckery::Inventory().Size(), 0u);
}

TEST_F(TuckeryTest, ListenersSeeTheNewQuantityBeforeTheSaveAndInSubscriptionOrder) {
    Start();
    std::vector<std::string> calls;
    // Runs inside AddItem, after the quantity has changed and before it is saved. Reading the
    // quantity gives 2 here, while the store still has nothing.
    Tuckery::ItemAdded().Subscribe([&](const std::string& id, const std::int32_t&) {
        calls.push_back("first sees " + std::to_string(Tuckery::GetOwnedQuantity(id)));
        const auto stored = Stored();
        calls.push_back("stored " + std::to_string(stored.has_value() ? stored->size() : 0));
    });
    Tuckery::ItemAdded().Subscribe([&](const std::string&, const std::int32_t& quantity) {
        calls.push_back("second hears " + std::to_string(quantity));
    });
    Tuckery::AddItem("capped", 2);
    // The exact list fixes both orders: listeners run one after another as they subscribed, and
    // the save follows them.
    EXPECT_EQ(calls, (std::vector<std::string>{"first sees 2", "stored 0", "second hears 2"}));
    EXPECT_EQ(Stored(), (std::vector<InventoryEntry>{{"capped", 2}}));
}

TEST_F(TuckeryTest, AThrowingListenerCostsNeitherTheOtherListenersNorTheSave) {
    Start();
    // Subscribed ahead of the recording listener, so the exception comes first and would silence
    // the recorder if it were passed on.
    Tuckery::ItemAdded().Subscribe(
        [](const std::string&, const std::int32_t&) -> void { throw std::runtime_error("shop screen gone"); });
    Listen();
    Tuckery::AddItem("open", 4);
    EXPECT_EQ(heard, (std::vector<Heard>{{"added", "open", 4}}));
    EXPECT_EQ(Stored(), (std::vector<InventoryEntry>{{"open", 4}}));
    // The exception is not lost: its text ends up in the log.
    EXPECT_TRUE(log.Contains("shop screen gone"));
}

TEST_F(TuckeryTest, AListenerMayChangeTheInventoryItIsToldAbout) {
    Start();
    Listen();
    Tuckery::ItemAdded().Subscribe([](const std::string& id, const std::int32_t&) {
        // Limits the reaction to one item. Without the check, adding open would raise the same
        // event and call this listener again without end.
        if (id == "single") {
            Tuckery::AddItem("open", 10);
        }
    });
    Tuckery::AddItem("single", 1);
    // The recorder subscribed first, so it hears about single before the second listener makes the
    // nested change to open.
    EXPECT_EQ(heard, (std::vector<Heard>{{"added", "single", 1}, {"added", "open", 10}}));
    EXPECT_EQ(Stored(), (std::vector<InventoryEntry>{{"single", 1}, {"open", 10}}));
}

TEST_F(TuckeryTest, AnUnsubscribedListenerHearsNoMore) {
    Start();
    int calls = 0;
    // Kept in a variable because Unsubscribe needs the same delegate to find the subscription.
    const QuillmereGames::TuckeryModule::InventoryEventDelegate listener(
        [&](const std::string&, const std::int32_t&) { ++calls; });
    Tuckery::ItemRemoved().Subscribe(listener);
    // Raises additions only, so the removal counter is still at zero afterwards.
    Own("open", 3);
    Tuckery::RemoveItem("open", 1);
    Tuckery::ItemRemoved().Unsubscribe(listener);
    Tuckery::RemoveItem("open", 1);
    // Two removals were made, but the second came after the listener had left.
    EXPECT_EQ(calls, 1);
}

// A configuration and the outcome it should lead to. A successful start keeps the reason Unknown,
// so the state has to be read before the reason.
struct StartCase {
    const char* name;
    std::optional<bool> enabled; // none: no configuration asset
    InitializationResult state;
    FailureReason reason;
};

class TuckeryStartTest : public TuckeryFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(TuckeryStartTest, TheConfigurationDecidesTheStart) {
    const StartCase& c = GetParam();
    // Stays empty when the case has no setting, which makes Restart run without a configuration
    // asset. This tells a missing configuration apart from a disabled one.
    std::optional<nlohmann::json> config;
    if (c.enabled.has_value()) {
        config = TestConfig();
        (*config)["Enabled"] = *c.enabled;
    }
    Restart(config);
    // Calls Initialize directly, because two of the three cases are meant to end in failure.
    Tuckery::Instance().Initialize();
    EXPECT_EQ(Tuckery::Instance().State().Value(), c.state);
    EXPECT_EQ(Tuckery::Instance().FailureReason(), c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TuckeryStartTest,
    ::testing::Values(StartCase{"Enabled", true, InitializationResult::Initialized, FailureReason::Unknown},
                      StartCase{"Disabled", false, InitializationResult::FailedToInitialize, FailureReason::Disabled},
                      StartCase{"NoConfiguration", std::nullopt, InitializationResult::FailedToInitialize,
                                FailureReason::InvalidConfig}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(TuckeryTest, WithAutoInitializeTheLaunchStartsTheModule) {
    EXPECT_EQ(Tuckery::Instance().State().Value(), InitializationResult::NotInitialized);
    auto config = TestConfig();
    config["AutoInitialize"] = true;
    // Cleared before the restart, so the first lines found are those of the automatic start.
    log.Clear();
    Restart(config);
    EXPECT_TRUE(Tuckery::Instance().Ready());
    const auto lines = TuckeryLines();
    // Ends the test if the log is too short, before the two lines are read by index.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], Line("Auto Initializing"));
    EXPECT_EQ(lines[1], Line("Initializing..."));
    // The entry also started the debugger, which counts as started five real seconds later.
    EXPECT_FALSE(TuckeryDebugger::Instance().Initialized());
    Step();
    // A single frame of 5.5 seconds is enough to pass the debugger's five-second wait.
    Step(5.5);
    EXPECT_TRUE(TuckeryDebugger::Instance().Initialized());
}

TEST_F(TuckeryTest, StartsOffline) {
    // The network is off before the start, so a module that needed it could not become ready.
    Engine::Device::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Start();
    EXPECT_FALSE(Tuckery::Instance().WaitsForInternet());
}

TEST_F(TuckeryTest, TheDebuggerShowsEachEntryOnceReady) {
    auto& debugger = TuckeryDebugger::Instance();
    // Before the module is ready the panel gets no entries, not even the refresh button.
    debugger.PopulatePanel();
    EXPECT_FALSE(DebugPanel::Find("Tuckery", "RefreshOptionalContainer").has_value());

    Start();
    Own("open", 4);
    Own("single", 1);
    // Populated again because the first call came too early to add anything.
    debugger.PopulatePanel();
    const auto open = DebugPanel::Find("Tuckery", "open");
    const auto single = DebugPanel::Find("Tuckery", "single");
    ASSERT_TRUE(open.has_value());
    ASSERT_TRUE(single.has_value());
    EXPECT_FALSE(open->required);
    EXPECT_FALSE(open->setter);
    EXPECT_EQ(open->ValueText(), "4");
    Tuckery::AddItem("open", 1);
    // The panel entry was fetched before the addition, yet it shows 5: its text is read from the
    // inventory each time instead of being stored.
    EXPECT_EQ(open->ValueText(), "5");
    // Known to the database but never added, so it has no entry to show.
    EXPECT_FALSE(DebugPanel::Find("Tuckery", "capped").has_value());

    const auto refresh = DebugPanel::Find("Tuckery", "RefreshOptionalContainer");
    ASSERT_TRUE(refresh.has_value());
    // Calls the button's action directly, which asks the panel for one refresh.
    refresh->callback();
    EXPECT_EQ(DebugPanel::RefreshCount("Tuckery"), 1u);
}

} // namespace
} // namespace LongshotTests::Inventory
