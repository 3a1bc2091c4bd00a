/*
 * Checks the frame loop as a whole: the order of its phases, the clock and fixed steps, the
 * handling of exceptions, tickers, booting, reset and phase timing. Probe components, tickers and
 * routines write into a shared journal through Note, and tests compare that journal or plain
 * counters after stepping frames by hand. Game time moves only through Step, so most tests can
 * expect exact numbers. Runtime::ResetForTests gives a fresh state between the cases of one test.
 */
#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Application.h"
#include "Engine/Core/DelayedCall.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DeviceLog.h"
#include "Support/AllocationCounter.h"
#include "Support/RuntimeFixture.h"

using namespace Engine;

namespace {

// Points at the running test's entries, or is null between tests, when Note drops what it is
// given.
std::vector<std::string>* journal = nullptr;

void Note(const std::string& entry) {
    if (journal != nullptr) {
        journal->push_back(entry);
    }
}

struct PhaseProbe : Component {
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Its first step writes nothing, so both entries come from within a frame: one where routines
// resume, one at the end of the frame.
Routine FrameRoutine() {
    co_await NextFrame{};
    Note("Routine");
    co_await EndOfFrame{};
    Note("EndOfFrame");
}

// Throws from the one hook whose name it was given and does nothing in the others, so a single
// type can cover all eight hooks.
struct Thrower : Component {
    std::string where;
    explicit Thrower(std::string hook) : where(std::move(hook)) {}
    void Throw(const char* hook) {
        if (where == hook) {
            throw std::runtime_error(std::string("boom in ") + hook);
        }
    }
    void Awake() override { Throw("Awake"); }
    void OnEnable() override { Throw("OnEnable"); }
    void Start() override { Throw("Start"); }
    void FixedUpdate() override { Throw("FixedUpdate"); }
    void Update() override { Throw("Update"); }
    void LateUpdate() override { Throw("LateUpdate"); }
    void OnDisable() override { Throw("OnDisable"); }
    void OnDestroy() override { Throw("OnDestroy"); }
};

struct Updater : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

} // namespace

class RuntimeTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        journal = &entries;
    }
    void TearDown() override {
        // Cleared before the base class tears down, so that a hook running during teardown writes
        // nothing more into entries.
        journal = nullptr;
        RuntimeFixture::TearDown();
    }
    std::vector<std::string> entries;
};

// Puts one source of entries into each phase and runs a single frame. The numbers in the ticker
// entries are the values of TickPhase. In the expected order Start comes before the first
// FixedUpdate, routines resume after Update, and delayed calls follow the routines.
TEST_F(RuntimeTest, FrameRunsItsPhasesInOrder) {
    auto* object = Object::Create("probe");
    auto* probe = object->AddComponent<PhaseProbe>();
    for (auto phase : {TickPhase::Input, TickPhase::FixedStep, TickPhase::Tweens, TickPhase::Animation,
                       TickPhase::Camera, TickPhase::AfterLateUpdate}) {
        Runtime::AddTicker(phase, "probe", [phase] { Note("Ticker" + std::to_string(static_cast<int>(phase))); });
    }
    MainThreadDispatcher::Enqueue([] { Note("Dispatcher"); });
    // Not tied to any object. With a delay of zero it fires during the next frame, not inside
    // After.
    DelayedCall::After(Lifetime::Unbound(), 0.0, [] { Note("DelayedCall"); });
    probe->StartRoutine(FrameRoutine());
    Object::Destroy(Object::Create("doomed")->AddComponent<PhaseProbe>());

    // Exactly one fixed step long, so FixedUpdate and its ticker each appear once.
    Step(Time::FixedStep);

    // The doomed probe never starts or updates; it only reaches OnDestroy at the end of the frame.
    const std::vector<std::string> expected{"Ticker0", "Dispatcher", "Start",       "FixedUpdate", "Ticker1",
                                            "Update",  "Routine",    "DelayedCall", "Ticker2",     "Ticker3",
                                            "Ticker4", "LateUpdate", "Ticker5",     "EndOfFrame",  "OnDestroy"};
    EXPECT_EQ(entries, expected);
}

