// Routines, waits, delayed calls and tasks on a fake clock.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {
// An empty component is enough here: the tests need only something on an entity to start routines
// and delayed calls from.
struct Host : Component {};

// The coroutine keeps a reference to the log, so the caller's vector must outlive the routine.
// Each entry marks the end of one wait, which lets a test read the progress from log.back().
Routine Ticker(std::vector<std::string>& log) {
    log.push_back("start");
    co_await NextFrame{};
    log.push_back("next");
    co_await WaitSeconds{1.0f};
    log.push_back("scaled");
    co_await WaitRealSeconds{1.0f};
    log.push_back("real");
}

Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner-start");
    co_await NextFrame{};
    log.push_back("inner-end");
}
Routine Outer(std::vector<std::string>& log) {
    co_await Inner(log);
    log.push_back("outer-end");
}

Routine ZeroWait(int& frames) {
    co_await WaitSeconds{0};
    ++frames;
}

Task<int> Delayed(int v) {
    co_await NextFrame{};
    co_return v * 2;
}
// Delayed(2) gives 4 after one frame and Delayed(4) gives 8 after another, so the chain needs two
// frames and ends with 12.
Task<int> Chain() {
    int a = co_await Delayed(2);
    int b = co_await Delayed(a);
    co_return a + b;
}
Task<void> Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
}
}  // namespace

class Routines : public testing_support::WorldFixture {
protected:
    // This initializer runs before any SetUp, so the base fixture must already have built the
    // world in its constructor.
    Host* host = world->CreateEntity("host")->AddComponent<Host>();
};

TEST_F(Routines, BodyRunsAtOnceAndWaitsResumeOnLaterFrames) {
    std::vector<std::string> log;
    host->StartRoutine(Ticker(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    Step(0.1);
    EXPECT_EQ(log.back(), "next");
    // The first Step resumed the routine and began the one-second wait; nine more frames of 0.1 s
    // fall short of it, and the tenth completes it.
    Steps(9, 0.1);  // 0.9 s since the scaled wait began
    EXPECT_EQ(log.back(), "next");
    Step(0.1);
    EXPECT_EQ(log.back(), "scaled");
}

TEST_F(Routines, TimeScaleZeroStopsScaledWaitsButNotRealOnes) {
    std::vector<std::string> log;
    host->StartRoutine(Ticker(log));
    Step(0.1);
    world->SetTimeScale(0);
    // Three real seconds pass, three times the length of the wait, while scaled time does not
    // move.
    Steps(30, 0.1);
    EXPECT_EQ(log.back(), "next");  // scaled wait stands still
    world->SetTimeScale(1);
    Steps(11, 0.1);
    ASSERT_EQ(log.back(), "scaled");
    world->SetTimeScale(0);
    Steps(11, 0.1);
    EXPECT_EQ(log.back(), "real");  // real wait goes on at time scale 0
}

TEST_F(Routines, ZeroSecondWaitStillYieldsAFrame) {
    int frames = 0;
    // Starting runs the body up to the zero wait, which suspends nonetheless, so the counter is
    // still 0 until a frame has run.
    host->StartRoutine(ZeroWait(frames));
    EXPECT_EQ(frames, 0);
    Step();
    EXPECT_EQ(frames, 1);
}

TEST_F(Routines, NestedRoutineRunsInsideItsParent) {
    std::vector<std::string> log;
    host->StartRoutine(Outer(log));
    // Awaiting Inner starts it within the StartRoutine call, so its first entry is there before
    // any frame.
    EXPECT_EQ(log, (std::vector<std::string>{"inner-start"}));
    Step();
    // The parent goes on in the same frame in which the nested routine ends; no extra frame lies
    // between the last two entries.
    EXPECT_EQ(log, (std::vector<std::string>{"inner-start", "inner-end", "outer-end"}));
    EXPECT_EQ(world->GetScheduler().RoutineCount(), 0);
}

TEST_F(Routines, DeactivationAndDestroyStopRoutinesAndDestroyCancelsDelayedCalls) {
    std::vector<std::string> log;
    host->StartRoutine(Ticker(log));
    // Switching off and straight on again is enough to end the routine, as reactivation does not
    // take it up where it stopped.
    host->GetEntity().SetActive(false);
    host->GetEntity().SetActive(true);
    Steps(5);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));

    int fired = 0;
    host->Invoke([&] { ++fired; }, 0.5f);
    host->GetEntity().SetActive(false);  // a delayed call survives deactivation
    Steps(40);
    EXPECT_EQ(fired, 1);
    host->GetEntity().SetActive(true);
    host->Invoke([&] { ++fired; }, 0.5f);
    // The second call is still pending at this point, so the counter staying at 1 shows that
    // destruction cancelled it.
    Destroy(&host->GetEntity());
    Steps(40);
    EXPECT_EQ(fired, 1);
}

