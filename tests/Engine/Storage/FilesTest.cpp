/*
 * Checks file reading, replacing, creating, deleting and listing, with weight on what is left
 * behind when a write fails. A write goes through a temporary file in the target's folder, which
 * is synced and then given its final name, so readers find the old contents or the new, not a
 * mixture. StorageFaults makes a chosen step fail, and the folder listing afterwards shows whether
 * a temporary file stayed. WriteAtomic replaces an existing file, while WriteNew and MoveNew
 * refuse a taken name and say so through nameTaken. The last tests cover the naming of temporary
 * files and the sweep that removes those left by other processes.
 */
#include "Engine/Storage/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "Engine/Core/ProcessState.h"
#include "Engine/Storage/StorageFaults.h"
#include "Support/RunTogether.h"
#include "Support/TempFolder.h"

namespace Engine {
namespace {

class FilesTest : public ::testing::Test {
protected:
    // Fault hooks are set by some tests and not cleared by them, so the state is reset on both
    // sides of each test.
    void SetUp() override { ProcessState::ResetAll(); }
    void TearDown() override { ProcessState::ResetAll(); }

    // GoogleTest builds a new fixture object for each test, so each starts with its own folder.
    Testing::TempFolder folder;
};

TEST_F(FilesTest, MissingFileReadsAsEmptyWithoutError) {
    // The preset text shows that a missing file clears the error: no value with an empty error
    // means absent, while no value with a text means that reading failed.
    std::string error = "stale";
    EXPECT_FALSE(Files::ReadAll(folder / "none.txt", &error).has_value());
    EXPECT_EQ(error, "");
    EXPECT_FALSE(Files::ReadAllBytes(folder / "none.txt").has_value());
}

TEST_F(FilesTest, FolderReadsAsEmptyWithAnError) {
    std::string error;
    EXPECT_FALSE(Files::ReadAll(folder.Path(), &error).has_value());
    EXPECT_NE(error, "");
}

TEST_F(FilesTest, WrittenBytesReadBackExactly) {
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end: 8 + 2 + 4 + 1 + 4 + 1 = 20.
    std::string bytes("line one\r\nzero\0byte\xff", 20);
    ASSERT_TRUE(Files::WriteAtomic(folder / "a.bin", bytes));
    EXPECT_EQ(Files::ReadAll(folder / "a.bin"), bytes);
    auto raw = Files::ReadAllBytes(folder / "a.bin");
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(std::string(raw->begin(), raw->end()), bytes);
}

TEST_F(FilesTest, EmptyFileReadsAsEmptyContents) {
    ASSERT_TRUE(Files::WriteAtomic(folder / "empty", std::string_view()));
    // Compares an optional with an empty string, so a result without a value would fail: an empty
    // file is not a missing one.
    EXPECT_EQ(Files::ReadAll(folder / "empty"), std::string());
}

TEST_F(FilesTest, ReplaceOverwritesAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(Files::WriteAtomic(folder / "store", std::string_view("old contents")));
    std::vector<std::uint8_t> replacement{'n', 'e', 'w'};
    ASSERT_TRUE(Files::WriteAtomic(folder / "store", replacement));
    EXPECT_EQ(Files::ReadAll(folder / "store"), "new");
    // The listing would also show a temporary file if one had stayed.
    EXPECT_EQ(Files::List(folder.Path()), std::vector<std::string>{"store"});
}

TEST_F(FilesTest, ReplaceCreatesMissingParentFolders) {
    ASSERT_TRUE(Files::WriteAtomic(folder / "Languages" / "en.txt", std::string_view("k = v")));
    EXPECT_EQ(Files::ReadAll(folder / "Languages" / "en.txt"), "k = v");
}

TEST_F(FilesTest, NewFileIsPrivateToTheUser) {
    ASSERT_TRUE(Files::WriteAtomic(folder / "secret", std::string_view("x")));
    struct stat info {};
    ASSERT_EQ(::stat((folder / "secret").c_str(), &info), 0);
    // Read and write for the owner, nothing for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

struct FaultCase {
    const char* name;
    StorageStep step;
};

// GoogleTest finds this by argument-dependent lookup and prints the step's name instead of the raw
// bytes of the struct.
void PrintTo(const FaultCase& param, std::ostream* out) {
    *out << param.name;
}

// Runs once for each fault case, with the folder and resets of FilesTest.
class AtomicReplaceFaultTest : public FilesTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(AtomicReplaceFaultTest, FailureBeforeTheRenameLeavesTheOldFileWhole) {
    auto target = folder / "playerData.cofferly";
    // Old and new contents differ in both length and letter, so a partly replaced file could not
    // pass for the old one.
    std::string old(4096, 'o');
    ASSERT_TRUE(Files::WriteAtomic(target, old));
    std::vector<StorageStep> asked;
    // The hook is asked before a step is taken, and returning true makes that step fail. The
    // recorded steps show how far the write came.
    StorageFaults::Set([&](StorageStep step, const std::filesystem::path&) {
        asked.push_back(step);
        return step == GetParam().step;
    });

    auto result = Files::WriteAtomic(target, std::string(8192, 'n'));

    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("injected failure"), std::string::npos) << result.error;
    EXPECT_EQ(Files::ReadAll(target), old);
    EXPECT_EQ(Files::List(folder.Path()), std::vector<std::string>{"playerData.cofferly"});
    // The failing step is the last one asked for, so the write did not go on after it.
    EXPECT_EQ(asked.back(), GetParam().step);
}

// With no earlier file to fall back on, a failed write must leave neither the target nor a
// temporary file.
TEST_P(AtomicReplaceFaultTest, FailureWithoutAnOldFileLeavesNoFile) {
    StorageFaults::Set([&](StorageStep step, const std::filesystem::path&) { return step == GetParam().step; });
    EXPECT_FALSE(Files::WriteAtomic(folder / "fresh", std::string_view("data")));
    EXPECT_TRUE(Files::List(folder.Path()).empty());
}

// SyncFolder is not among these steps: it comes after the rename, when the new contents are
// already in place, and has its own test below.
INSTANTIATE_TEST_SUITE_P(Steps, AtomicReplaceFaultTest,
                         ::testing::Values(FaultCase{"CreateTemp", StorageStep::CreateTemp},
                                           FaultCase{"Write", StorageStep::Write},
                                           FaultCase{"SyncFile", StorageStep::SyncFile},
                                           FaultCase{"Rename", StorageStep::Rename}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilesTest, FailedFolderSyncAfterTheRenameKeepsTheNewContents) {
    ASSERT_TRUE(Files::WriteAtomic(folder / "store", std::string_view("old")));
    bool asked = false;
    // Recording the question makes sure the sync was attempted, since otherwise the write would
    // succeed without testing anything.
    StorageFaults::Set([&](StorageStep step, const std::filesystem::path&) {
        asked = asked || step == StorageStep::SyncFolder;
        return step == StorageStep::SyncFolder;
    });
    EXPECT_TRUE(Files::WriteAtomic(folder / "store", std::string_view("new")));
    EXPECT_TRUE(asked);
    EXPECT_EQ(Files::ReadAll(folder / "store"), "new");
}

TEST_F(FilesTest, ReplaceIntoAFolderThatCannotBeCreatedFails) {
    ASSERT_TRUE(Files::WriteAtomic(folder / "blocker", std::string_view("a file")));
    // A file stands where the parent folder would have to be, so creating the parents fails and
    // the write with it.
    auto result = Files::WriteAtomic(folder / "blocker" / "inner.txt", std::string_view("x"));
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error, "");
    EXPECT_EQ(Files::ReadAll(folder / "blocker"), "a file");
}

TEST_F(FilesTest, ReplaceOfAFolderFailsAndKeepsIt) {
    ASSERT_TRUE(Files::CreateFolder(folder / "Languages"));
    // A folder holds the target's name, so the final rename cannot succeed and the temporary file
    // must be cleared away.
    EXPECT_FALSE(Files::WriteAtomic(folder / "Languages", std::string_view("x")));
    EXPECT_TRUE(Files::IsFolder(folder / "Languages"));
    EXPECT_EQ(Files::List(folder.Path()), std::vector<std::string>{"Languages"});
}

TEST_F(FilesTest, DeleteRemovesAFileAndAcceptsAMissingOne) {
    ASSERT_TRUE(Files::WriteAtomic(folder / "f", std::string_view("x")));
    EXPECT_TRUE(Files::Delete(folder / "f"));
    EXPECT_FALSE(Files::Exists(folder / "f"));
    // Deleting again succeeds, because the wanted state, no such file, is already reached.
    EXPECT_TRUE(Files::Delete(folder / "f"));
}

TEST_F(FilesTest, DeleteRefusesAFolder) {
    ASSERT_TRUE(Files::CreateFolder(folder / "d"));
    // Folders go through DeleteFolder, so a wrong path given to Delete cannot remove one.
    EXPECT_FALSE(Files::Delete(folder / "d"));
    EXPECT_TRUE(Files::IsFolder(folder / "d"));
}

TEST_F(FilesTest, DeleteFolderRemovesEverythingInside) {
    ASSERT_TRUE(Files::WriteAtomic(folder / "Languages" / "en.txt", std::string_view("a")));
    ASSERT_TRUE(Files::WriteAtomic(folder / "Languages" / "sub" / "tr.txt", std::string_view("b")));
    EXPECT_TRUE(Files::DeleteFolder(folder / "Languages"));
    EXPECT_FALSE(Files::Exists(folder / "Languages"));
    // As with Delete, a folder that is already gone counts as success.
    EXPECT_TRUE(Files::DeleteFolder(folder / "Languages"));
}

TEST_F(FilesTest, CreateFolderFailsWhenAFileIsInTheWay) {
    ASSERT_TRUE(Files::WriteAtomic(folder / "x", std::string_view("file")));
    EXPECT_FALSE(Files::CreateFolder(folder / "x"));
    EXPECT_TRUE(Files::CreateFolder(folder / "y" / "z"));
    // The repeat succeeds: an existing folder is fine, and only an entry of another kind, such as
    // the file x, makes it fail.
    EXPECT_TRUE(Files::CreateFolder(folder / "y" / "z"));
    EXPECT_TRUE(Files::IsFolder(folder / "y" / "z"));
}

TEST_F(FilesTest, ListGivesSortedNamesAndNothingForAMissingFolder) {
    // Written in the order b, a, so a sorted listing cannot come from creation order alone.
    ASSERT_TRUE(Files::WriteAtomic(folder / "b.txt", std::string_view("")));
    ASSERT_TRUE(Files::WriteAtomic(folder / "a.txt", std::string_view("")));
    ASSERT_TRUE(Files::CreateFolder(folder / "c"));
    EXPECT_EQ(Files::List(folder.Path()), (std::vector<std::string>{"a.txt", "b.txt", "c"}));
    EXPECT_TRUE(Files::List(folder / "missing").empty());
    EXPECT_TRUE(Files::IsFile(folder / "a.txt"));
    EXPECT_FALSE(Files::IsFile(folder / "c"));
}

// The create-only operations never replace what has the name, whatever kind of entry it is.
TEST_F(FilesTest, CreateOnlyWritesAndMovesNeverReplaceAnEntry) {
    ASSERT_TRUE(Files::WriteAtomic(folder / "taken", std::string_view("first")));
    ASSERT_TRUE(Files::CreateFolder(folder / "folder"));
    ASSERT_TRUE(Files::WriteAtomic(folder / "source", std::string_view("moved")));
    // One name is held by a file and the other by a folder, and both operations must treat them
    // alike.
    for (const char* name : {"taken", "folder"}) {
        SCOPED_TRACE(name);
        auto written = Files::WriteNew(folder / name, "second");
        EXPECT_FALSE(written);
        EXPECT_TRUE(written.nameTaken);
        auto moved = Files::MoveNew(folder / "source", folder / name);
        EXPECT_FALSE(moved);
        EXPECT_TRUE(moved.nameTaken);
    }
    EXPECT_EQ(Files::ReadAll(folder / "taken"), "first");
    EXPECT_EQ(Files::ReadAll(folder / "source"), "moved");
    EXPECT_EQ(Files::List(folder.Path()), (std::vector<std::string>{"folder", "source", "taken"}))
        << "no temporary file is left";

    // The parent folder Settings does not exist yet, so WriteNew has to create it too.
    ASSERT_TRUE(Files::WriteNew(folder / "Settings" / "fresh", "new"));
    EXPECT_EQ(Files::ReadAll(folder / "Settings" / "fresh"), "new");
    EXPECT_EQ(Files::List(folder / "Settings"), std::vector<std::string>{"fresh"}) << "no temporary file is left";
    struct stat info {};
    ASSERT_EQ(::stat((folder / "Settings" / "fresh").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_TRUE(Files::MoveNew(folder / "source", folder / "target"));
    EXPECT_EQ(Files::ReadAll(folder / "target"), "moved");
    EXPECT_FALSE(Files::Exists(folder / "source"));

    // A missing source is a failure too, but no name was in the way, so nameTaken stays false and
    // the caller can tell the two apart.
    auto missing = Files::MoveNew(folder / "none", folder / "elsewhere");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.nameTaken);
}

TEST_F(FilesTest, WriteNewThatFailsLeavesNothing) {
    for (const StorageStep failing :
         {StorageStep::CreateTemp, StorageStep::Write, StorageStep::SyncFile, StorageStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        // Captures the step by value and is replaced in each round.
        StorageFaults::Set([failing](StorageStep step, const std::filesystem::path&) { return step == failing; });
        const auto result = Files::WriteNew(folder / "new", std::string_view("bytes"));
        // Cleared before the checks, so the next round and the listing run without an injected
        // fault.
        StorageFaults::Clear();
        EXPECT_FALSE(result);
        // An injected fault must not look like a lost race for the name.
        EXPECT_FALSE(result.nameTaken);
        EXPECT_NE(result.error, "");
        EXPECT_TRUE(Files::List(folder.Path()).empty());
    }
}

// Writers racing for one name: exactly one creates it, and the file is that writer's, whole.
TEST_F(FilesTest, WritersRacingForOneNameLeaveOneWholeFile) {
    constexpr int rounds = 20;
    constexpr int writers = 6;
    for (int round = 0; round < rounds; ++round) {
        const auto target = folder / ("race-" + std::to_string(round));
        // Sized before the threads start, so each writer fills its own element and no lock is
        // needed.
        std::vector<FileResult> outcomes(writers);
        Testing::RunTogether(writers, [&](int i) {
            // Each writer uses its own letter, so a file mixed from two writers would show in the
            // contents.
            outcomes[i] = Files::WriteNew(target, std::string(4096, static_cast<char>('a' + i)));
        });
        const auto winners = std::count_if(outcomes.begin(), outcomes.end(), [](const FileResult& r) { return r.ok; });
        const auto losers =
            std::count_if(outcomes.begin(), outcomes.end(), [](const FileResult& r) { return r.nameTaken; });
        ASSERT_EQ(winners, 1) << "round " << round;
        // Counting by nameTaken also proves why the others lost: a writer that failed for another
        // reason would leave the count short of 5.
        ASSERT_EQ(losers, writers - 1) << "round " << round;
        // The winner's index gives its letter: index 2 must have left 4096 times 'c'.
        const auto winner =
            std::find_if(outcomes.begin(), outcomes.end(), [](const FileResult& r) { return r.ok; }) - outcomes.begin();
        EXPECT_EQ(Files::ReadAll(target), std::string(4096, static_cast<char>('a' + winner)));
    }
    // One file for each of the 20 rounds; a temporary file left by a losing writer would raise the
    // number.
    EXPECT_EQ(Files::List(folder.Path()).size(), static_cast<std::size_t>(rounds)) << "no temporary file is left";
}

TEST_F(FilesTest, TemporaryNamesAreTheAtomicWritersOwn) {
    // The form is a leading dot, a target name that is not empty, ".tmp-", digits, a dash and
    // digits up to the end. In ".x.tmp-1-2.tmp-3-4" the last ".tmp-" counts, and what stands
    // before it is the target's name.
    const std::pair<const char*, bool> cases[] = {
        {".store-settings.json.tmp-4242-0", true},
        {".preferences.sqlite.tmp-1-17", true},
        {".a.tmp-1-2", true},
        {".x.tmp-1-2.tmp-3-4", true},
        {"store-settings.json.tmp-4242-0", false}, // no leading dot
        {"..tmp-1-2", false},                      // no target name
        {".x.tmp-1", false},
        {".x.tmp--2", false},
        {".x.tmp-1-", false},
        {".x.tmp-a-2", false},
        {".x.tmp-1-2b", false},
        {".hidden", false},
        {"", false},
    };
    for (const auto& [name, temporary] : cases) {
        EXPECT_EQ(Files::IsTemporaryName(name), temporary) << name;
    }
}

TEST_F(FilesTest, LeftoverTemporariesOfOtherProcessesAreRemoved) {
    // The first number in a temporary name is a process id, and the sweep uses it to tell this
    // process's files from others.
    const std::string dead = std::to_string(::getpid() + 1);
    const std::string own = std::to_string(::getpid());
    ASSERT_TRUE(Files::CreateFolder(folder / "Languages" / "deeper"));
    // Spread over three levels, so the sweep must go down into subfolders.
    const std::vector<std::string> leftovers = {
        "." + std::string("store-settings.json.tmp-") + dead + "-0",
        "Languages/.en.txt.tmp-" + dead + "-3",
        "Languages/deeper/.x.tmp-" + dead + "-1",
    };
    // The last name here ends like a temporary one but has no leading dot, so it must stay.
    const std::vector<std::string> kept = {
        "store-settings.json",
        ".store-settings.json.tmp-" + own + "-0", // this process may be writing it
        "Languages/en.txt",
        "Languages/notes.tmp-1-2",
    };
    for (const auto& name : leftovers) {
        ASSERT_TRUE(Files::WriteAtomic(folder / name, std::string_view("half a write")));
    }
    for (const auto& name : kept) {
        ASSERT_TRUE(Files::WriteAtomic(folder / name, std::string_view("keep")));
    }
    // A link to a folder elsewhere is not followed.
    Testing::TempFolder elsewhere;
    // Its name would match the sweep, so it survives only if the link is not followed.
    const auto outside = elsewhere / (".other.tmp-" + dead + "-0");
    ASSERT_TRUE(Files::WriteAtomic(outside, std::string_view("not ours")));
    std::filesystem::create_directory_symlink(elsewhere.Path(), folder / "link");

    const auto sweep = Files::RemoveLeftoverTemporaries(folder.Path());
    EXPECT_TRUE(sweep.errors.empty());
    std::vector<std::string> removed;
    for (const auto& path : sweep.removed) {
        // Made relative to the folder so that the paths can be compared with the names above. Both
        // lists are sorted because the order of removal does not matter.
        removed.push_back(std::filesystem::relative(path, folder.Path()).string());
    }
    std::sort(removed.begin(), removed.end());
    auto expected = leftovers;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    for (const auto& name : leftovers) {
        EXPECT_FALSE(Files::Exists(folder / name)) << name;
    }
    for (const auto& name : kept) {
        EXPECT_TRUE(Files::Exists(folder / name)) << name;
    }
    EXPECT_TRUE(Files::Exists(outside));
    // A folder that does not exist gives an empty result.
    EXPECT_TRUE(Files::RemoveLeftoverTemporaries(folder / "missing").removed.empty());
}

} // namespace
} // namespace Engine
