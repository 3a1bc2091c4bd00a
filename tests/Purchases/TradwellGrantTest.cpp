/*
 * Delivers purchases through the scripted service and checks what they leave in the inventory, the
 * stored preferences and the record of granted transactions. The tests compare two views: Owned
 * and GetOwnedQuantity read the amounts in memory, Stored reads what was written, and a Restart
 * between them drops whatever was not committed. Table cases list the items that matter, and With
 * fills in zeros so that an unexpected change shows up too. Grants are made to fail by a
 * participant, by an inventory that is not ready or by a storage fault. The tests then deliver the
 * purchase again and expect one whole grant.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Storage/Preferences.h"
#include "Engine/Storage/StorageFaults.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Purchases/GrantedTransactions.h"
#include "PurchasesTestSupport.h"

namespace LongshotTests::Purchases {
namespace {

using QuillmereGames::TradwellModule::GrantedTransactions;
using QuillmereGames::TradwellModule::GrantParticipant;
using Quantities = std::map<std::string, std::int32_t>;

// Items that Owned(Tracked) compares. test.other is not among them, so a change to it would pass
// unseen; a case that touches a further item has to add it here first.
const std::vector<std::string> Tracked{"coins",       "booster",  "gem",        "test.coins",
                                       "test.bundle", "test.vip", "test.broken"};

/// Quantities of every tracked item: the ones given, 0 for the rest.
Quantities With(Quantities given) {
    Quantities all;
    // The loop runs over Tracked, not over the given map, so an id that is not tracked is dropped
    // silently. With({{"coins", 5}}) returns seven entries: coins 5 and six zeros.
    for (const auto& id : Tracked) {
        all[id] = given.count(id) ? given[id] : 0;
    }
    return all;
}

class TradwellGrantTest : public PurchasesFixture {
protected:
    // Sets the amounts a case starts from without a delivery. Ids left out of the map are not
    // touched, so this belongs after Start and before the action under test.
    static void Hold(const Quantities& quantities) {
        for (const auto& [id, quantity] : quantities) {
            Tuckery::SetOwnedQuantity(id, quantity);
        }
    }
};

// One delivery and its result. An item left out of after is expected to be 0, so a row has to
// repeat the holdings that should survive, as ARenewal does.
struct GrantCase {
    const char* name;
    const char* product;
    // For a non-consumable this decides the give-and-forget reward: the two first deliveries of
    // test.bundle differ in it, and end with booster 1 when true and 0 when false.
    bool notifyUser;
    bool isRenewal;
    Quantities before;
    Quantities after;
    /// Lines of the "Tradwell" logger the grant writes (beginnings), in order.
    std::vector<std::string> lines;
};

class TradwellGrantTableTest : public TradwellGrantTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(TradwellGrantTableTest, GrantsWhatTheDeliveryIsDue) {
    const GrantCase& c = GetParam();
    Start();
    Hold(c.before);
    // Start and Hold may log as well; clearing here leaves just the lines of the delivery for the
    // exact comparison below.
    log.Clear();

    // A renewal and a repeated delivery also answer Granted although they may add nothing. The
    // outcome tells that the delivery is settled, not that items were added.
    EXPECT_EQ(Service().Deliver(c.product, c.notifyUser, c.isRenewal), GrantOutcome::Granted);

    EXPECT_EQ(Owned(Tracked), With(c.after));
    std::vector<std::string> written;
    for (const auto& line : LinesOf("Tradwell")) {
        // Analytics lines go through the same logger but are not part of the expected lines, so
        // they are skipped.
        if (!line.starts_with("Purchase analytics:")) {
            // Keeps the text before the first line break. Without a break find returns npos and
            // substr keeps the whole line.
            written.push_back(line.substr(0, line.find('\n')));
        }
    }
    // Equality also fixes the order and rules out extra lines, so a row with an empty list asserts
    // that the delivery logged nothing besides analytics.
    EXPECT_EQ(written, c.lines);
    // What the grant changed is what the store holds.
    for (const auto& [id, quantity] : With(c.after)) {
        const auto stored = Stored();
        // An item without an entry in the store counts as 0, which lets rows expect 0 for items
        // that were never written.
        EXPECT_EQ(stored.count(id) ? stored.at(id) : 0, quantity) << id;
    }
}

// A product already owned is topped up instead of granted again. In
// AnOwnedSubscriptionBoughtAgainByThePlayer test.bundle and test.vip are held, so coins rise from
// 0 to 5 + 5 = 10 and gem from 1 to 2. Give-and-forget rewards take no part in this: booster stays
// 0 when the held test.bundle is delivered again. The names become part of the test names, so they
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Deliveries, TradwellGrantTableTest,
    ::testing::Values(
        GrantCase{"AConsumableThePlayerBought",
                  "test.coins",
                  true,
                  false,
                  {},
                  {{"test.coins", 1}, {"coins", 100}, {"booster", 1}},
                  {"Added iap reward: coins - 100 (give And Forget? False)",
                   "Added iap reward: booster - 1 (give And Forget? True)"}},
        // A consumable cannot be restored: every delivery is a purchase not granted yet.
        GrantCase{"AConsumableDeliveredWithoutThePlayer",
                  "test.coins",
                  false,
                  false,
                  {},
                  {{"test.coins", 1}, {"coins", 100}, {"booster", 1}},
                  {"Added iap reward: coins - 100 (give And Forget? False)",
                   "Added iap reward: booster - 1 (give And Forget? True)"}},
        GrantCase{"ARenewal",
                  "test.vip",
                  false,
                  true,
                  {{"test.vip", 1}, {"coins", 5}, {"gem", 2}},
                  {{"test.vip", 1}, {"coins", 5}, {"gem", 2}},
                  {}},
        GrantCase{"ANonConsumableThePlayerBought",
                  "test.bundle",
                  true,
                  false,
                  {},
                  {{"test.bundle", 1}, {"coins", 5}, {"booster", 1}},
                  {"Added iap reward: coins - 5 (give And Forget? False)",
                   "Added iap reward: booster - 1 (give And Forget? True)"}},
        GrantCase{"ANonConsumableRestored",
                  "test.bundle",
                  false,
                  false,
                  {},
                  {{"test.bundle", 1}, {"coins", 5}},
                  {"Added iap reward: coins - 5 (give And Forget? False)",
                   "Can't add booster to the tuckery because it's a give and forget reward and this is not a user "
                   "action."}},
        // Owned: test.bundle and test.vip (coins 5 + 5, gem 2); test.other is not owned, so its gem
        // does not count. Coins are topped up to the sum, gems already above it stay.
        GrantCase{"AnOwnedNonConsumableDeliveredAgain",
                  "test.bundle",
                  false,
                  false,
                  {{"test.bundle", 1}, {"test.vip", 1}, {"coins", 7}, {"gem", 5}},
                  {{"test.bundle", 1}, {"test.vip", 1}, {"coins", 10}, {"gem", 5}},
                  {}},
        GrantCase{"AnOwnedSubscriptionBoughtAgainByThePlayer",
                  "test.vip",
                  true,
                  false,
                  {{"test.bundle", 1}, {"test.vip", 1}, {"coins", 0}, {"gem", 1}, {"booster", 4}},
                  {{"test.bundle", 1}, {"test.vip", 1}, {"coins", 10}, {"gem", 2}, {"booster", 4}},
                  {}},
        GrantCase{"AProductWithAMissingRewardAndAMissingItem",
                  "test.broken",
                  true,
                  false,
                  {},
                  {{"test.broken", 1}, {"coins", 7}},
                  {"Reward is invalid for this product: test.broken",
                   "Reward item is invalid for this product: test.broken",
                   "Added iap reward: coins - 7 (give And Forget? False)"}}),
    [](const ::testing::TestParamInfo<GrantCase>& info) { return std::string(info.param.name); });

TEST_F(TradwellGrantTest, AProductWithoutOwnershipItemLogsItAndGrantsItsRewards) {
    catalogue["products"].push_back(Product("test.plain", 0, {Reward("gem", 4)}));
    // The ownership item is removed in the catalogue before Restart and Start, so that the module
    // starts with the product in this form.
    catalogue["products"].back()["iapItem"] = nullptr;
    Restart();
    Start();

    EXPECT_EQ(Service().Deliver("test.plain", true), GrantOutcome::Granted);

    // The missing ownership item costs just the ownership: the reward of 4 gems still arrives and
    // the outcome above is still Granted.
    EXPECT_EQ(Tuckery::GetOwnedQuantity("gem"), 4);
    EXPECT_TRUE(Wrote("Tradwell", "test.plain has null IapItem, no ownership is added"));
}

// Holds no product, because the test expires test.bundle in each row; the amounts have to be
// worked out from the rewards of that product.
struct ExpiryCase {
    const char* name;
    Quantities before;
    Quantities after;
};

class TradwellExpiryTest : public TradwellGrantTest, public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(TradwellExpiryTest, TakesBackEveryOwnershipItemAndItsKeptRewards) {
    const ExpiryCase& c = GetParam();
    Start();
    Hold(c.before);

    Service().Expire("test.bundle");

    EXPECT_EQ(Owned(Tracked), With(c.after));
    const auto stored = Stored();
    // With puts a coins entry into its result even when the row names none, so at cannot throw
    // here.
    EXPECT_EQ(stored.count("coins") ? stored.at("coins") : 0, With(c.after).at("coins"));
}

INSTANTIATE_TEST_SUITE_P(
    Expiries, TradwellExpiryTest,
    ::testing::Values(ExpiryCase{"HeldTwice",
                                 {{"test.bundle", 2}, {"coins", 12}, {"booster", 3}},
                                 {{"test.bundle", 0}, {"coins", 2}, {"booster", 3}}},
                      ExpiryCase{"NotHeld", {{"coins", 12}, {"booster", 3}}, {{"coins", 12}, {"booster", 3}}}),
    [](const ::testing::TestParamInfo<ExpiryCase>& info) { return std::string(info.param.name); });

TEST_F(TradwellGrantTest, TheGrantRunsOnceBeforeEveryHandlerAndAThrowingHandlerStopsNoOther) {
    // The handlers keep a reference to this local, so no purchase may be delivered to them after
    // the test body ends.
    std::vector<std::string> heard;
    // Makes a handler that writes its name and the coins held at the moment it is called. That
    // amount is the evidence: 0 would mean the handler ran before the grant, 200 that the grant
    // ran once per handler.
    const auto listener = [&heard](const char* name) {
        return QuillmereGames::TradwellModule::PurchaseSuccessDelegate(
            [&heard, name](const PurchaseInfo& info, bool, bool) {
                heard.push_back(std::string(name) + " " + info.purchasedProduct->Id() + " coins " +
                                std::to_string(Tuckery::GetOwnedQuantity("coins")));
            });
    };
    // Attached before any service is registered and before the start.
    Tradwell::Purchased().Subscribe(listener("early"));
    // Sits between early and late in attach order, so late is heard only if the exception is
    // caught around this one handler.
    Tradwell::Purchased().Subscribe(QuillmereGames::TradwellModule::PurchaseSuccessDelegate(
        [](const PurchaseInfo&, bool, bool) { throw std::runtime_error("broken screen"); }));
    Start();
    Tradwell::Purchased().Subscribe(listener("late"));

    Service().Deliver("test.coins", true);

    EXPECT_EQ(heard, (std::vector<std::string>{"early test.coins coins 100", "late test.coins coins 100"}));
    EXPECT_EQ(Tuckery::GetOwnedQuantity("coins"), 100);
    EXPECT_TRUE(Wrote("Tradwell", "A Purchased handler failed: broken screen"));
}

// The transaction id, not the product, decides whether a consumable is granted again. GPA.1 is
// delivered twice and counts once, GPA.2 is new, so coins end at 2 * 100 = 200. The Restart shows
// that the record is read back from storage.
TEST_F(TradwellGrantTest, AConsumableTransactionGrantedOnceIsNotGrantedAgainAfterARestart) {
    Start();
    EXPECT_EQ(Service().Deliver("test.coins", false, false, "GPA.1"), GrantOutcome::Granted);
    Restart();
    Start();

    // The store repeats the delivery (our answer was lost): it counts as granted and adds nothing.
    EXPECT_EQ(Service().Deliver("test.coins", false, false, "GPA.1"), GrantOutcome::Granted);
    EXPECT_EQ(Service().Deliver("test.coins", false, false, "GPA.2"), GrantOutcome::Granted);

    EXPECT_EQ(Tuckery::GetOwnedQuantity("coins"), 200);
    EXPECT_EQ(GrantedTransactions::Ids(), (std::vector<std::string>{"GPA.1", "GPA.2"}));
}

TEST_F(TradwellGrantTest, TheTransactionRecordKeepsTheLast256Ids) {
    Start();
    // 258 ids go in, T0 to T257, which is two more than the record keeps. T0 and T1 fall out, so
    // the list starts at T2 and ends at T257.
    for (int i = 0; i < 258; ++i) {
        Service().Deliver("test.coins", false, false, "T" + std::to_string(i));
    }
    const auto ids = GrantedTransactions::Ids();
    ASSERT_EQ(ids.size(), 256u);
    EXPECT_EQ(ids.front(), "T2");
    EXPECT_EQ(ids.back(), "T257");
    // Parsing the raw preference must give the same list in the same order, so what is stored and
    // what Ids answers agree.
    EXPECT_EQ(GrantedTransactions::Parse(Engine::Preferences::GetString(GrantedTransactions::Key)), ids);
    // The oldest ids are forgotten: their deliveries would be granted again.
    EXPECT_FALSE(GrantedTransactions::Contains("T1"));
}

/// A grant participant that records what it heard, adds a gem and sets a preference of its own,
/// and fails when told to; `during` runs inside its grant.
struct Participant {
    // In the initializers the inner name is the parameter, not the member. The journal is
    // borrowed: it has to outlive the participant, and several participants may share one to show
    // their order.
    Participant(std::string name, bool succeeds, std::vector<std::string>* journal)
        : name(std::move(name)), succeeds(succeeds), journal(journal) {}

    std::string name;
    bool succeeds;
    std::vector<std::string>* journal;
    // Empty unless a test sets it. It is looked up when the grant runs, so it may be set before or
    // after Make.
    std::function<void()> during;

    // Both delegates capture this, so the Participant must stay alive and in place for as long as
    // the module may call them.
    GrantParticipant Make() {
        GrantParticipant participant;
        participant.grant = GrantParticipant::Grant([this](const PurchaseInfo& info, bool notifyUser) {
            journal->push_back(name + " grants " + info.purchasedProduct->Id() + (notifyUser ? " for the player" : ""));
            // The item and the preference are changed before the result is returned, so a
            // participant that fails still leaves changes behind that have to be undone.
            Tuckery::AddItem("gem", 1);
            Engine::Preferences::SetInt(name, 10);
            if (during) {
                during();
            }
            return succeeds;
        });
        // Takes back the preference but not the gem. The failure test still expects gem 0
        // afterwards, so undoing inventory changes is the module's part and a participant reverts
        // just its own data.
        participant.revert = GrantParticipant::Revert([this](const PurchaseInfo&) {
            journal->push_back(name + " reverts");
            Engine::Preferences::DeleteKey(name);
        });
        return participant;
    }
};

TEST_F(TradwellGrantTest, ParticipantsRunInsideTheGrantAndTheirChangesAreStoredInItsSave) {
    std::vector<std::string> journal;
    Participant passes{"passes", true, &journal};
    Start();
    Tradwell::AddGrantParticipant(passes.Make());
    std::vector<std::string> order;
    // Subscribed after Start, so it hears the additions of the deliveries and none from the start.
    Tuckery::ItemAdded().Subscribe([&order](const std::string& id, const std::int32_t&) { order.push_back(id); });

    EXPECT_EQ(Service().Deliver("test.coins", true), GrantOutcome::Granted);
    // A renewal grants nothing, so no participant is asked.
    EXPECT_EQ(Service().Deliver("test.vip", false, true), GrantOutcome::Granted);

    EXPECT_EQ(journal, std::vector<std::string>{"passes grants test.coins for the player"});
    // The module's own changes come first.
    EXPECT_EQ(order, (std::vector<std::string>{"test.coins", "coins", "booster", "gem"}));
    // The test calls no Save of its own before this, so the gem and the preference can survive
    // only if the grant's own save carried them.
    Restart();
    EXPECT_EQ(Stored(), (Quantities{{"test.coins", 1}, {"coins", 100}, {"booster", 1}, {"gem", 1}}));
    EXPECT_EQ(Engine::Preferences::GetInt("passes"), 10);
}

TEST_F(TradwellGrantTest, AFailingParticipantLeavesNothingOfTheGrantAndTheNextDeliveryGrantsItOnce) {
    std::vector<std::string> journal;
    Participant first{"first", true, &journal};
    Participant failing{"failing", false, &journal};
    Participant never{"never", true, &journal};
    Start();
    // Participants are asked in the order they are added. The one that fails stands in the middle,
    // with one that has already granted before it and one that must not be reached after it.
    for (Participant* participant : {&first, &failing, &never}) {
        Tradwell::AddGrantParticipant(participant->Make());
    }
    bool handlerHeard = false;
    Tradwell::Purchased().Subscribe([&handlerHeard](const PurchaseInfo&, bool, bool) { handlerHeard = true; });

    EXPECT_EQ(Service().Deliver("test.coins", true, false, "GPA.7"), GrantOutcome::ParticipantFailed);

    // The revert runs backwards and begins with the participant that failed, since it had made
    // changes too. The one named never is neither asked nor reverted.
    EXPECT_EQ(journal, (std::vector<std::string>{"first grants test.coins for the player",
                                                 "failing grants test.coins for the player", "failing reverts",
                                                 "first reverts"}));
    EXPECT_FALSE(handlerHeard);
    EXPECT_EQ(Owned(Tracked), With({}));
    // A recorded id would make the next delivery of GPA.7 count as granted already, and the player
    // would get nothing.
    EXPECT_FALSE(GrantedTransactions::Contains("GPA.7"));
    EXPECT_TRUE(
        Wrote("Tradwell",
              "The purchase of test.coins was not granted (ParticipantFailed); the store is to deliver it again."));
    // Whatever is committed next does not carry any of it.
    Engine::Preferences::Save();
    Restart();
    EXPECT_EQ(Stored(), Quantities{});
    EXPECT_FALSE(Engine::Preferences::HasKey("first"));
    EXPECT_FALSE(Engine::Preferences::HasKey("failing"));

    journal.clear();
    Start();
    // The failing participant is not added after the restart, so the retry can pass. One gem in
    // the result means that first took part once in the successful grant.
    Tradwell::AddGrantParticipant(first.Make());
    EXPECT_EQ(Service().Deliver("test.coins", true, false, "GPA.7"), GrantOutcome::Granted);
    EXPECT_EQ(Owned(Tracked), With({{"test.coins", 1}, {"coins", 100}, {"booster", 1}, {"gem", 1}}));
}

TEST_F(TradwellGrantTest, ARemovedParticipantIsNotAskedAgain) {
    std::vector<std::string> journal;
    Participant passes{"passes", true, &journal};
    Start();
    // Kept in a variable because removal takes the grant delegate of the participant that was
    // added. The second removal answers false, as it is no longer there.
    const GrantParticipant participant = passes.Make();
    Tradwell::AddGrantParticipant(participant);
    EXPECT_TRUE(Tradwell::RemoveGrantParticipant(participant.grant));
    EXPECT_FALSE(Tradwell::RemoveGrantParticipant(participant.grant));

    Service().Deliver("test.coins", true);

    EXPECT_TRUE(journal.empty());
}

TEST_F(TradwellGrantTest, WithoutAReadyInventoryNothingIsGrantedAndTheNextDeliveryGrantsItWhole) {
    // Leaves the inventory without a ready state, while the purchasing module still becomes ready.
    // Its parts are started by hand below.
    inventoryConfig["Enabled"] = false;
    Restart();
    Tuckery::Instance().Initialize();
    Register();
    Tradwell::Instance().Initialize();
    // Stops the test if the module itself is not ready; the refusal below would then say nothing
    // about the inventory.
    ASSERT_TRUE(Tradwell::Instance().Ready());
    bool handlerHeard = false;
    Tradwell::Purchased().Subscribe([&handlerHeard](const PurchaseInfo&, bool, bool) { handlerHeard = true; });
    // Analytics is started before the delivery, so that the empty journal below is a result of the
    // refused grant.
    StartAnalytics();

    EXPECT_EQ(Service().Deliver("test.coins", true), GrantOutcome::InventoryNotReady);

    EXPECT_FALSE(handlerHeard);
    EXPECT_TRUE(AnalyticsJournal().empty());
    EXPECT_TRUE(
        Wrote("Tradwell",
              "The purchase of test.coins was not granted (InventoryNotReady); the store is to deliver it again."));
    inventoryConfig["Enabled"] = true;
    Restart();
    EXPECT_EQ(Stored(), Quantities{});
    Start();
    EXPECT_EQ(Service().Deliver("test.coins", false), GrantOutcome::Granted);
    EXPECT_EQ(Stored(), (Quantities{{"test.coins", 1}, {"coins", 100}, {"booster", 1}}));
}

TEST_F(TradwellGrantTest, ASaveThatFailsTakesTheGrantBackAndTheNextDeliveryGrantsItOnce) {
    Start();
    // Returning true makes a storage step fail. Here that is the commit alone; the other steps go
    // through.
    Engine::StorageFaults::Set([](Engine::StorageStep step, const std::filesystem::path&) {
        return step == Engine::StorageStep::PreferenceCommit;
    });

    EXPECT_EQ(Service().Deliver("test.coins", false, false, "GPA.9"), GrantOutcome::SaveFailed);

    EXPECT_EQ(Owned(Tracked), With({}));
    EXPECT_FALSE(GrantedTransactions::Contains("GPA.9"));
    // The grant's writes wait for no later commit: one that succeeds stores none of them.
    Engine::StorageFaults::Clear();
    Engine::Preferences::Save();
    Restart();
    EXPECT_EQ(Stored(), Quantities{});
    EXPECT_TRUE(GrantedTransactions::Ids().empty());

    Start();
    EXPECT_EQ(Service().Deliver("test.coins", false, false, "GPA.9"), GrantOutcome::Granted);
    // The repeat is answered from the record: the amounts below are those of one grant and GPA.9
    // is listed once.
    EXPECT_EQ(Service().Deliver("test.coins", false, false, "GPA.9"), GrantOutcome::Granted);
    Restart();
    EXPECT_EQ(Stored(), (Quantities{{"test.coins", 1}, {"coins", 100}, {"booster", 1}}));
    EXPECT_EQ(GrantedTransactions::Ids(), std::vector<std::string>{"GPA.9"});
}

// There is no Restart between the failure and the retry, so the retry meets whatever the rollback
// left in memory. Had GPA.3 stayed recorded, nothing would be added; had the items stayed, coins
// would end at 200 instead of 100.
TEST_F(TradwellGrantTest, ASaveThatFailsInTheSameRunIsTakenBackInMemoryAndTheRetryGrantsOnce) {
    Start();
    Engine::StorageFaults::Set([](Engine::StorageStep step, const std::filesystem::path&) {
        return step == Engine::StorageStep::PreferenceCommit;
    });
    EXPECT_EQ(Service().Deliver("test.coins", true, false, "GPA.3"), GrantOutcome::SaveFailed);
    Engine::StorageFaults::Clear();

    EXPECT_EQ(Service().Deliver("test.coins", true, false, "GPA.3"), GrantOutcome::Granted);

    EXPECT_EQ(Owned(Tracked), With({{"test.coins", 1}, {"coins", 100}, {"booster", 1}}));
    Restart();
    EXPECT_EQ(Stored(), (Quantities{{"test.coins", 1}, {"coins", 100}, {"booster", 1}}));
}

/// Where in a grant the process dies: inside the n-th item addition, inside the participant, or
/// at the commit of the grant's save.
struct KillCase {
    const char* name;
    // Counts from 1; 0 means no kill at an item. With inParticipant false as well, 0 selects the
    // kill at the commit.
    int atItemAdded;
    bool inParticipant;
};

class TradwellKillTest : public TradwellGrantTest, public ::testing::WithParamInterface<KillCase> {};

/// From now on nothing reaches storage, as in a process that died; the restart then closes the
/// preferences without committing.
void Kill() {
    Engine::StorageFaults::Set([](Engine::StorageStep, const std::filesystem::path&) { return true; });
}

TEST_P(TradwellKillTest, AKillAnywhereInAGrantLeavesNothingOfItAndTheNextDeliveryGrantsItWhole) {
    const KillCase& c = GetParam();
    std::vector<std::string> journal;
    Participant passes{"passes", true, &journal};
    if (c.inParticipant) {
        passes.during = [] { Kill(); };
    }
    Start();
    Tradwell::AddGrantParticipant(passes.Make());
    int added = 0;
    Tuckery::ItemAdded().Subscribe([&added, &c](const std::string&, const std::int32_t&) {
        // Additions arrive as test.coins, coins, booster and then the participant's gem, so 1 to 3
        // fall on the module's own changes. The counter is raised before the comparison and
        // therefore never matches 0.
        if (++added == c.atItemAdded) {
            Kill();
        }
    });
    if (c.atItemAdded == 0 && !c.inParticipant) {
        // Storage works until the first commit, which fails together with all steps after it. The
        // flag sits behind a shared pointer so that copies of the callback see the same value.
        Engine::StorageFaults::Set(
            [dead = std::make_shared<bool>(false)](Engine::StorageStep step, const std::filesystem::path&) {
                *dead = *dead || step == Engine::StorageStep::PreferenceCommit;
                return *dead;
            });
    }

    // The exact outcome is left open, since the kill points need not fail in the same way; what
    // counts is that the store is not told Granted.
    EXPECT_NE(Service().Deliver("test.coins", true, false, "GPA.5"), GrantOutcome::Granted);
    // The test does not clear the fault itself, yet the deliveries below must be saved, so it
    // relies on Restart to lift it.
    Restart();

    EXPECT_EQ(Stored(), Quantities{});
    EXPECT_TRUE(GrantedTransactions::Ids().empty());
    EXPECT_FALSE(Engine::Preferences::HasKey("passes"));
    Start();
    // Has the same preference key but no during, so the second run is not killed again.
    Participant again{"passes", true, &journal};
    Tradwell::AddGrantParticipant(again.Make());
    EXPECT_EQ(Service().Deliver("test.coins", false, false, "GPA.5"), GrantOutcome::Granted);
    EXPECT_EQ(Service().Deliver("test.coins", false, false, "GPA.5"), GrantOutcome::Granted);
    Restart();
    EXPECT_EQ(Stored(), (Quantities{{"test.coins", 1}, {"coins", 100}, {"booster", 1}, {"gem", 1}}));
    EXPECT_EQ(Engine::Preferences::GetInt("passes"), 10);
}

// For test.coins the additions are 1 test.coins, 2 coins and 3 booster, which gives the first
// three rows their numbers. If the product gains a reward, the row for the last one has to move.
INSTANTIATE_TEST_SUITE_P(KillPoints, TradwellKillTest,
                         ::testing::Values(KillCase{"AfterTheOwnershipItem", 1, false},
                                           KillCase{"AfterTheFirstReward", 2, false},
                                           KillCase{"AfterTheLastReward", 3, false},
                                           KillCase{"InTheParticipant", 0, true}, KillCase{"AtTheCommit", 0, false}),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace LongshotTests::Purchases
