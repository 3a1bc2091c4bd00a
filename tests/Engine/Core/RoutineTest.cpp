/*
 * Runs small coroutines on a host component and checks on which frame each kind of wait resumes
 * and what ends a routine. A routine runs up to its first suspension inside StartRoutine, and
 * frames then carry it on from wait to wait. The routines report through references to the test's
 * locals, which therefore have to outlive them. Stopping, an exception or the loss of the owner
 * ends a routine, which the returned handle shows.
 */
#include "Engine/Core/Routine.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DeviceLog.h"
#include "Support/RuntimeFixture.h"

using namespace Engine;

namespace {

struct Host : Component {};

Routine Steps(std::vector<std::string>& out) {
    out.push_back("first");
    co_await NextFrame{};
    out.push_back("second");
    co_await NextFrame{};
    out.push_back("third");
}

// The counterpart of RealWait below: the two differ only in the clock they wait on.
Routine GameWait(bool& done, double seconds) {
    co_await WaitSeconds{seconds};
    done = true;
}

Routine RealWait(bool& done, double seconds) {
    co_await WaitRealSeconds{seconds};
    done = true;
}

Routine Child(std::vector<std::string>& out, bool fail) {
    out.push_back("child start");
    co_await NextFrame{};
    if (fail) {
        throw std::runtime_error("child failed");
    }
    out.push_back("child end");
}

Routine Parent(std::vector<std::string>& out, bool fail) {
    out.push_back("parent start");
    try {
        // Runs the child to its end before going on. An exception that leaves the child is thrown
        // again here, so the try block catches it like one from a plain call.
        co_await Child(out, fail);
        out.push_back("parent after child");
    } catch (const std::exception& error) {
        out.push_back(std::string("parent caught ") + error.what());
    }
    co_await NextFrame{};
    out.push_back("parent end");
}

Routine Throws(int& reached) {
    ++reached;
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}

Routine Until(bool& flag, int& reached) {
    // The lambda refers to the caller's flag, so each check reads its current value and not the
    // one at the start.
    co_await WaitUntil{[&] { return flag; }};
    ++reached;
}

Routine While(bool& flag, int& reached) {
    co_await WaitWhile{[&] { return flag; }};
    ++reached;
}

Routine AwaitOperation(std::shared_ptr<AsyncOperation> operation, int& reached) {
    co_await operation;
    ++reached;
}

Routine AwaitResult(std::shared_ptr<AsyncResult<int>> result, int& value) {
    // The await gives the result's value, or throws its error, in which case value is left alone.
    value = co_await result;
}

Routine Loop(int& count) {
    for (;;) {
        ++count;
        // A wait of zero seconds still suspends until the next frame; without that the loop would
        // never give control back.
        co_await WaitSeconds{0.0};
    }
}

Routine EndOfFrameTwice(std::vector<std::int64_t>& frames) {
    co_await EndOfFrame{};
    frames.push_back(Time::FrameCount());
    co_await EndOfFrame{};
    frames.push_back(Time::FrameCount());
}

// Takes the handle by pointer because StartRoutine returns it only after the first step has run.
// The NextFrame below puts its use after that assignment.
Routine StopsItself(Host* host, RoutineHandle* self, int& after) {
    co_await NextFrame{};
    host->StopRoutine(*self);
    ++after; // runs: a routine ends at its next suspension
    co_await NextFrame{};
    ++after;
}

} // namespace

class RoutineTest : public RuntimeFixture {
protected:
    Host* host = nullptr;
    void SetUp() override {
        RuntimeFixture::SetUp();
        host = Object::Create("host")->AddComponent<Host>();
    }
};