TEST_F(RuntimeTest, FixedStepsFollowGameTimeAndAreCappedAtEight) {
    struct Case {
        double frameSeconds;
        double timeScale;
        int steps;
    };
    // The fixed step is 0.02 s. A frame of 0.05 s holds two whole steps with 0.01 s left over, and
    // 0.1 s at scale 0.5 is the same 0.05 s of game time. A frame of 0.5 s would need 25 steps but
    // stops at 8.
    const Case cases[] = {
        {0.02, 1.0, 1}, {0.05, 1.0, 2}, {0.1, 1.0, 5}, {0.16, 1.0, 8}, {0.5, 1.0, 8},
        {1.0, 1.0, 8},  {0.1, 0.0, 0},  {0.1, 0.5, 2}, {0.01, 1.0, 0},
    };
    for (const auto& c : cases) {
        // Each case needs a fresh runtime, as a remainder or time scale left by the previous case
        // would change its count.
        Runtime::ResetForTests();
        journal = &entries;
        entries.clear();
        Time::SetTimeScale(c.timeScale);
        Object::Create("probe")->AddComponent<PhaseProbe>();
        Step(0.0); // Start runs in this frame, no fixed step
        entries.clear();
        Step(c.frameSeconds);
        EXPECT_EQ(std::count(entries.begin(), entries.end(), "FixedUpdate"), c.steps)
            << c.frameSeconds << " s at scale " << c.timeScale;
    }
}

TEST_F(RuntimeTest, FixedStepsCarryTheRemainderToTheNextFrame) {
    Object::Create("probe")->AddComponent<PhaseProbe>();
    Step(0.0);
    entries.clear();
    // The first frame runs one step and leaves 0.01 s, the second has 0.04 s and runs two, and the
    // third runs one and again leaves 0.01 s.
    Frames(3, 0.03); // 0.09 s: four whole fixed steps
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "FixedUpdate"), 4);
    EXPECT_NEAR(Time::FixedTime(), 0.08, 1e-9);
}

TEST_F(RuntimeTest, ClockAdvancesOnlyThroughStep) {
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::GameTime(), 0.0);
    Time::SetTimeScale(0.5);
    // 0.2 s at scale 0.5 gives 0.1 s of game time, while the unscaled clocks take the full 0.2 s.
    Step(0.2);
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_DOUBLE_EQ(Time::DeltaTime(), 0.1);
    EXPECT_DOUBLE_EQ(Time::UnscaledDeltaTime(), 0.2);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.1);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 0.2);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 0.2);
    Time::SetTimeScale(0.0);
    // At scale 0 only unscaled time moves, from 0.2 to 0.7.
    Step(0.5);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.1);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 0.7);
    EXPECT_EQ(Time::DeltaTime(), 0.0);
}