TEST_F(Routines, DelayedCallsStandStillAtTimeScaleZeroAndCanRepeatOrBeCancelled) {
    int once = 0, repeated = 0;
    host->Invoke([&] { ++once; }, 0.5f);
    // The last argument makes the call repeat every 0.1 s after a first delay of 0.1 s.
    DelayedCallId rep = host->Invoke([&] { ++repeated; }, 0.1f, 0.1f);
    world->SetTimeScale(0);
    Steps(60, 0.1);
    EXPECT_EQ(once, 0);
    world->SetTimeScale(1);
    Steps(10, 0.1);
    EXPECT_EQ(once, 1);
    // Ten frames of 0.1 s leave the tenth repeat on the edge of the interval, where float rounding
    // decides, so 9 and 10 are both accepted.
    EXPECT_GE(repeated, 9);
    EXPECT_LE(repeated, 10);
    host->CancelInvoke(rep);
    const int before = repeated;
    Steps(10, 0.1);
    EXPECT_EQ(repeated, before);
}

TEST_F(Routines, TasksChainAndCompleteOnLaterFrames) {
    Task<int> t = Chain();
    EXPECT_FALSE(t.IsCompleted());
    Step();
    EXPECT_FALSE(t.IsCompleted());
    Step();
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Result(), 4 + 8);
}

TEST_F(Routines, TaskSourceCompletesAwaitersAndADroppedSourceFailsThem) {
    std::vector<int> got;
    auto source = std::make_unique<TaskSource<int>>();
    // A lambda coroutine reaches its captures through the closure object, so the closure has to
    // stay alive while the coroutine is suspended. Keeping it in a named local does that, here and
    // in the tests below.
    auto consumer = [&](Task<int> in) -> Task<void> { got.push_back(co_await in); };
    Task<void> c = consumer(source->GetTask());
    source->SetResult(7);
    // No frame was stepped: SetResult resumes the awaiting task inside the call.
    EXPECT_EQ(got, (std::vector<int>{7}));
    EXPECT_TRUE(c.IsCompleted());

    auto dropped = std::make_unique<TaskSource<int>>();
    Task<int> orphan = dropped->GetTask();
    dropped.reset();
    ASSERT_TRUE(orphan.IsFaulted());
    EXPECT_THROW(orphan.Result(), std::runtime_error);
}

TEST_F(Routines, ForgottenTaskRunsToItsEndAndItsExceptionIsLogged) {
    LogCapture log;
    Throws().Forget();  // the handle is dropped at once; the task runs on
    EXPECT_FALSE(log.Contains("boom"));
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(Routines, RoutineMayAwaitATaskAndStopsWhileWaiting) {
    TaskSource<int> source;
    std::vector<int> got;
    auto waiter = [&](Task<int> in) -> Routine { got.push_back(co_await in); };
    host->StartRoutine(waiter(source.GetTask()));
    host->GetEntity().SetActive(false);  // stops the routine; the later result must not resume it
    source.SetResult(1);
    // A result resumes its awaiters at once, as the TaskSource test above shows, so no Step is
    // needed to see that this routine stayed stopped.
    EXPECT_TRUE(got.empty());
}

TEST_F(Routines, ARoutineThatDeactivatesItsOwnEntityEndsAtItsNextWait) {
    std::vector<std::string> log;
    auto self = [&](Host* h) -> Routine {
        log.push_back("a");
        h->GetEntity().SetActive(false);
        log.push_back("b");  // runs: the stop takes effect at the next wait
        co_await NextFrame{};
        log.push_back("never");
    };
    host->StartRoutine(self(host));
    Steps(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    // The suspended routine is also dropped from the scheduler instead of lingering there
    // unresumed.
    EXPECT_EQ(world->GetScheduler().RoutineCount(), 0);
}

TEST_F(Routines, WaitUntilAndEndOfFrame) {
    bool flag = false;
    std::vector<std::string> log;
    auto r = [&]() -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        log.push_back("until");
        co_await EndOfFrame{};
        log.push_back("eof");
    };
    host->StartRoutine(r());
    Steps(3);
    EXPECT_TRUE(log.empty());
    flag = true;
    Step();
    // One Step yields both entries: an end-of-frame wait begun during a frame is served at the end
    // of that same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"until", "eof"}));
}

TEST_F(Routines, WaitConditionsOverStateTheRoutineOwns) {
    // The routine owns the shared state; its conditions capture a reference to it (owning
    // captures are refused at compile time, see WaitCondition).
    auto flag = std::make_shared<bool>(false);
    // Observes the flag without owning it, so the last check can tell whether the routine let go
    // of its copy.
    std::weak_ptr<bool> watch = flag;
    int done = 0;
    // Taking the pointer by value puts a copy in the coroutine frame, and the conditions'
    // references to f stay valid for as long as that frame exists.
    auto r = [&done](std::shared_ptr<bool> f) -> Routine {
        co_await WaitUntil{[&f] { return *f; }};
        co_await WaitWhile{[&f] { return !*f; }};
        ++done;
    };
    host->StartRoutine(r(flag));
    Steps(2);
    EXPECT_EQ(done, 0);
    *flag = true;
    // With the flag true the first condition holds and the second has nothing to wait for; the
    // spare frames leave room for each wait to take a frame of its own.
    Steps(3);
    EXPECT_EQ(done, 1);
    // This releases the test's own reference, so the weak pointer expires only if the finished
    // routine's frame, with its copy, has been destroyed.
    flag.reset();
    EXPECT_TRUE(watch.expired());
}
