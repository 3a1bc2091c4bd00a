/*
 * Exercises four singleton bases through small probe classes that count constructions, starts and
 * Awake calls or keep the result callback they are handed. The scene types are checked for lookup,
 * creation on first use, survival across a scene change and shutdown after a destroy or a quit.
 * The asynchronous types are driven by hand: a test calls Initialize(), the probe stores the
 * callback in `pending`, and the test then delivers results through it in the order it wants to
 * examine. Probe counters that are static outlive a test, so they are reset before they are read.
 */
#include "Foundation/Modules/Singleton.h"
#include "Foundation/Modules/AsyncSingleton.h"
#include "Foundation/Modules/AsyncSingletonBehaviour.h"
#include "Foundation/Modules/SingletonBehaviour.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Application.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Support/RuntimeFixture.h"

namespace {

using Engine::Object;
using LongshotTests::Line;
using QuillmereGames::InitializationResult;
using namespace QuillmereGames::Utilities;

class AudioBrain : public SingletonBehaviour<AudioBrain> {
public:
    static constexpr std::string_view ClassName = "AudioBrain";
    // Static, so the value carries over from test to test; SingletonTest::SetUp sets it and
    // seenInAwake back.
    static inline int awakes = 0;
    static inline AudioBrain* seenInAwake = nullptr;

protected:
    void Awake() override {
        ++awakes;
        // Reads the singleton from inside its own creation. If the instance were recorded only
        // after Awake returned, this would see null or start a second creation.
        seenInAwake = Instance();
    }
};

// Two more scene singleton types, so that each shutting-down test starts with a type never used.
class CameraManager : public SingletonBehaviour<CameraManager> {
public:
    static constexpr std::string_view ClassName = "CameraManager";
};

// Plain singleton with a private constructor. The friend declaration is what lets the base build
// it.
class Registry : public Singleton<Registry> {
    friend class Singleton<Registry>;

public:
    // Atomic because the constructor could run on several threads at once if the base failed to
    // guard creation, and the count must still be right in that case.
    static inline std::atomic<int> constructed{0};

private:
    Registry() { ++constructed; }
};

// Asynchronous probe that never reports by itself. A test starts it and then calls `pending` with
// each result, as many times as it likes.
class PlayerDataManager : public AsyncSingleton<PlayerDataManager> {
    friend class AsyncSingleton<PlayerDataManager>;

public:
    // Also the log tag that the throwing-start test looks for.
    static constexpr std::string_view ClassName = "PlayerDataManager";
    using AsyncSingleton::Initialize;

    SetResult pending;
    int starts = 0;
    // When set, a start throws after it has stored the callback and without having reported a
    // result.
    bool throwOnStart = false;

protected:
    // Declaring this overload hides the base's Initialize() without arguments, which is why the
    // class brings it back with a using declaration. Each start overwrites `pending`, so after two
    // starts the tests hold the second callback.
    void Initialize(SetResult setResult) override {
        ++starts;
        pending = setResult;
        if (throwOnStart) {
            throw std::runtime_error("store unreadable");
        }
    }

private:
    PlayerDataManager() = default;
};

// Scene counterpart of PlayerDataManager: it keeps the callback and reports nothing until the test
// does.
class Polyglen : public AsyncSingletonBehaviour<Polyglen> {
public:
    static constexpr std::string_view ClassName = "Polyglen";
    using AsyncSingletonBehaviour::Initialize;
    SetResult pending;

protected:
    void Initialize(SetResult setResult) override { pending = setResult; }
};

class SingletonTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        AudioBrain::awakes = 0;
        AudioBrain::seenInAwake = nullptr;
    }

    // Counts occupied slots whose object is not waiting to be destroyed. With slots holding A,
    // null and a B pending destroy, the result is 1.
    static std::size_t LiveObjects() {
        std::size_t count = 0;
        for (std::size_t slot = 0; slot < Object::ObjectSlotCount(); ++slot) {
            const Object* object = Object::ObjectAt(slot);
            count += (object != nullptr && !object->IsPendingDestroy()) ? 1 : 0;
        }
        return count;
    }

    // Built anew with the fixture for each test and before SetUp runs, so counts and entries hold
    // nothing from an earlier test.
    Engine::LogCapture capture;
};

TEST_F(SingletonTest, TakesTheObjectAlreadyInTheScene) {
    Object* placed = Object::Create("Audio");
    AudioBrain* existing = placed->AddComponent<AudioBrain>();
    // Taken after the object is placed, so an equal count later proves that neither read of
    // Instance() created a second object.
    const auto before = LiveObjects();

    EXPECT_EQ(AudioBrain::Instance(), existing);
    EXPECT_EQ(AudioBrain::Instance(), existing);
    EXPECT_EQ(LiveObjects(), before);
}

