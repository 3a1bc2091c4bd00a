/*
 * Drives the SQLite preference store through real database files in a temporary folder. Writes
 * show in the open store at once but reach the file only with Save, so most tests write, close the
 * store and read through a new one. Injected faults make a write or a commit fail, and a
 * LogCapture created just before the step under test collects the errors it reports. The later
 * tests put damaged, empty or foreign files where the database belongs and check that the old
 * bytes are kept aside and the store starts empty.
 */
#include "Engine/Storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include "Engine/Core/ProcessState.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/StorageFaults.h"
#include "Support/TempFolder.h"

namespace Engine {
namespace {

// Gives each test its own folder and resets process-wide state before and after it, so that a test
// neither inherits such state nor hands it on.
class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ProcessState::ResetAll(); }
    void TearDown() override { ProcessState::ResetAll(); }

    // The fixture does not create this file, so the first Open in a test meets a missing database
    // unless the test wrote one.
    std::filesystem::path File() const { return folder / "preferences.sqlite"; }
    // Each call builds a separate store on the same file. Holding it by pointer lets a test close
    // it with reset or at the end of a block, which drops whatever was not saved.
    std::unique_ptr<PreferenceStore> Open() const { return std::make_unique<PreferenceStore>(File()); }

    Testing::TempFolder folder;
};

TEST_F(PreferenceStoreTest, SavedValuesSurviveReopening) {
    {
        auto store = Open();
        ASSERT_TRUE(store->SetInt("MYLevel", 42));
        ASSERT_TRUE(store->SetInt("minimum", std::numeric_limits<std::int32_t>::min()));
        ASSERT_TRUE(store->SetFloat("settings_volume", 0.75f));
        // This lies just below the smallest normal float, about 1.18e-38. The exact comparison
        // after reopening fails if the value is flushed to zero or rounded on its way through the
        // file.
        ASSERT_TRUE(store->SetFloat("tiny", 1.0e-38f));
        ASSERT_TRUE(store->SetString("PrefActiveLanguage", "tr"));
        // The explicit length 5 covers a, a zero byte, b and the two UTF-8 bytes of one accented
        // letter. Code that treated the value as a C string would keep only the first byte.
        ASSERT_TRUE(store->SetString("binary", std::string("a\0b\xc3\xa9", 5)));
        ASSERT_TRUE(store->Save());
        EXPECT_FALSE(store->HasUnsavedChanges());
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("MYLevel"), 42);
    EXPECT_EQ(store->GetInt("minimum"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->GetFloat("settings_volume"), 0.75f);
    EXPECT_EQ(store->GetFloat("tiny"), 1.0e-38f);
    EXPECT_EQ(store->GetString("PrefActiveLanguage"), "tr");
    EXPECT_EQ(store->GetString("binary"), std::string("a\0b\xc3\xa9", 5));
}

TEST_F(PreferenceStoreTest, WritesAreVisibleAtOnceButReachTheDiskOnlyWithSave) {
    {
        auto store = Open();
        ASSERT_TRUE(store->SetInt("kept", 1));
        ASSERT_TRUE(store->Save());
        ASSERT_TRUE(store->SetInt("kept", 2));
        ASSERT_TRUE(store->SetString("lost", "never saved"));
        // Deleting and setting the same key within one unsaved batch must leave the later value,
        // 3, in view. The file still holds 1 from the only Save, and that is what the reopened
        // store must find.
        ASSERT_TRUE(store->DeleteKey("kept") && store->SetInt("kept", 3));
        EXPECT_EQ(store->GetInt("kept"), 3);
        EXPECT_EQ(store->GetString("lost"), "never saved");
        EXPECT_TRUE(store->HasUnsavedChanges());
    } // closed without Save, as by a crash
    auto store = Open();
    EXPECT_EQ(store->GetInt("kept"), 1);
    EXPECT_FALSE(store->HasKey("lost"));
}

TEST_F(PreferenceStoreTest, ProcessKilledAfterUnsavedWritesLeavesTheLastSavedState) {
    // A real process death is needed here, because leaving a block would still run the store's
    // destructor.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PreferenceStore store(File());
        // The child gathers its results in one flag and reports them as its exit status, since a
        // test failure recorded in the child would not reach the parent.
        bool ok = store.SetInt("Level", 7) && store.SetString("name", "saved") && store.Save();
        ok = ok && store.SetInt("Level", 8) && store.SetString("extra", "unsaved") && store.DeleteKey("name");
        ::_exit(ok ? 0 : 1); // no destructors, no commit: a crash
    }
    int status = 0;
    // Waiting first ensures that the child has ended and its hold on the file is gone before the
    // parent opens it. The two checks below tell a normal exit from death by a signal, and a
    // finished script from a failed step.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    auto store = Open();
    EXPECT_EQ(store->GetInt("Level"), 7);
    EXPECT_EQ(store->GetString("name"), "saved");
    EXPECT_FALSE(store->HasKey("extra"));
}