TEST_F(RoutineTest, StartRoutineRunsTheFirstStepBeforeReturning) {
    std::vector<std::string> out;
    const auto handle = host->StartRoutine(Steps(out));
    EXPECT_EQ(out, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(handle.IsRunning());
    Step();
    EXPECT_EQ(out, (std::vector<std::string>{"first", "second"}));
    Step();
    EXPECT_EQ(out.back(), "third");
    // The routine counts as ended in the same frame in which its last statement runs.
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, GameTimeWaitStallsAtTimeScaleZeroWhileRealTimeWaitFires) {
    bool game = false;
    bool real = false;
    Time::SetTimeScale(0.0);
    host->StartRoutine(GameWait(game, 0.5));
    host->StartRoutine(RealWait(real, 0.5));
    // 60 frames pass 0.5 s of real time, while game time does not move at scale 0. Back at scale 1
    // the game wait needs its full 0.5 s: 29 frames are too few, 31 are enough.
    Frames(60);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1.0);
    Frames(29);
    EXPECT_FALSE(game);
    Frames(2);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, SecondWaitsResumeOnTheFrameTheTimeIsReached) {
    struct Case {
        double seconds;
        double frame;
        int frames;
    };
    // For example, 1.0 s in frames of 0.25 s takes 4 frames, while 0.0 and -5.0 both take one. The
    // cases share one runtime, so later waits begin at a game time above zero, and rounding in the
    // running sum must not cost an extra frame.
    const Case cases[] = {{0.1, 1.0 / 60.0, 6}, {0.0, 1.0 / 60.0, 1}, {1.0, 0.25, 4}, {0.3, 0.1, 3}, {-5.0, 0.1, 1}};
    for (const auto& c : cases) {
        bool done = false;
        host->StartRoutine(GameWait(done, c.seconds));
        int frames = 0;
        // The limit turns a wait that never ends into a failed check instead of a hang.
        while (!done && frames < 1000) {
            Step(c.frame);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.seconds << " s in frames of " << c.frame;
    }
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndAndPassExceptionsUp) {
    struct Case {
        bool fail;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {false, {"parent start", "child start", "child end", "parent after child", "parent end"}},
        {true, {"parent start", "child start", "parent caught child failed", "parent end"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> out;
        host->StartRoutine(Parent(out, c.fail));
        // Starting the parent also runs the child's first step, with no frame in between.
        EXPECT_EQ(out, (std::vector<std::string>{"parent start", "child start"}));
        Frames(3);
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(RoutineTest, AnExceptionEndsThatRoutineOnly) {
    LogCapture log;
    int failing = 0;
    std::vector<std::string> other;
    // The failing routine starts first and shares its host with the other, which must still reach
    // its third step.
    const auto bad = host->StartRoutine(Throws(failing));
    host->StartRoutine(Steps(other));
    EXPECT_NO_THROW(Frames(3));
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_EQ(other.back(), "third");
    EXPECT_EQ(log.Messages(LogType::Exception), (std::vector<std::string>{"routine failed"}));
}

TEST_F(RoutineTest, PredicateWaitsCheckFromTheNextFrame) {
    bool flag = true;
    int until = 0;
    int whileReached = 0;
    host->StartRoutine(Until(flag, until));
    host->StartRoutine(While(flag, whileReached));
    // The flag was true from the start, yet nothing has resumed: the predicate does not let the
    // routine pass without suspending.
    EXPECT_EQ(until, 0);
    Step();
    EXPECT_EQ(until, 1);
    EXPECT_EQ(whileReached, 0);
    flag = false;
    Step();
    EXPECT_EQ(whileReached, 1);
}

TEST_F(RoutineTest, APredicateThatThrowsEndsItsRoutine) {
    LogCapture log;
    int reached = 0;
    // The counter is a parameter, not a capture. The lambda object is a temporary that is gone
    // before the routine resumes; parameters are kept in the coroutine itself.
    const auto handle = host->StartRoutine([](int& r) -> Routine {
        co_await WaitUntil{[]() -> bool { throw std::runtime_error("predicate failed"); }};
        ++r;
    }(reached));
    Step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(reached, 0);
    EXPECT_TRUE(log.Contains("predicate failed"));
}

TEST_F(RoutineTest, OperationWaitsResumeAfterCompletion) {
    auto operation = std::make_shared<AsyncOperation>();
    auto result = std::make_shared<AsyncResult<int>>();
    int reached = 0;
    int value = 0;
    host->StartRoutine(AwaitOperation(operation, reached));
    host->StartRoutine(AwaitResult(result, value));
    Frames(3);
    EXPECT_EQ(reached, 0);
    operation->Complete();
    result->SetResult(42);
    Step();
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(value, 42);
}

TEST_F(RoutineTest, AFailedResultRethrowsInsideTheRoutine) {
    LogCapture log;
    auto result = std::make_shared<AsyncResult<int>>();
    int value = 0;
    host->StartRoutine(AwaitResult(result, value));
    result->SetError(std::make_exception_ptr(std::runtime_error("load failed")));
    Step();
    // The error is thrown at the await, so the assignment never happens and value keeps its 0.
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(log.Contains("load failed"));
}

TEST_F(RoutineTest, ALoopAroundAWaitRunsOncePerFrame) {
    int count = 0;
    host->StartRoutine(Loop(count));
    Frames(5);
    // One pass inside StartRoutine and one in each of the five frames.
    EXPECT_EQ(count, 6);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameThenTheNext) {
    std::vector<std::int64_t> frames;
    Step();
    host->StartRoutine(EndOfFrameTwice(frames));
    Frames(3);
    // One frame has run before the start, so the first wait resumes at the end of frame 2. The
    // second does not resume in that same frame but at the end of frame 3.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{2, 3}));
}

TEST_F(RoutineTest, StopRoutineAndStopAllRoutinesEndOnlyTheirOwn) {
    auto* other = Object::Create("other")->AddComponent<Host>();
    std::vector<std::string> a;
    std::vector<std::string> b;
    std::vector<std::string> c;
    const auto first = host->StartRoutine(Steps(a));
    host->StartRoutine(Steps(b));
    const auto foreign = other->StartRoutine(Steps(c));
    // The handle belongs to a routine of another host, so this call must have no effect.
    host->StopRoutine(foreign);
    host->StopRoutine(first);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(foreign.IsRunning());
    host->StopAllRoutines();
    Frames(3);
    // The stopped routines got no further than the step run by StartRoutine, while the other
    // host's ran all three.
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(b.size(), 1u);
    EXPECT_EQ(c.size(), 3u);
}

TEST_F(RoutineTest, ARoutineStoppedFromInsideEndsAtItsNextSuspension) {
    RoutineHandle self;
    int after = 0;
    self = host->StartRoutine(StopsItself(host, &self, after));
    Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, DestroyingTheOwnerFromInsideItsRoutineIsSafe) {
    int after = 0;
    auto routine = [](Host* owner, int& count) -> Routine {
        co_await NextFrame{};
        // Destroys the host while its routine is running, so owner must not be used below. The
        // code up to the next suspension still runs, which is why after ends at 1.
        Object::DestroyImmediate(owner->GetObject());
        ++count;
        co_await NextFrame{};
        ++count;
    };
    const auto handle = host->StartRoutine(routine(host, after));
    Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, NothingStartsOnAnInactiveObject) {
    LogCapture log;
    host->GetObject()->SetActive(false);
    std::vector<std::string> out;
    const auto handle = host->StartRoutine(Steps(out));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(log.Contains("Routine not started on 'host': the object is inactive."));
}

TEST_F(RoutineTest, ARoutineNeverStartedIsFreedWithoutRunning) {
    std::vector<std::string> out;
    { Routine unused = Steps(out); }
    EXPECT_TRUE(out.empty());
}
