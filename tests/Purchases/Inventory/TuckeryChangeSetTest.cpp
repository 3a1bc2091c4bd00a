/*
 * Checks that a ChangeSet groups inventory changes into one save, or undoes them together. While a
 * set is open, changes show in memory at once but the store keeps its earlier content, whatever
 * asks for a save. Commit writes the result and reports success; Discard, or the end of the set's
 * scope without a commit, restores the earlier entries. Storage faults stand in for a failing
 * write.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "Engine/Storage/StorageFaults.h"
#include "Foundation/Runtime/GlobalEventsManager.h"
#include "TuckeryTestSupport.h"

namespace LongshotTests::Inventory {
namespace {

using Entries = std::vector<InventoryEntry>;

class TuckeryChangeSetTest : public TuckeryFixture {
protected:
    // Makes just the commit step of the preferences fail. The fault stays set until Clear, so a
    // test must clear it before it relies on storage again.
    static void FailCommits() {
        Engine::StorageFaults::Set([](Engine::StorageStep step, const std::filesystem::path&) {
            return step == Engine::StorageStep::PreferenceCommit;
        });
    }
};

TEST_F(TuckeryChangeSetTest, WithAutoSaveNothingIsStoredUntilTheSetCommitsAndThenEverythingIsInOneSave) {
    Start();
    Tuckery::AddItem("open", 1);
    {
        Tuckery::ChangeSet changes;
        Tuckery::AddItem("open", 2);
        Tuckery::AddItem("capped", 1);
        Tuckery::RemoveItem("open", 1);
        Tuckery::Save();
        // Memory already holds 1 + 2 - 1 = 2, yet even the explicit Save leaves the earlier 1 in
        // the store.
        EXPECT_EQ(Stored(), (Entries{{"open", 1}}));

        EXPECT_TRUE(changes.Commit());
    }
    EXPECT_EQ(Stored(), (Entries{{"open", 2}, {"capped", 1}}));
    // Once closed, every change saves again.
    Tuckery::AddItem("single", 1);
    EXPECT_EQ(Stored(), (Entries{{"open", 2}, {"capped", 1}, {"single", 1}}));
}

TEST_F(TuckeryChangeSetTest, WithoutAutoSaveTheSaveSignalWaitsForTheSet) {
    Restart(TestConfig(false));
    Start();
    Tuckery::ChangeSet changes;
    Tuckery::AddItem("open", 4);

    QuillmereGames::GlobalEventsManager::Save().Raise();
    EXPECT_EQ(Stored(), std::nullopt);

    EXPECT_TRUE(changes.Commit());
    EXPECT_EQ(Stored(), (Entries{{"open", 4}}));
}

TEST_F(TuckeryChangeSetTest, ACommitThatCannotWriteSaysSo) {
    Start();
    Tuckery::ChangeSet changes;
    Tuckery::AddItem("open", 4);
    FailCommits();

    EXPECT_FALSE(changes.Commit());
    Engine::StorageFaults::Clear();
    // The restart drops the state in memory, so what is read next is what really reached the disk.
    Restart();
    EXPECT_EQ(Stored(), std::nullopt);
}

TEST_F(TuckeryChangeSetTest, DiscardPutsEveryEntryBackAndAnnouncesTheDifferences) {
    Start();
    Tuckery::AddItem("capped", 3);
    Tuckery::AddItem("open", 5);
    Listen();
    {
        Tuckery::ChangeSet changes;
        Tuckery::RemoveItem("capped", 2);
        Tuckery::AddItem("open", 2);
        Tuckery::AddItem("single", 1);
        // Forgets the events of the set's own changes, leaving those that Discard raises.
        heard.clear();

        changes.Discard();
    }

    // Capped went from 3 to 1 and gets 2 back; open went from 5 to 7 and loses 2; single did not
    // exist and loses its 1.
    EXPECT_EQ(heard, (std::vector<Heard>{{"added", "capped", 2}, {"removed", "open", 2}, {"removed", "single", 1}}));
    EXPECT_EQ(Tuckery::GetOwnedQuantity("capped"), 3);
    EXPECT_EQ(Tuckery::GetOwnedQuantity("open"), 5);
    // An entry the set created is gone again, as if it had never been.
    EXPECT_EQ(Tuckery::GetEntries().size(), 2u);
    EXPECT_EQ(Stored(), (Entries{{"capped", 3}, {"open", 5}}));
}

TEST_F(TuckeryChangeSetTest, ASetThatEndsOpenIsDiscarded) {
    Start();
    Tuckery::AddItem("open", 1);
    {
        Tuckery::ChangeSet changes;
        Tuckery::AddItem("open", 9);
    }
    EXPECT_EQ(Tuckery::GetOwnedQuantity("open"), 1);
    // This change is saved at once, which shows that the discarded set no longer holds saves back.
    Tuckery::AddItem("capped", 1);
    EXPECT_EQ(Stored(), (Entries{{"open", 1}, {"capped", 1}}));
}

TEST_F(TuckeryChangeSetTest, DiscardAfterAFailedCommitWritesThePreviousStateOverTheSetsWrite) {
    Start();
    Tuckery::AddItem("open", 1);
    Tuckery::ChangeSet changes;
    Tuckery::AddItem("open", 9);
    FailCommits();
    ASSERT_FALSE(changes.Commit());

    // Discard runs while commits still fail, so it can only replace the pending value. Without
    // that, the later Preferences::Save would write the set's 9.
    changes.Discard();
    Engine::StorageFaults::Clear();
    // The next commit of anything carries the previous state, not the set's.
    Engine::Preferences::Save();
    Restart();

    EXPECT_EQ(Stored(), (Entries{{"open", 1}}));
}

TEST_F(TuckeryChangeSetTest, OnlyOneSetIsOpenAtATime) {
    Start();
    Tuckery::ChangeSet changes;

    EXPECT_THROW({ Tuckery::ChangeSet other; }, std::logic_error);
    // Committing ends the set although its object is still in scope, so another may open.
    changes.Commit();
    EXPECT_NO_THROW({ Tuckery::ChangeSet other; });
}

} // namespace
} // namespace LongshotTests::Inventory