TEST_F(PreferenceStoreTest, AbsentKeysGiveTheDefault) {
    auto store = Open();
    EXPECT_EQ(store->GetInt("none", -5), -5);
    EXPECT_EQ(store->GetFloat("none", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("none", "fallback"), "fallback");
    // Reading with a default must not create the key.
    EXPECT_FALSE(store->HasKey("none"));
}

// One way of writing the key, with what each of the three getters must then return. The test
// passes -1, -1.0f and "default" as defaults, so an expected value equal to its default means that
// this getter finds nothing of its type.
struct TypeCase {
    const char* name;
    std::function<void(PreferenceStore&)> write;
    std::int32_t expectedInt;
    float expectedFloat;
    std::string expectedString;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TypeCase. It shows the case by name in messages.
void PrintTo(const TypeCase& param, std::ostream* out) {
    *out << param.name;
}

// Combines the fixture's folder and resets with a parameter for each case.
class PreferenceTypeTest : public PreferenceStoreTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(PreferenceTypeTest, AKeyIsReadOnlyAsTheTypeItWasWrittenWith) {
    auto& param = GetParam();
    {
        auto store = Open();
        param.write(*store);
        ASSERT_TRUE(store->Save());
    }
    for (int pass = 0; pass < 2; ++pass) { // in memory, then from disk
        auto store = Open();
        EXPECT_TRUE(store->HasKey("key"));
        EXPECT_EQ(store->GetInt("key", -1), param.expectedInt);
        EXPECT_EQ(store->GetFloat("key", -1.0f), param.expectedFloat);
        EXPECT_EQ(store->GetString("key", "default"), param.expectedString);
    }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Types, PreferenceTypeTest,
    ::testing::Values(TypeCase{"Int", [](PreferenceStore& s) { s.SetInt("key", 3); }, 3, -1.0f, "default"},
                      TypeCase{"Float", [](PreferenceStore& s) { s.SetFloat("key", 3.0f); }, -1, 3.0f, "default"},
                      TypeCase{"String", [](PreferenceStore& s) { s.SetString("key", "3"); }, -1, -1.0f, "3"},
                      TypeCase{"IntOverString",
                               [](PreferenceStore& s) {
                                   // The second write changes the type of the key. The text must
                                   // be gone afterwards, so GetString gives its default while
                                   // GetInt gives 9.
                                   s.SetString("key", "text");
                                   s.SetInt("key", 9);
                               },
                               9, -1.0f, "default"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, KeysAndTextsAreDataNotSql) {
    // Pasted into a statement, this key would end the literal and drop the table. The text adds
    // quotes and the forms ?1 and :name, which SQLite reads as parameters inside a statement. Both
    // must come back unchanged, and the other row must survive.
    std::string key = "x'); DROP TABLE preferences; --";
    std::string text = "it's \"quoted\" ?1 :name";
    {
        auto store = Open();
        ASSERT_TRUE(store->SetString(key, text));
        ASSERT_TRUE(store->SetInt("other", 1));
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_EQ(store->GetString(key), text);
    EXPECT_EQ(store->GetInt("other"), 1);
}

TEST_F(PreferenceStoreTest, DeletedKeysStayDeletedAfterSave) {
    {
        auto store = Open();
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetInt("c", 3);
        ASSERT_TRUE(store->Save());
        // The key is already committed here, so this deletion has to remove a row from the file,
        // not just take back a pending write.
        ASSERT_TRUE(store->DeleteKey("a"));
        EXPECT_FALSE(store->HasKey("a"));
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("b"), 2);
        ASSERT_TRUE(store->DeleteAll());
        // A write that follows DeleteAll in the same batch must survive it: after the Save the
        // file holds "after" but neither b nor c.
        ASSERT_TRUE(store->SetInt("after", 4));
        EXPECT_FALSE(store->HasKey("b"));
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("after"), 4);
}

TEST_F(PreferenceStoreTest, FailedWriteKeepsThePreviousValueAndIsReported) {
    auto store = Open();
    ASSERT_TRUE(store->SetInt("coins", 100));
    ASSERT_TRUE(store->SetString("name", "old"));
    // The function is asked about a storage step and answers true for those that should fail. Both
    // values were written before it is installed, so there is something to preserve.
    StorageFaults::Set(
        [](StorageStep step, const std::filesystem::path&) { return step == StorageStep::PreferenceWrite; });
    LogCapture log;

    EXPECT_FALSE(store->SetInt("coins", 5));
    EXPECT_FALSE(store->SetString("name", "new"));
    EXPECT_FALSE(store->DeleteKey("coins"));
    EXPECT_FALSE(store->DeleteAll());

    EXPECT_EQ(store->GetInt("coins"), 100);
    EXPECT_EQ(store->GetString("name"), "old");
    // Four calls were refused, two sets, one DeleteKey and the DeleteAll, and each must log
    // exactly one error.
    EXPECT_EQ(log.Messages(LogType::Error).size(), 4u);
    EXPECT_TRUE(log.ContainsPart("cannot write 'coins'"));
}

TEST_F(PreferenceStoreTest, NanIsRefusedAndThePreviousValueKept) {
    auto store = Open();
    ASSERT_TRUE(store->SetFloat("speed", 1.5f));
    LogCapture log;
    // SQLite stores a NaN as NULL, so it could not be read back as a float. The store refuses it
    // before the old value is touched.
    EXPECT_FALSE(store->SetFloat("speed", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(store->GetFloat("speed"), 1.5f);
    EXPECT_TRUE(log.Contains("Preferences: cannot write 'speed': the value is not a number"));
    // Infinity is a valid value and must pass the check that stops NaN.
    EXPECT_TRUE(store->SetFloat("far", std::numeric_limits<float>::infinity()));
    ASSERT_TRUE(store->Save());
    // The second store opens while the first is still alive, so it sees the committed value.
    EXPECT_EQ(Open()->GetFloat("far"), std::numeric_limits<float>::infinity());
}

TEST_F(PreferenceStoreTest, FailedCommitLeavesTheSavedStateAndKeepsTheChangesForTheNextSave) {
    auto store = Open();
    ASSERT_TRUE(store->SetInt("a", 1));
    ASSERT_TRUE(store->SetInt("b", 1));
    ASSERT_TRUE(store->Save());
    // The pending batch holds a changed, a deleted and a new key, so the checks below cover each
    // kind of change when the commit fails.
    ASSERT_TRUE(store->SetInt("a", 2));
    ASSERT_TRUE(store->DeleteKey("b"));
    ASSERT_TRUE(store->SetInt("c", 2));
    // Only the commit fails; the writes above have already been accepted by the open store.
    StorageFaults::Set(
        [](StorageStep step, const std::filesystem::path&) { return step == StorageStep::PreferenceCommit; });
    {
        LogCapture log;
        EXPECT_FALSE(store->Save());
        EXPECT_TRUE(log.ContainsPart("cannot save"));
    }
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_EQ(store->GetInt("a"), 2);
    {
        // A second store on the same file sees only what was committed: a and b are still 1 and c
        // is absent, while the first store already answers 2 for a.
        PreferenceStore onDisk(File(), PreferenceStore::Access::ReadOnly);
        EXPECT_EQ(onDisk.GetInt("a"), 1);
        EXPECT_EQ(onDisk.GetInt("b"), 1);
        EXPECT_FALSE(onDisk.HasKey("c"));
    }
    StorageFaults::Clear();
    // Nothing is written again before this call. Save alone must bring over the whole batch that
    // the failed commit left pending.
    ASSERT_TRUE(store->Save());
    // Closing the store first makes sure that the values read next come from the file.
    store.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("a"), 2);
    EXPECT_FALSE(reopened->HasKey("b"));
    EXPECT_EQ(reopened->GetInt("c"), 2);
}

TEST_F(PreferenceStoreTest, ReadOnlyStoreReadsButRefusesWrites) {
    {
        auto store = Open();
        store->SetInt("level", 3);
        ASSERT_TRUE(store->Save());
    }
    PreferenceStore store(File(), PreferenceStore::Access::ReadOnly);
    LogCapture log;
    EXPECT_FALSE(store.IsWritable());
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_FALSE(store.SetInt("level", 4));
    EXPECT_EQ(store.GetInt("level"), 3);
    // The refused SetInt accounts for the single error; opening read-only and reading log none.
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
}

TEST_F(PreferenceStoreTest, StoreThatCannotBeOpenedGivesDefaultsAndRefusesWrites) {
    // A regular file stands where the parent folder should be, so the path below it can be neither
    // opened nor created, whatever the user's permissions.
    ASSERT_TRUE(Files::WriteAtomic(folder / "blocker", std::string_view("a file where the folder should be")));
    LogCapture log;
    PreferenceStore store(folder / "blocker" / "preferences.sqlite");
    EXPECT_FALSE(store.IsWritable());
    EXPECT_EQ(store.GetInt("x", 9), 9);
    EXPECT_FALSE(store.SetInt("x", 1));
    EXPECT_FALSE(store.HasKey("x"));
    // The refused write left no pending change, so Save reports success even though the store
    // never opened.
    EXPECT_TRUE(store.Save()); // nothing to save
    EXPECT_FALSE(log.Messages(LogType::Error).empty());
    // The failed open must not replace or remove the file that is in its way.
    EXPECT_EQ(Files::ReadAll(folder / "blocker"), "a file where the folder should be");
}

TEST_F(PreferenceStoreTest, UnreadableDatabaseIsKeptAsideOnceAndTheStoreStartsEmpty) {
    std::string garbage = "this is not a database, just the bytes of something else entirely......";
    ASSERT_TRUE(Files::WriteAtomic(File(), garbage));
    {
        LogCapture log;
        auto store = Open();
        EXPECT_TRUE(store->IsWritable());
        EXPECT_FALSE(store->HasKey("anything"));
        ASSERT_TRUE(store->SetInt("fresh", 1));
        ASSERT_TRUE(store->Save());
        auto errors = log.Messages(LogType::Error);
        // One error covers the whole incident; the write and Save that follow work on the new
        // database and add none.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("kept aside as " + File().string() + ".corrupt"), std::string::npos) << errors[0];
    }
    EXPECT_EQ(Files::ReadAll(folder / "preferences.sqlite.corrupt"), garbage);
    // The second run finds the healthy database made by the first. It must log nothing and leave
    // the copy kept aside as it was.
    LogCapture log;
    auto store = Open();
    EXPECT_EQ(store->GetInt("fresh"), 1);
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
    EXPECT_EQ(Files::ReadAll(folder / "preferences.sqlite.corrupt"), garbage);
}

TEST_F(PreferenceStoreTest, TruncatedDatabaseIsKeptAside) {
    {
        auto store = Open();
        // 500 values of 100 characters come to at least 50,000 bytes, which spreads the table over
        // many database pages.
        for (int i = 0; i < 500; ++i) {
            store->SetString("key" + std::to_string(i), std::string(100, 'v'));
        }
        ASSERT_TRUE(store->Save());
    }
    auto bytes = Files::ReadAll(File());
    ASSERT_TRUE(bytes.has_value());
    // More than 8192 bytes means that the half kept below is at least 4096 bytes long. The
    // 100-byte SQLite header therefore survives, and the damage has to be noticed from the missing
    // pages.
    ASSERT_GT(bytes->size(), 8192u);
    ASSERT_TRUE(Files::WriteAtomic(File(), std::string_view(*bytes).substr(0, bytes->size() / 2)));
    LogCapture log;
    auto store = Open();
    EXPECT_FALSE(store->HasKey("key0"));
    EXPECT_TRUE(Files::Exists(folder / "preferences.sqlite.corrupt"));
    EXPECT_TRUE(log.ContainsPart("kept aside"));
}

// Two damaged databases in a row: each is kept aside under a name of its own, and a third run
// finds both as they were.
TEST_F(PreferenceStoreTest, EachUnreadableDatabaseIsKeptAsideUnderANameOfItsOwn) {
    const std::vector<std::string> damaged = {std::string(300, 'a'), std::string(300, 'b')};
    const std::vector<std::string> asideNames = {File().string() + ".corrupt", File().string() + ".corrupt.2"};
    for (std::size_t run = 0; run < damaged.size(); ++run) {
        SCOPED_TRACE(run);
        // In the second run this overwrites the good database that the first run saved, so the
        // store meets damage again while the name ending in .corrupt is taken.
        ASSERT_TRUE(Files::WriteAtomic(File(), damaged[run]));
        LogCapture log;
        auto store = Open();
        EXPECT_EQ(log.Messages(LogType::Error),
                  std::vector<std::string>{"Preferences: " + File().string() +
                                           " is not a readable database (file is not a database (26)); kept aside as " +
                                           asideNames[run] + ", starting empty"});
        ASSERT_TRUE(store->SetInt("run", static_cast<std::int32_t>(run)));
        ASSERT_TRUE(store->Save());
    }
    LogCapture log;
    auto store = Open();
    // The runs saved 0 and 1, so reading 1 shows that the third store opened the database of the
    // second run.
    EXPECT_EQ(store->GetInt("run"), 1);
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
    EXPECT_EQ(Files::ReadAll(asideNames[0]), damaged[0]);
    EXPECT_EQ(Files::ReadAll(asideNames[1]), damaged[1]);
    EXPECT_FALSE(Files::Exists(File().string() + ".corrupt.3"));
}

// A database file that exists but holds no preference table lost what it held (emptied, or its
// table dropped): it is kept aside like an unreadable one. Only a missing file is a first run.
TEST_F(PreferenceStoreTest, ADatabaseWithoutThePreferenceTableIsKeptAside) {
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    // Neither case is damaged in SQLite's eyes: an empty file counts as an empty database, and the
    // other is well formed with a foreign table. Only the absent preferences table gives them
    // away.
    const std::vector<Case> cases = {
        {"EmptyFile", [&] { ASSERT_TRUE(Files::WriteAtomic(File(), std::string_view())); }},
        {"TableDropped",
         [&] {
             {
                 auto store = Open();
                 ASSERT_TRUE(store->SetInt("UserConsent", 1) && store->Save());
             }
             // The table is dropped through plain SQLite, after the block above has closed the
             // store.
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(db, "DROP TABLE preferences; CREATE TABLE other (x)", nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
         }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case starts from an empty folder, so its aside name is the plain .corrupt without a
        // number.
        Files::DeleteFolder(folder.Path());
        ASSERT_TRUE(Files::CreateFolder(folder.Path()));
        each.make();
        // Taken before Open, which moves the file away, to compare with the copy kept aside.
        const auto before = Files::ReadAll(File());
        LogCapture log;
        auto store = Open();
        EXPECT_TRUE(store->IsWritable());
        EXPECT_EQ(log.Messages(LogType::Error),
                  std::vector<std::string>{"Preferences: " + File().string() +
                                           " is not a readable database (it holds no preferences table); kept aside "
                                           "as " +
                                           File().string() + ".corrupt, starting empty"});
        EXPECT_EQ(Files::ReadAll(File().string() + ".corrupt"), before);
        ASSERT_TRUE(store->SetInt("fresh", 1) && store->Save());
        store.reset();
        EXPECT_EQ(Open()->GetInt("fresh"), 1);
    }

    Files::DeleteFolder(folder.Path());
    LogCapture log;
    auto store = Open();
    EXPECT_TRUE(log.Messages(LogType::Error).empty()) << "a missing file is a first run";
    // The exact list also rules out a copy kept aside on a first run.
    EXPECT_TRUE(Files::List(folder.Path()) == std::vector<std::string>{"preferences.sqlite"});
}

// Keeping a file aside means moving it, which a read-only store must not do. It reports the error,
// answers as if empty and leaves the bytes where they are.
TEST_F(PreferenceStoreTest, UnreadableDatabaseIsLeftInPlaceWhenOpenedReadOnly) {
    ASSERT_TRUE(Files::WriteAtomic(File(), std::string(200, 'x')));
    LogCapture log;
    PreferenceStore store(File(), PreferenceStore::Access::ReadOnly);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(Files::Exists(folder / "preferences.sqlite.corrupt"));
    EXPECT_EQ(Files::ReadAll(File()), std::string(200, 'x'));
    EXPECT_FALSE(log.Messages(LogType::Error).empty());
}

} // namespace
} // namespace Engine
