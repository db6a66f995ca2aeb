// Routines, waits, invokes and events.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Engine::Testing::EngineFixture;

namespace {

// Runs routines, timed calls and event listeners and compares what they recorded with the frames
// they should have run in. The host's routines push to one list: a frame number where timing
// matters, a fixed number where only order or arrival matters. StartCoroutine runs a routine up to
// its first wait inside the call and later steps resume it, so marks can appear before any frame
// has run. The hostile routines end their own run, and the tests check that the marks stop there
// and that no routine is left running.
class Host : public Behaviour {
public:
    std::vector<int64_t> marks;  // frame numbers at which the routine reached its marks
    bool flag = false;

    Routine WaitHalfSecond() {
        co_await WaitForSeconds(0.5f);
        marks.push_back(Time::FrameCount());
    }
    Routine EveryFrame() {
        for (;;) {
            marks.push_back(Time::FrameCount());
            co_await NextFrame();
        }
    }
    Routine UntilFlag() {
        co_await WaitUntil([this] { return flag; });
        marks.push_back(Time::FrameCount());
    }
    Routine Child() {
        marks.push_back(-1);
        co_await NextFrame();
        marks.push_back(-2);
    }
    // Expected marks are -1 at the start, then -2 to -5 all in the next frame: a child's end
    // resumes its parent in the same frame, and a child that never waits costs no frame.
    Routine Parent() {
        co_await Child();
        marks.push_back(-3);
        co_await ImmediateChild();
        marks.push_back(-5);
    }
    Routine ImmediateChild() {
        marks.push_back(-4);
        co_return;
    }
    Routine Realtime() {
        co_await WaitForSecondsRealtime(0.25f);
        marks.push_back(Time::FrameCount());
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame();
        marks.push_back(Time::FrameCount());
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }
    // Hostile routines: each ends its own run in a different way.
    Routine DeactivatesFromItsPredicate() {
        co_await WaitUntil([this] {
            // The host goes inactive while its own wait is being polled. The test sets flag, so
            // the predicate still answers true, and the routine must end all the same without
            // reaching its mark.
            GetGameObject().SetActive(false);
            return flag;
        });
        marks.push_back(1);
    }
    Routine StopsFromItsPredicate() {
        co_await WaitUntil([this] {
            StopAllCoroutines();
            return flag;
        });
        marks.push_back(2);
    }
    Routine ThrowsFromItsPredicate() {
        co_await WaitWhile([]() -> bool { throw std::runtime_error("predicate failed"); });
        marks.push_back(3);
    }
    Routine DeactivatesAtOnce() {
        GetGameObject().SetActive(false);
        co_await NextFrame();
        marks.push_back(4);
    }
    Routine AwaitsADeactivator() {
        // The child turns the host off before its first wait, so both levels must end: neither 4
        // nor 5 may be recorded.
        co_await DeactivatesAtOnce();
        marks.push_back(5);
    }
    Routine StopsItself() {
        marks.push_back(6);
        co_await NextFrame();
        StopAllCoroutines();
        marks.push_back(7);  // a stop ends the routine at its next wait
        co_await NextFrame();
        marks.push_back(8);
    }
    Routine DestroysItsHost(std::vector<int64_t>& out) {
        // The host is not removed at once. The loop records 0 inside StartCoroutine and 1 in the
        // first step, and the host goes at the end of that step, so 2 and 3 never appear.
        Destroy(GetGameObject());
        for (;;) {
            out.push_back(Time::FrameCount());
            co_await NextFrame();
        }
    }
};

class RoutineTest : public EngineFixture {};

TEST_F(RoutineTest, WaitForSecondsResumesOnTheRightFrame) {
    auto& host = GameObject::Create("h").AddComponent<Host>();
    host.StartCoroutine(host.WaitHalfSecond());
    // 29 frames make about 0.483 s, just short of the wait; the next one reaches 0.5 s.
    StepFrames(29);
    EXPECT_TRUE(host.marks.empty());
    StepFrames(1);
    EXPECT_EQ(host.marks, (std::vector<int64_t>{30}));  // 30 frames of 1/60 s
}

TEST_F(RoutineTest, RealtimeAndEndOfFrameWaits) {
    auto& host = GameObject::Create("h").AddComponent<Host>();
    host.StartCoroutine(host.Realtime());
    // 0.25 s at 60 frames a second is 15 frames.
    StepFrames(15);
    EXPECT_EQ(host.marks, (std::vector<int64_t>{15}));
    host.marks.clear();
    host.StartCoroutine(host.EndOfFrame());
    // The routine began waiting after frame 15 was over, so the end it waits for is that of frame
    // 16.
    StepFrames(1);
    EXPECT_EQ(host.marks, (std::vector<int64_t>{16}));
}

TEST_F(RoutineTest, RoutineRunsAtOnceThenEachFrameAndStopsWhenHostIsDeactivated) {
    auto& host = GameObject::Create("h").AddComponent<Host>();
    host.StartCoroutine(host.EveryFrame());
    EXPECT_EQ(host.marks, (std::vector<int64_t>{0}));
    StepFrames(2);
    EXPECT_EQ(host.marks, (std::vector<int64_t>{0, 1, 2}));
    // Deactivation ends the routine for good. Activating the host again does not revive it, so the
    // list keeps its three marks from frames 0 to 2.
    host.GetGameObject().SetActive(false);
    host.GetGameObject().SetActive(true);
    StepFrames(2);
    EXPECT_EQ(host.marks.size(), 3u);
    EXPECT_EQ(GetRuntime().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutineEndsWithItsHostAndByStop) {
    auto& host = GameObject::Create("h").AddComponent<Host>();
    auto handle = host.StartCoroutine(host.EveryFrame());
    StepFrames(1);
    host.StopCoroutine(handle);
    StepFrames(2);
    // The marks of frames 0 and 1; the stop came before frame 2.
    EXPECT_EQ(host.marks.size(), 2u);
    host.StopCoroutine(handle);  // stopping twice is harmless

    auto& other = GameObject::Create("o").AddComponent<Host>();
    other.StartCoroutine(other.EveryFrame());
    Destroy(other.GetGameObject());
    StepFrames(3);
    EXPECT_EQ(GetRuntime().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilAndNestedRoutines) {
    auto& host = GameObject::Create("h").AddComponent<Host>();
    host.StartCoroutine(host.UntilFlag());
    StepFrames(3);
    EXPECT_TRUE(host.marks.empty());
    // Raised between frames 3 and 4, so the wait first sees it when polled in frame 4.
    host.flag = true;
    StepFrames(1);
    EXPECT_EQ(host.marks, (std::vector<int64_t>{4}));

    host.marks.clear();
    host.StartCoroutine(host.Parent());
    EXPECT_EQ(host.marks, (std::vector<int64_t>{-1}));
    StepFrames(1);
    EXPECT_EQ(host.marks, (std::vector<int64_t>{-1, -2, -3, -4, -5}));
}

TEST_F(RoutineTest, InactiveHostCannotStartARoutine) {
    auto& host = GameObject::Create("h").AddComponent<Host>();
    host.GetGameObject().SetActive(false);
    // The refusal shows in two ways, a handle that tests false and a warning in the log.
    EXPECT_FALSE(host.StartCoroutine(host.EveryFrame()));
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "inactive"));
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    AllowCaughtExceptions();
    auto& host = GameObject::Create("h").AddComponent<Host>();
    host.StartCoroutine(host.Throws());
    host.StartCoroutine(host.EveryFrame());
    StepFrames(3);
    EXPECT_EQ(CaughtExceptions().size(), 1u);
    // One mark from the start and one from each of three frames: the routine that threw in the
    // first frame did not take its neighbour with it.
    EXPECT_EQ(host.marks.size(), 4u);
}

TEST_F(RoutineTest, RoutineThatEndsItsOwnRunStopsThereAndNowhereElse) {
    struct Case {
        const char* name;
        // A pointer to member lets each row name a routine, which is then created on that row's
        // own fresh host.
        Routine (Host::*routine)();
        std::vector<int64_t> marks;
    };
    const Case cases[] = {
        {"host deactivated by the wait's predicate", &Host::DeactivatesFromItsPredicate, {}},
        {"stopped by the wait's predicate", &Host::StopsFromItsPredicate, {}},
        {"host deactivated by the awaited child", &Host::AwaitsADeactivator, {}},
        {"stopped by itself", &Host::StopsItself, {6, 7}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto& host = GameObject::Create("h").AddComponent<Host>();
        // With the flag up the predicates return true, so a scheduler that looked only at their
        // result would carry on past the wait and leave a mark.
        host.flag = true;
        host.StartCoroutine((host.*test.routine)());
        StepFrames(3);
        EXPECT_EQ(host.marks, test.marks);
        EXPECT_EQ(GetRuntime().RunningRoutineCount(), 0u);
        Destroy(host.GetGameObject());
        // Destruction waits for the end of a frame, so one more step removes this host before the
        // next case.
        StepFrames(1);
    }
}

TEST_F(RoutineTest, RoutineThatDestroysItsHostEndsWithItAtTheEndOfTheFrame) {
    std::vector<int64_t> frames;
    auto& host = GameObject::Create("h").AddComponent<Host>();
    host.StartCoroutine(host.DestroysItsHost(frames));
    StepFrames(3);
    EXPECT_EQ(frames, (std::vector<int64_t>{0, 1}));  // it still runs in the frame its host dies
    EXPECT_EQ(GetRuntime().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ThrowingWaitConditionEndsItsRoutineOnce) {
    AllowCaughtExceptions();
    auto& host = GameObject::Create("h").AddComponent<Host>();
    host.StartCoroutine(host.ThrowsFromItsPredicate());
    StepFrames(3);
    // One exception over three frames shows that a predicate that threw is not polled again.
    EXPECT_EQ(CaughtExceptions().size(), 1u);
    EXPECT_TRUE(host.marks.empty());
    EXPECT_EQ(GetRuntime().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, RethrownRoutineErrorLeavesTheSchedulerUsable) {
    AllowCaughtExceptions();
    GetRuntime().SetExceptionPolicy(ExceptionPolicy::Rethrow);
    auto& host = GameObject::Create("h").AddComponent<Host>();
    host.StartCoroutine(host.Throws());
    // The routine waits a frame before it throws, so the error comes out of the step and not out
    // of StartCoroutine. The routine must already be gone from the count by then, and later steps
    // must run normally.
    EXPECT_THROW(StepFrames(1), std::runtime_error);
    EXPECT_EQ(GetRuntime().RunningRoutineCount(), 0u);
    EXPECT_NO_THROW(StepFrames(2));
}

TEST_F(RoutineTest, InvokeAndInvokeRepeating) {
    auto& host = GameObject::Create("h").AddComponent<Host>();
    int once = 0, repeated = 0;
    host.Invoke("once", 0.1f, [&] { ++once; });
    host.InvokeRepeating("tick", 0.5f, 0.25f, [&] { ++repeated; });
    EXPECT_TRUE(host.IsInvoking("tick"));
    StepSeconds(0.1);
    EXPECT_EQ(once, 1);
    // Brings the total to 0.5 s, when the repeating call is first due; its later calls follow
    // every 0.25 s.
    StepSeconds(0.4);
    EXPECT_EQ(repeated, 1);  // first at 0.5 s
    StepSeconds(0.5);
    EXPECT_EQ(repeated, 3);  // 0.75 s and 1.0 s
    host.CancelInvoke("tick");
    StepSeconds(1);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(host.IsInvoking("tick"));
}

TEST_F(RoutineTest, InvokesEndWithTheirHostAndMayCancelThemselves) {
    auto& host = GameObject::Create("h").AddComponent<Host>();
    int ticks = 0, selfCancelling = 0;
    host.InvokeRepeating("tick", 0, 0.1f, [&] { ++ticks; });
    host.InvokeRepeating("once", 0, 0.1f, [&] {
        ++selfCancelling;
        // Cancels the very call that is running, so the entry must be able to go while its own
        // callback is still on the stack.
        host.CancelInvoke("once");
    });
    StepFrames(1);
    EXPECT_EQ(ticks, 1);
    Destroy(host.GetGameObject());
    StepSeconds(1);
    EXPECT_EQ(ticks, 1);  // the host died at the end of that frame, before the next call was due
    EXPECT_EQ(selfCancelling, 1);
}

TEST_F(RoutineTest, FastInvokeRepeatingCatchesUpWithinAFrame) {
    auto& host = GameObject::Create("h").AddComponent<Host>();
    int ticks = 0;
    // The period is shorter than a frame of 1/60 s, so some frames owe two calls. One call a frame
    // would give only 60 in a second; the margin of 1 allows for rounding at the ends.
    host.InvokeRepeating("fast", 0.01f, 0.01f, [&] { ++ticks; });
    StepSeconds(1.0);
    EXPECT_NEAR(ticks, 100, 1);
}

TEST_F(RoutineTest, EventListenersInOrderAndRemovalDuringInvoke) {
    Event<int> event;
    std::vector<int> seen;
    // Captured by reference because the first listener needs an id that exists only after the
    // second Add. It is filled in before the first Invoke reads it.
    ListenerId second = 0;
    event.Add([&](int v) {
        seen.push_back(v);
        event.Remove(second);
        event.Add([&](int w) { seen.push_back(w * 100); });
    });
    second = event.Add([&](int v) { seen.push_back(v * 10); });
    // The first listener records 1 and removes the second before its turn, so no 10 appears. The
    // listener it adds is not called in this round, so no 100 appears either.
    event.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    // The first listener records 2 and removes an id that is already gone, which must do nothing.
    // The listener added in the last round records 200, and the one added now stays silent.
    event.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 200}));
    int owner = 0;
    // The address of the local serves only as a key by which RemoveOwner finds the listener.
    event.Add([&](int) { seen.push_back(-1); }, &owner);
    event.RemoveOwner(&owner);
    event.RemoveAll();
    event.Invoke(3);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(event.Empty());
}

}  // namespace
