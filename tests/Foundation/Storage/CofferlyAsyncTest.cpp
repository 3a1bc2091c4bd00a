/*
 * Tests the asynchronous opening of stores, both from preferences and from files. Decoding happens
 * on worker threads and the outcome is delivered on the main thread during a later frame, so the
 * tests drive the two halves by hand: Engine::Tasks::WaitIdle lets the workers finish, then Step
 * runs a frame. They check when and where completion, errors and log lines arrive, and what the
 * opened store holds when data is good, absent, damaged or blocked.
 */
#include "Foundation/Storage/Cofferly.h"

#include "CofferlyTestSupport.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Core/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace QuillmereGames::CofferlyTesting {
namespace {

// Limits each single wait, so a stuck worker fails the test instead of hanging the run.
constexpr auto workerWait = std::chrono::seconds(20);

// The parameter picks the kind of store, so each test body runs unchanged against preferences and
// files.
class CofferlyAsyncTest : public CofferlyFixture, public ::testing::WithParamInterface<StoreKind> {
protected:
    StoreKind Kind() const { return GetParam(); }

    CofferlyTask OpenAsync(const std::string& id, CofferlyErrorHandler onError = {}, bool autosave = false) {
        return Kind() == StoreKind::Prefs ? Cofferly::PlayerPrefsAsync(id, std::move(onError), autosave)
                                          : Cofferly::PersistentPathAsync(id, std::move(onError), autosave);
    }

    /// Lets the workers finish (bounded), then steps frames until the task is done (bounded).
    static bool Finish(const CofferlyTask& task) {
        // Returns true at once for a task that is already done, and false if the workers stay busy
        // too long or four frames are not enough. A failed task also counts as done, so callers
        // check success separately.
        for (int round = 0; round < 4 && !task->IsDone(); ++round) {
            if (!Engine::Tasks::WaitIdle(workerWait)) {
                return false;
            }
            Step();
        }
        return task->IsDone();
    }

    // ASSERT_TRUE in a helper only leaves the helper: the calling test goes on, with the failure
    // recorded.
    void SaveSample(const std::string& id, std::uint64_t level) {
        auto store = Open(Kind(), id);
        store->Set("Level", level);
        store->Set("AppVersion", "1.3.0");
        ASSERT_TRUE(store->Save());
    }
};

TEST_P(CofferlyAsyncTest, DeliversTheStoreOnTheMainThreadInALaterFrame) {
    SaveSample("later", 42);
    const auto openedInFrame = Engine::Time::FrameCount();
    auto task = OpenAsync("later");
    bool onMainThread = false;
    // No frame has this number, so a callback that never runs fails the frame comparison below.
    std::int64_t completedInFrame = -1;
    // No frame runs between the opening and this line, so the completion cannot be missed. The
    // captured locals outlive the call, which comes from a Step inside Finish.
    task->OnCompleted([&](Engine::AsyncOperation&) {
        onMainThread = Engine::MainThreadDispatcher::IsMainThread();
        completedInFrame = Engine::Time::FrameCount();
    });

    // Even with the decoding done, nothing is delivered until a frame runs.
    ASSERT_TRUE(Engine::Tasks::WaitIdle(workerWait));
    EXPECT_FALSE(task->IsDone());
    ASSERT_TRUE(Finish(task));
    EXPECT_TRUE(onMainThread);
    EXPECT_GT(completedInFrame, openedInFrame);

    ASSERT_TRUE(task->Succeeded());
    const auto store = task->Result();
    EXPECT_EQ(store->Id(), "later");
    EXPECT_EQ(store->Get<std::uint64_t>("Level"), 42u);
    EXPECT_EQ(store->Get<std::string>("AppVersion"), "1.3.0");
}

TEST_P(CofferlyAsyncTest, OpensWithTheOptionsGiven) {
    SaveSample("options", 1);
    auto task = OpenAsync("options", {}, true);
    ASSERT_TRUE(Finish(task));
    auto store = task->Result();
    EXPECT_TRUE(store->autoSave);
    // Save is not called: with autosave on, Set alone must store the 2 that the second opening
    // reads.
    store->Set("Level", std::uint64_t{2});
    EXPECT_EQ(Open(Kind(), "options")->Get<std::uint64_t>("Level"), 2u);
}

TEST_P(CofferlyAsyncTest, NothingStoredIsAnnouncedOnTheMainThreadAndOpensEmpty) {
    Engine::LogCapture log;
    ErrorLog errors;
    auto task = OpenAsync("none", errors.Handler());
    const std::string path = CofferlyUtils::GetPersistentPath("none");
    const std::vector<std::string> before =
        Kind() == StoreKind::File ? std::vector<std::string>{path} : std::vector<std::string>{};
    // For a file the opening logs its path at once; for preferences it logs nothing yet. The line
    // about creating a new store may only appear once a frame has run.
    EXPECT_EQ(log.Messages(), before);
    ASSERT_TRUE(Finish(task));
    auto expected = before;
    expected.push_back("Cofferly> No save file found. Creating new one.");
    EXPECT_EQ(log.Messages(), expected);
    EXPECT_TRUE(task->Result()->storedValues.empty());
    EXPECT_TRUE(errors.errors.empty());
}

TEST_P(CofferlyAsyncTest, UnreadableFormReportsOnceOnTheMainThreadBeforeCompletion) {
    PutStored(Kind(), "damaged", "not a stored form at all, not even close");
    std::vector<bool> reportedOnMainThread;
    bool doneWhenReported = true;
    // Declared before the opening so that the handler can ask it whether it is done. That works
    // only because the handler runs in a later frame, after the assignment.
    CofferlyTask task;
    task = OpenAsync("damaged", [&](CofferlyError error) {
        EXPECT_EQ(error, CofferlyError::CorruptedFile);
        reportedOnMainThread.push_back(Engine::MainThreadDispatcher::IsMainThread());
        doneWhenReported = task->IsDone();
    });
    Engine::LogCapture log;
    ASSERT_TRUE(Finish(task));
    // A single true proves both points: one report, made on the main thread. An unreported error
    // would leave the list empty.
    EXPECT_EQ(reportedOnMainThread, std::vector<bool>{true});
    EXPECT_FALSE(doneWhenReported);
    EXPECT_TRUE(task->Result()->storedValues.empty());
    // The unreadable text is kept in a separate copy, while the store itself opens empty.
    EXPECT_EQ(CorruptCopy(Kind(), "damaged"), "not a stored form at all, not even close");
    const auto lines = log.Messages();
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& line) { return line.starts_with("Error raised at deserialization process "); }),
              1);
}