// The name is the class name in brackets. Both Terrain and the singleton's object must be found
// after the load, which shows that the scene really changed while the singleton stayed.
TEST_F(SingletonTest, CreatesANamedObjectThatSurvivesASceneChange) {
    Engine::SceneManager::Register(1, "Level", [] { Object::Create("Terrain"); });
    AudioBrain* created = AudioBrain::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetObject()->Name(), "[AudioBrain]");
    // Its Awake already found it.
    EXPECT_EQ(AudioBrain::awakes, 1);
    EXPECT_EQ(AudioBrain::seenInAwake, created);

    Engine::SceneManager::LoadScene(1);
    Frames(2);

    EXPECT_EQ(AudioBrain::Instance(), created);
    EXPECT_EQ(Object::Find("[AudioBrain]"), created->GetObject());
    EXPECT_NE(Object::Find("Terrain"), nullptr);
}

// Destroying the instance counts as shutdown: later reads give null rather than building a
// replacement, so callers must be ready for null from Instance().
TEST_F(SingletonTest, ADestroyedInstanceReadsAsEmptyAndIsNotReplaced) {
    AudioBrain* created = AudioBrain::Instance();
    Object::Destroy(created->GetObject());
    Step();

    EXPECT_EQ(AudioBrain::Instance(), nullptr);
    EXPECT_TRUE(AudioBrain::IsShuttingDown());
    EXPECT_EQ(Object::FindFirstObjectOfType<AudioBrain>(), nullptr);
}

// AudioBrain exists before the quit and CameraManager does not, so both routes into shutdown are
// covered. The second read of CameraManager must stay quiet: two reads, one warning, no object
// created.
TEST_F(SingletonTest, AfterQuittingAFirstUseGivesNothingWithOneWarning) {
    AudioBrain::Instance();
    Engine::Application::Quit();
    EXPECT_TRUE(AudioBrain::IsShuttingDown());

    // A type first used while quitting.
    EXPECT_EQ(CameraManager::Instance(), nullptr);
    EXPECT_EQ(CameraManager::Instance(), nullptr);
    EXPECT_EQ(capture.Count("CameraManager has already destroyed, returning null."), 1u);
    EXPECT_EQ(Object::Find("[CameraManager]"), nullptr);
}

// The component here was never obtained through Instance(), yet its destruction still shuts the
// whole type down. Destroying a stray copy is therefore enough to make the singleton unavailable.
TEST_F(SingletonTest, DestroyingAnyObjectOfTheTypeShutsItDown) {
    Object* stray = Object::Create("Stray");
    stray->AddComponent<CameraManager>();
    Object::Destroy(stray);
    Step();

    EXPECT_EQ(CameraManager::Instance(), nullptr);
    // Compares the complete list of warnings, so an unrelated warning during the test fails it
    // too.
    EXPECT_EQ(capture.Messages(Engine::LogType::Warning),
              std::vector<std::string>{"CameraManager has already destroyed, returning null."});
}

TEST_F(SingletonTest, APlainSingletonIsCreatedOnceUnderConcurrentFirstReads) {
    // Counting starts here, so the check for 1 further down needs Registry not to have been built
    // before this point.
    Registry::constructed = 0;
    std::vector<Registry*> seen(8, nullptr);
    // Starting gate: threads spin on it until all eight exist, which makes their first reads
    // overlap instead of running one after another.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // The index is captured by value because the loop goes on changing `i`. The rest is
        // captured by reference and stays valid, as the threads are joined before those locals go
        // away.
        threads.emplace_back([&, i] {
            while (!go.load()) {
                std::this_thread::yield();
            }
            // Each thread writes its own element and the vector is not resized, so no lock is
            // needed.
            seen[i] = &Registry::Instance();
        });
    }
    go = true;
    for (auto& thread : threads) {
        // Joining also makes each thread's write to `seen` visible to the checks below.
        thread.join();
    }
    EXPECT_EQ(Registry::constructed.load(), 1);
    for (auto* instance : seen) {
        EXPECT_EQ(instance, &Registry::Instance());
    }
}

// Before any result State() already reads FailedToInitialize, so only IsReady() tells "not
// finished" from "failed". Of the two results delivered, Initialized comes first and sticks; the
// failure after it changes neither the state nor the waiters.
TEST_F(SingletonTest, AnAsyncSingletonReadsFailedUntilItsFirstResultWhichAloneCounts) {
    auto& manager = PlayerDataManager::Instance();
    EXPECT_EQ(manager.State(), InitializationResult::FailedToInitialize);
    EXPECT_FALSE(PlayerDataManager::IsReady());

    std::vector<InitializationResult> ready;
    manager.WhenReady([&](InitializationResult result) { ready.push_back(result); });
    EXPECT_TRUE(ready.empty());

    manager.Initialize();
    manager.Initialize(); // no guard: the start runs again
    EXPECT_EQ(manager.starts, 2);
    manager.pending(InitializationResult::Initialized);
    manager.pending(InitializationResult::FailedToInitialize);

    EXPECT_TRUE(PlayerDataManager::IsReady());
    EXPECT_EQ(manager.State(), InitializationResult::Initialized);
    EXPECT_EQ(ready, std::vector<InitializationResult>{InitializationResult::Initialized});
    // Registered after the result, so it runs at once with the stored value and brings the list to
    // two entries.
    manager.WhenReady([&](InitializationResult result) { ready.push_back(result); });
    EXPECT_EQ(ready.back(), InitializationResult::Initialized);
    EXPECT_EQ(ready.size(), 2u);
}