TEST_F(RuntimeTest, BadFrameTimesAndTimeScalesAreRefused) {
    LogCapture log;
    // A negative or NaN scale is refused with one warning each, and the old scale of 1 stays.
    Time::SetTimeScale(-1.0);
    Time::SetTimeScale(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(Time::TimeScale(), 1.0);
    EXPECT_EQ(log.Messages(LogType::Warning).size(), 2u);
    // Frames with an unusable length still run and are counted, but no game time passes in them.
    Step(-1.0);
    Step(std::numeric_limits<double>::infinity());
    EXPECT_EQ(Time::FrameCount(), 2);
    EXPECT_EQ(Time::GameTime(), 0.0);
}

TEST_F(RuntimeTest, ExceptionsInHooksAreLoggedAndDoNotLeaveTheFrame) {
    const char* hooks[] = {"Awake",  "OnEnable",   "Start",     "FixedUpdate",
                           "Update", "LateUpdate", "OnDisable", "OnDestroy"};
    for (const char* hook : hooks) {
        Runtime::ResetForTests();
        LogCapture log;
        auto* object = Object::Create("thrower");
        // Awake and OnEnable throw in here, not in a frame, so an exception that got out of
        // AddComponent would fail the test at this line.
        object->AddComponent<Thrower>(hook);
        auto* bystander = Object::Create("bystander")->AddComponent<Updater>();
        EXPECT_NO_THROW(Frames(2, Time::FixedStep));
        EXPECT_NO_THROW(object->SetActive(false));
        Object::Destroy(object);
        EXPECT_NO_THROW(Step());
        // Two frames above and one after the destruction make three updates, so the bystander
        // loses none to the thrower.
        EXPECT_EQ(bystander->updates, 3) << hook;
        // Only the first message is compared, because a hook such as Update throws again in every
        // frame.
        EXPECT_EQ(log.Messages(LogType::Exception).front(), std::string("boom in ") + hook);
    }
}

TEST_F(RuntimeTest, ExceptionsInTickersDispatcherActionsAndDelayedCallsAreLogged) {
    LogCapture log;
    int after = 0;
    Runtime::AddTicker(TickPhase::Camera, "bad", [] { throw std::runtime_error("ticker"); });
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("action"); });
    // Queued behind the action that throws, and must still run in the same frame.
    MainThreadDispatcher::Enqueue([&] { ++after; });
    // Throws an int, which has no message to read, so the log shows "Unknown exception" for it.
    DelayedCall::After(Lifetime::Unbound(), 0.0, [] { throw 42; });
    EXPECT_NO_THROW(Step());
    EXPECT_EQ(after, 1);
    // Follows the order of the frame: dispatcher, delayed calls, camera tickers.
    const std::vector<std::string> expected{"action", "Unknown exception", "ticker"};
    EXPECT_EQ(log.Messages(LogType::Exception), expected);
}

TEST_F(RuntimeTest, TickersRunWhileTheirOwnerLivesAndCanBeRemoved) {
    int kept = 0;
    int owned = 0;
    auto* owner = Object::Create("owner");
    const auto id = Runtime::AddTicker(TickPhase::Tweens, "kept", [&] { ++kept; });
    Runtime::AddTicker(
        TickPhase::Animation, "owned", [&] { ++owned; }, owner->GetLifetime());
    Step();
    // The owner's lifetime ends with this call, so the next frame already skips its ticker. That
    // leaves owned at 1, while the other ticker runs in both frames until it is removed.
    Object::Destroy(owner);
    Step();
    EXPECT_TRUE(Runtime::RemoveTicker(id));
    EXPECT_FALSE(Runtime::RemoveTicker(id));
    Step();
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(owned, 1);
}

TEST_F(RuntimeTest, TickerIdsNameOneTickerAcrossPhasesAndMayBeRemovedWhileTheirPhaseRuns) {
    std::vector<std::string> ran;
    // Declared ahead of the ticker because the lambda reads it by reference. AddTicker has
    // assigned the id by the time a frame first runs the lambda.
    TickerId self = 0;
    const auto tweens = Runtime::AddTicker(TickPhase::Tweens, "tweens", [&] { ran.push_back("tweens"); });
    const auto camera = Runtime::AddTicker(TickPhase::Camera, "camera", [&] { ran.push_back("camera"); });
    self = Runtime::AddTicker(TickPhase::Camera, "once", [&] {
        ran.push_back("once");
        // Removes the ticker while its own phase is being run, which must not upset that phase.
        Runtime::RemoveTicker(self);
    });
    EXPECT_NE(tweens, 0u);
    EXPECT_NE(tweens, camera);
    EXPECT_NE(camera, self);
    // An empty function is not registered. It gives 0, an id that no ticker has, so
    // RemoveTicker(0) finds nothing.
    EXPECT_EQ(Runtime::AddTicker(TickPhase::Input, "empty", {}), 0u);
    EXPECT_FALSE(Runtime::RemoveTicker(0));
    Step();
    EXPECT_TRUE(Runtime::RemoveTicker(camera));
    Step();
    EXPECT_FALSE(Runtime::RemoveTicker(self));
    // The second frame runs only the tweens ticker: "once" removed itself and "camera" was removed
    // between the frames.
    EXPECT_EQ(ran, (std::vector<std::string>{"tweens", "camera", "once", "tweens"}));
}

