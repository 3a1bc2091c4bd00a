/*
 * Runs the folder lock against real files in a temporary folder: one claim at a time, ended by
 * Release or destruction and carried along by a move, with an error text when the claim fails.
 */
#include "Engine/Storage/FolderLock.h"

#include <gtest/gtest.h>

#include "Engine/Storage/Files.h"
#include "Support/TempFolder.h"

namespace Engine {
namespace {

TEST(FolderLockTest, OneHolderAtATime) {
    Testing::TempFolder folder;
    const auto file = folder / "app.lock";
    FolderLock first = FolderLock::TryAcquire(file);
    ASSERT_EQ(first.State(), FolderLock::Outcome::Held) << first.Error();

    // Both claims come from one process, and the second must still be refused. Busy is an ordinary
    // answer, so its error text stays empty, unlike that of Failed.
    FolderLock second = FolderLock::TryAcquire(file);
    EXPECT_EQ(second.State(), FolderLock::Outcome::Busy);
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(second.Error(), "");

    first.Release();
    EXPECT_EQ(first.State(), FolderLock::Outcome::None);
    second = FolderLock::TryAcquire(file);
    EXPECT_TRUE(second.Held()) << second.Error();
    EXPECT_TRUE(Files::IsFile(file)) << "the lock file stays";
}

TEST(FolderLockTest, TheClaimMovesWithTheObjectAndEndsWithIt) {
    Testing::TempFolder folder;
    const auto file = folder / "app.lock";
    {
        FolderLock held = FolderLock::TryAcquire(file);
        FolderLock moved = std::move(held);
        EXPECT_EQ(held.State(), FolderLock::Outcome::None);
        EXPECT_TRUE(moved.Held());
        // The probe is a temporary that dies with this statement. Busy shows that the move carried
        // the claim over.
        EXPECT_EQ(FolderLock::TryAcquire(file).State(), FolderLock::Outcome::Busy);
    }
    // No Release was called: the end of the block gave the claim up.
    EXPECT_TRUE(FolderLock::TryAcquire(file).Held());
}

TEST(FolderLockTest, AFolderThatIsNotThereFails) {
    Testing::TempFolder folder;
    const FolderLock lock = FolderLock::TryAcquire(folder / "missing" / "app.lock");
    EXPECT_EQ(lock.State(), FolderLock::Outcome::Failed);
    EXPECT_NE(lock.Error().find("missing"), std::string::npos) << lock.Error();
}

} // namespace
} // namespace Engine