TEST_P(CofferlyAsyncTest, SeveralStoresDecodeAtOnceWithoutDisturbingEachOther) {
    constexpr int count = 8;
    for (int i = 0; i < count; ++i) {
        SaveSample("many" + std::to_string(i), static_cast<std::uint64_t>(100 + i));
    }
    // All eight are opened before any is finished, so their decoding can overlap. Each level is
    // distinct, many3 holding 103 for example, so a mixed-up result would show.
    std::vector<CofferlyTask> tasks;
    for (int i = 0; i < count; ++i) {
        tasks.push_back(OpenAsync("many" + std::to_string(i)));
    }
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(Finish(tasks[static_cast<std::size_t>(i)]));
        EXPECT_EQ(tasks[static_cast<std::size_t>(i)]->Result()->Get<std::uint64_t>("Level"),
                  static_cast<std::uint64_t>(100 + i));
    }
}

TEST_F(CofferlyFixture, PreferenceTextIsReadWhenTheAsyncOpeningIsAsked) {
    // With autosave on, the Set below writes the preference text immediately, so there is
    // something for the asynchronous opening to read.
    auto saved = Cofferly::PlayerPrefs("Belvin", {}, true);
    saved->Set("scheduled", 3);
    auto task = Cofferly::PlayerPrefsAsync("Belvin", {}, true);
    // A change after the call is not what the opening decodes.
    ASSERT_TRUE(Engine::Preferences::SetString("Belvin", "changed afterwards"));
    for (int round = 0; round < 4 && !task->IsDone(); ++round) {
        ASSERT_TRUE(Engine::Tasks::WaitIdle(workerWait));
        Step();
    }
    ASSERT_TRUE(task->Succeeded());
    EXPECT_EQ(task->Result()->Get<std::int32_t>("scheduled"), 3);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, CofferlyAsyncTest, ::testing::Values(StoreKind::Prefs, StoreKind::File),
                         [](const auto& info) { return Name(info.param); });

// A suite of its own, so that its tests can be instantiated for files only; the tests of the base
// suite are not repeated under it.
class CofferlyAsyncFileTest : public CofferlyAsyncTest {};

TEST_P(CofferlyAsyncFileTest, AFileThatCannotBeReadFailsTheTask) {
    // A folder stands where the store's file would be. That differs from nothing being stored,
    // which opens an empty store: here the task fails, and asking for its result throws.
    std::filesystem::create_directories(data->Path() / "blocked.cofferly");
    auto task = Cofferly::PersistentPathAsync("blocked", {}, false);
    ASSERT_TRUE(Finish(task));
    ASSERT_TRUE(task->Failed());
    EXPECT_NE(task->ErrorMessage().find("it is a folder"), std::string::npos) << task->ErrorMessage();
    EXPECT_THROW(task->Result(), CofferlyOpenError);
}

TEST_P(CofferlyAsyncFileTest, ReadFromDiskAsyncGivesTheBytesOrNothing) {
    const std::vector<std::uint8_t> bytes{9, 8, 7};
    ASSERT_TRUE(Engine::Files::WriteAtomic(data->Path() / "raw", std::span<const std::uint8_t>(bytes)));
    auto present = CofferlyUtils::ReadFromDiskAsync((data->Path() / "raw").string());
    auto missing = CofferlyUtils::ReadFromDiskAsync((data->Path() / "absent").string());
    // One wait and one frame must be enough for both reads. The absent file is no failure: its
    // task succeeds with no bytes.
    ASSERT_TRUE(Engine::Tasks::WaitIdle(workerWait));
    Step();
    ASSERT_TRUE(present->Succeeded() && missing->Succeeded());
    EXPECT_EQ(present->Result(), bytes);
    EXPECT_TRUE(missing->Result().empty());
}

INSTANTIATE_TEST_SUITE_P(File, CofferlyAsyncFileTest, ::testing::Values(StoreKind::File),
                         [](const auto& info) { return Name(info.param); });

} // namespace
} // namespace QuillmereGames::CofferlyTesting