TEST_F(RuntimeTest, StepInsideAFrameIsRefused) {
    LogCapture log;
    // A nested frame would reach this ticker again and recurse without end. The inner call is
    // refused, so only one frame is counted.
    Runtime::AddTicker(TickPhase::Tweens, "nested", [] { Runtime::Step(1.0); });
    Step();
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_TRUE(log.Contains("Runtime::Step ignored: a frame is already running."));
}

TEST_F(RuntimeTest, RunUntilIsBoundedAndStopsWhenThePredicateHolds) {
    EXPECT_TRUE(Runtime::RunUntil([] { return Time::FrameCount() >= 5; }, 100));
    EXPECT_EQ(Time::FrameCount(), 5);
    // A predicate that never holds uses up its limit of 10 frames, from 5 to 15, and the result is
    // false.
    EXPECT_FALSE(Runtime::RunUntil([] { return false; }, 10));
    EXPECT_EQ(Time::FrameCount(), 15);
    // The predicate is tested before any frame runs, so it can succeed even with a limit of 0.
    EXPECT_TRUE(Runtime::RunUntil([] { return true; }, 0));
}

TEST_F(RuntimeTest, FrameHelpersStopOnceTheApplicationQuits) {
    Runtime::AddTicker(TickPhase::Tweens, "quit", [] {
        if (Time::FrameCount() == 3) {
            Application::Quit();
        }
    });
    // The frame that asks to quit is the last one, so 3 of the 10 run. RunUntil then runs none,
    // which keeps the count at 3.
    EXPECT_EQ(Runtime::RunFrames(10), 3);
    EXPECT_FALSE(Runtime::RunUntil([] { return false; }, 10));
    EXPECT_EQ(Time::FrameCount(), 3);
}

TEST_F(RuntimeTest, BootRunsLaunchEntriesAroundTheFirstScene) {
    SceneManager::Register(0, "Start", [] {
        Note("scene");
        Object::Create("from scene");
    });
    // Registered in the reverse of the order expected, so it is the phase that decides when an
    // entry runs.
    Launch::Register(LaunchPhase::AfterSceneLoad, "after", [] { Note("after"); });
    // Looks for the object the scene creates, which must not exist yet at this point.
    Launch::Register(LaunchPhase::BeforeSceneLoad, "before",
                     [] { Note(Object::Find("from scene") == nullptr ? "before" : "before (too late)"); });
    EXPECT_TRUE(Runtime::Boot(0));
    EXPECT_EQ(entries, (std::vector<std::string>{"before", "scene", "after"}));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Start");

    LogCapture log;
    EXPECT_FALSE(Runtime::Boot(0));
    EXPECT_TRUE(log.Contains("Runtime::Boot ignored: the runtime is already booted."));
    // The refused second boot has run neither the launch entries nor the scene again.
    EXPECT_EQ(entries.size(), 3u);
}