// The single result that counts is a failure. WhenInitialized registered afterwards has nothing
// left to wait for, while WhenFailedToInitialize runs immediately; the later Initialized is
// ignored, leaving the counts at 0 and 1.
TEST_F(SingletonTest, AWaiterWhoseConditionMissedTheOnlyResultNeverRuns) {
    auto& manager = PlayerDataManager::Instance();
    manager.Initialize();
    manager.pending(InitializationResult::FailedToInitialize);

    int initialized = 0;
    int failed = 0;
    manager.WhenInitialized([&] { ++initialized; });
    manager.WhenFailedToInitialize([&] { ++failed; });
    manager.pending(InitializationResult::Initialized);

    EXPECT_EQ(initialized, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(manager.State(), InitializationResult::FailedToInitialize);
}

// Both waiters are added after the result, so they run inside the WhenReady and WhenInitialized
// calls themselves. Their exceptions must end up in the log and not reach the code that registered
// them.
TEST_F(SingletonTest, AWaiterThatThrowsWhenCalledAtOnceIsLoggedAndGoesNoFurther) {
    auto& manager = PlayerDataManager::Instance();
    manager.Initialize();
    manager.pending(InitializationResult::Initialized);
    int calls = 0;
    EXPECT_NO_THROW(manager.WhenReady([&](InitializationResult) {
        ++calls;
        throw std::runtime_error("ready waiter broke");
    }));
    EXPECT_NO_THROW(manager.WhenInitialized([&] {
        ++calls;
        throw std::runtime_error("initialized waiter broke");
    }));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(capture.Contains("ready waiter broke"));
    EXPECT_TRUE(capture.Contains("initialized waiter broke"));
}

// The probe throws without calling setResult, so the failure seen by the waiter comes from the
// base, which catches the exception. Without that, waiters would hang for ever on a start that
// threw.
TEST_F(SingletonTest, AnAsyncStartThatThrowsReportsFailure) {
    auto& manager = PlayerDataManager::Instance();
    manager.throwOnStart = true;
    std::vector<InitializationResult> ready;
    manager.WhenReady([&](InitializationResult result) { ready.push_back(result); });

    EXPECT_NO_THROW(manager.Initialize());

    EXPECT_TRUE(PlayerDataManager::IsReady());
    EXPECT_EQ(ready, std::vector<InitializationResult>{InitializationResult::FailedToInitialize});
    const auto entries = capture.Entries();
    // Must be an ASSERT: the next lines index the first entry.
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].tag, "PlayerDataManager");
    EXPECT_EQ(entries[0].message, Line("Initialization threw an exception."));
}

// Unlike the plain asynchronous singleton, a second result here does change the state. Waiters
// still go by the first one: the failure settles them, so the WhenInitialized waiter stays queued
// with count 1 even after Initialized arrives.
TEST_F(SingletonTest, AnAsyncSceneSingletonLetsLaterResultsChangeOnlyItsState) {
    Polyglen* polyglen = Polyglen::Instance();
    ASSERT_NE(polyglen, nullptr);
    EXPECT_EQ(polyglen->GetObject()->Name(), "[Polyglen]");
    EXPECT_EQ(polyglen->State().Value(), InitializationResult::FailedToInitialize);

    std::vector<InitializationResult> told;
    polyglen->State().Subscribe([&](bool init, const InitializationResult& state) {
        // Skips the call made on subscribing, so `told` lists changes only.
        if (!init) {
            told.push_back(state);
        }
    });
    int initialized = 0;
    polyglen->WhenInitialized([&] { ++initialized; });
    polyglen->Initialize();
    polyglen->pending(InitializationResult::FailedToInitialize);
    EXPECT_TRUE(Polyglen::IsReady());
    EXPECT_TRUE(told.empty()); // the state did not change

    polyglen->pending(InitializationResult::Initialized);

    EXPECT_EQ(told, std::vector<InitializationResult>{InitializationResult::Initialized});
    EXPECT_EQ(initialized, 0);
    EXPECT_EQ(polyglen->WaiterCount(), 1u);
}

} // namespace