TEST_F(RuntimeTest, ResetGivesAFreshProcessState) {
    Random::SetSeed(99);
    Time::SetTimeScale(0.25);
    Application::SetTargetFrameRate(60);
    Input::SetKey(KeyCode::Space, true);
    SceneManager::Register(3, "Three", [] {});
    auto* kept = Object::Create("kept");
    // DontDestroyOnLoad must not protect the object from a reset: its handle is expected to be
    // empty afterwards.
    Object::DontDestroyOnLoad(kept);
    ObjectHandle handle(kept);
    int reset = 0;
    ProcessState::Register("RuntimeTest.counter", [&reset] { ++reset; });
    Step();

    Runtime::ResetForTests();
    // The action above holds a reference to a local of this test and must not be called once the
    // test returns. The same name is registered again with an action that touches nothing.
    ProcessState::Register("RuntimeTest.counter", [] {});

    EXPECT_FALSE(handle);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::TimeScale(), 1.0);
    EXPECT_EQ(Random::Seed(), Random::DefaultSeed);
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_FALSE(SceneManager::IsRegistered(3));
    EXPECT_GE(reset, 1);
    // A frame runs before the check, so a key press still waiting from before the reset would
    // show.
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(RuntimeTest, AnEmptyFrameAllocatesNothing) {
    auto* object = Object::Create("steady");
    object->AddComponent<Updater>();
    // Lets Start run and one-time set-up finish, so that only the steady state is counted below.
    Frames(3);
    Testing::AllocationCounter allocations;
    Frames(100);
    EXPECT_EQ(allocations.Count(), 0);
}

// Sleeps 2 ms in each frame, in Update or, when late is set, in LateUpdate, so the time falls into
// a single known part of the frame.
struct Sleeper : Component {
    bool late = false;
    void Update() override { Nap(!late); }
    void LateUpdate() override { Nap(late); }
    static void Nap(bool now) {
        if (now) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

TEST_F(RuntimeTest, PhaseTimingPutsEachPartsTimeInItsOwnSum) {
    struct Case {
        FramePart part;
        std::function<void()> setUp;
    };
    // Returns a function that adds the ticker only when the case is run. Adding it while the table
    // is built would lose it to the reset at the start of each case.
    const auto ticker = [](TickPhase phase) {
        return [phase] { Runtime::AddTicker(phase, "nap", [] { Sleeper::Nap(true); }); };
    };
    const Case cases[] = {
        {FramePart::Input, ticker(TickPhase::Input)},
        {FramePart::FixedStep, ticker(TickPhase::FixedStep)},
        {FramePart::Update, [] { Object::Create("nap")->AddComponent<Sleeper>(); }},
        {FramePart::Tweens, ticker(TickPhase::Tweens)},
        {FramePart::Animation, ticker(TickPhase::Animation)},
        {FramePart::Camera, ticker(TickPhase::Camera)},
        {FramePart::LateUpdate, [] { Object::Create("nap")->AddComponent<Sleeper>()->late = true; }},
        {FramePart::AfterLateUpdate, ticker(TickPhase::AfterLateUpdate)},
    };
    constexpr int frames = 3;
    for (const Case& c : cases) {
        const int part = static_cast<int>(c.part);
        SCOPED_TRACE(part);
        Runtime::ResetForTests();
        c.setUp();
        Step(); // starts, and a frame with the timing off counts nowhere
        EXPECT_EQ(Runtime::TimedPhases().frames, 0u);
        Runtime::SetPhaseTiming(true);
        // The frame length matters for the FixedStep case: 0.02 s gives its ticker one run per
        // frame, so three naps add up to at least 0.006 s.
        Frames(frames, 0.02); // one fixed step each
        Runtime::SetPhaseTiming(false);
        // Runs with the timing off again and must not raise the frame count checked below.
        Step();
        const PhaseTimes& times = Runtime::TimedPhases();
        EXPECT_EQ(times.frames, static_cast<std::uint64_t>(frames));
        EXPECT_GE(times.Seconds(c.part), 0.002 * frames);
        double sum = 0.0;
        for (int other = 0; other < FramePartCount; ++other) {
            sum += times.seconds[other];
            if (other != part) {
                EXPECT_LT(times.seconds[other], times.Seconds(c.part)) << "part " << other;
            }
        }
        // Each moment counts for one part at most, so the parts together cannot exceed the time of
        // the whole frames.
        EXPECT_GE(times.frameSeconds, sum);
    }
    Runtime::SetPhaseTiming(true);
    // The reset has to switch the timing off as well as clear it, or the two frames that follow
    // would be counted.
    Runtime::ResetForTests();
    Frames(2);
    EXPECT_EQ(Runtime::TimedPhases().frames, 0u);
}
