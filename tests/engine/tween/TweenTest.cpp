// Value tweens: timing, options, loops, callbacks, control, handles and isolation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/util/MathUtil.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Engine::Testing::EngineFixture;

namespace {

// Runs an action once, from the frame phase it was told.
class Scheduler : public Behaviour {
public:
    // The two phases lie on either side of the Tweens phase: a call made in Update still counts
    // the current frame, one made in LateUpdate does not.
    enum class When { Update, LateUpdate };
    When when = When::Update;
    std::function<void()> action;
    void Update() override { Run(When::Update); }
    void LateUpdate() override { Run(When::LateUpdate); }

private:
    void Run(When now) {
        if (now != when || !action) return;
        // Taken out and cleared before the call, so it runs once and the action may set a new one
        // without losing it. The explicit null is needed because a moved-from std::function is
        // left in an unspecified state.
        auto fn = std::move(action);
        action = nullptr;
        fn();
    }
};

// Runs float tweens on plain variables, with frames of 1/60 s, so expected values can be worked
// out by hand: 0.1 s is 6 frames and 0.5 s is 30.
class TweenTest : public EngineFixture {
protected:
    // A float tween writing into `value`, from whatever `value` holds when it starts.
    Tween FloatTo(float& value, float end, float duration) {
        // Both lambdas hold a reference, so the float must stay alive as long as the tween does.
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    }
    static int64_t Frame() { return Time::FrameCount(); }
};

// Five tweens of the same length run side by side, one for each value type. Half way is compared
// with a tolerance and the end exactly, because the last write must be the given end value.
TEST_F(TweenTest, ValueTweensOfEveryTypeRunFromTheirStartToExactlyTheEnd) {
    float f = 2;
    Vector2 v2{0, 0};
    Vector3 v3{1, 1, 1};
    Color c = Color::Black();
    Quaternion q = IdentityRotation();
    const Quaternion quarterTurn = EulerToQuaternion({0, 90, 0});
    Tweens::To([&] { return f; }, [&](float v) { f = v; }, 4.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{2, -2}, 0.5f).SetEase(Ease::Linear);
    Tweens::To([&] { return v3; }, [&](const Vector3& v) { v3 = v; }, Vector3{3, 1, -1}, 0.5f).SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color::Clear(), 0.5f).SetEase(Ease::Linear);
    Tweens::To([&] { return q; }, [&](Quaternion v) { q = v; }, quarterTurn, 0.5f).SetEase(Ease::Linear);

    StepFrames(15);  // 0.25 s: half way
    EXPECT_NEAR(f, 3, 1e-4);
    EXPECT_NEAR(v2.x, 1, 1e-4);
    // From 0 to -2, so half way is -1; z of the 3D vector goes from 1 to -1 and crosses 0.
    EXPECT_NEAR(v2.y, -1, 1e-4);
    EXPECT_NEAR(v3.x, 2, 1e-4);
    EXPECT_NEAR(v3.z, 0, 1e-4);
    EXPECT_NEAR(c.a, 0.5f, 1e-4);  // colours tween alpha too
    EXPECT_NEAR(glm::degrees(glm::angle(q)), 45, 1e-2);

    StepFrames(15);
    EXPECT_EQ(f, 4.0f);
    EXPECT_EQ(v2, (Vector2{2, -2}));
    EXPECT_EQ(v3, (Vector3{3, 1, -1}));
    EXPECT_EQ(c, Color::Clear());
    EXPECT_EQ(q, quarterTurn);
    // Finished tweens are off the count on the very frame they end.
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float value = 0;
    FloatTo(value, 1, 0.5f);
    StepFrames(15);
    // OutQuad at one half is 1 - 0.5 * 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-4);
}

TEST_F(TweenTest, CustomCurvesShapeTheTween) {
    float byFunction = 0, byCurve = 0;
    FloatTo(byFunction, 1, 0.5f).SetEase([](float t) { return t * t * t; });
    // Read over the curve's own span: half way through the tween is time 2 of 4.
    FloatTo(byCurve, 1, 0.5f).SetEase(AnimationCurve::Linear(0, 0, 4, 2));
    StepFrames(15);
    EXPECT_NEAR(byFunction, 0.125f, 1e-4);
    // The curve is worth 1 at time 2, so the tween already stands at its end value. Read at time
    // 0.5 instead, the curve would give 0.25.
    EXPECT_NEAR(byCurve, 1.0f, 1e-4);
}

TEST_F(TweenTest, DelayHoldsTheStartUntilItRunsOutAndPassesOnTheRest) {
    float value = 0;
    int writes = 0, starts = 0;
    // -1 marks an event that has not happened, since frame counts are not negative.
    int64_t startFrame = -1, endFrame = -1;
    Tweens::To([&] { return value; },
               [&](float v) {
                   value = v;
                   ++writes;
               },
               10.0f, 0.1f)
        .SetEase(Ease::Linear)
        .SetDelay(0.1f)
        .OnStart([&] {
            ++starts;
            startFrame = Frame();
        })
        .OnComplete([&] { endFrame = Frame(); });
    StepFrames(3);
    value = 4;  // changed during the delay: this is the start value read later
    StepFrames(3);
    EXPECT_EQ(startFrame, 6);
    // Nothing is written during the delay. It runs out exactly on frame 6 with no time left over,
    // so the first write is the start value, 4.
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(value, 4);
    StepFrames(3);
    // Three of six frames from 4 to 10.
    EXPECT_NEAR(value, 7, 1e-3);
    StepFrames(3);
    EXPECT_EQ(endFrame, 12);  // 0.1 s delay + 0.1 s
    EXPECT_EQ(value, 10);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, SetRelativeCountsTheEndFromTheStart) {
    float value = 2;
    FloatTo(value, 3, 0.1f).SetRelative();
    StepFrames(6);
    // The start of 2 plus 3; taken as an absolute end it would stop at 3.
    EXPECT_EQ(value, 5);
}

// What a 0 to 1 tween of six frames a loop should show on frame 9 and after its last loop.
struct LoopCase {
    LoopType type;
    int loops;
    float atOneAndAHalfLoops;
    float atEnd;
};

TEST_F(TweenTest, LoopsRestartYoyoOrIncrement) {
    // A yoyo ends at the start after an even number of loops and at the end after an odd one.
    // Incremental loops go on from where the last one stopped, so the second runs from 1 to 2 and
    // is at 1.5 half way.
    const LoopCase cases[] = {
        {LoopType::Restart, 2, 0.5f, 1},
        {LoopType::Yoyo, 2, 0.5f, 0},  // the second loop runs back to the start
        {LoopType::Yoyo, 3, 0.5f, 1},
        {LoopType::Incremental, 3, 1.5f, 3},
    };
    for (const auto& c : cases) {
        // Type and loop count share one number, with the loops as the last digit, so a failure
        // names its case.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        float value = 0;
        int steps = 0;
        Tween t = FloatTo(value, 1, 0.1f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        EXPECT_FLOAT_EQ(t.Duration(), 0.1f * static_cast<float>(c.loops));
        StepFrames(9);
        EXPECT_NEAR(value, c.atOneAndAHalfLoops, 1e-4);
        EXPECT_EQ(steps, 1);
        // The rest of the run after the nine frames above: 3 frames for two loops, 9 for three.
        StepFrames(6 * c.loops - 9);
        EXPECT_NEAR(value, c.atEnd, 1e-5);
        EXPECT_EQ(steps, c.loops);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndCannotBeCompleted) {
    float value = 0;
    int steps = 0;
    bool completed = false;
    Tween t = FloatTo(value, 1, 0.1f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete([&] { completed = true; });
    StepFrames(60);
    // 60 frames at 6 a loop.
    EXPECT_EQ(steps, 10);
    EXPECT_TRUE(std::isinf(t.Duration()));
    // With no last loop there is no end to jump to, so this leaves the tween running. Kill(true)
    // below does end it, but still without a completion.
    t.Complete();
    EXPECT_TRUE(t.IsActive());
    t.Kill(true);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, CallbacksFireInTheirOrder) {
    std::vector<std::string> log;
    float value = 0;
    FloatTo(value, 1, 0.05f)  // three frames a loop
        .SetLoops(2)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { log.push_back("update"); })
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    StepFrames(8);
    // The update comes before the step on a loop's last frame, and the final step comes before the
    // completion. The start is not repeated for the second loop, and frames 7 and 8 add nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "update", "update", "step", "update", "update", "update", "step",
                                             "complete", "kill"}));
}

TEST_F(TweenTest, PauseStopsTheClockAndPlayResumesIt) {
    float value = 0;
    Tween t = FloatTo(value, 1, 0.5f).SetLoops(2);
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
    // False leaves the loops out and gives the length of one.
    EXPECT_FLOAT_EQ(t.Duration(false), 0.5f);
    StepFrames(6);
    EXPECT_NEAR(t.Elapsed(), 0.1f, 1e-5);
    t.Pause();
    const float held = value;
    StepFrames(6);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
    EXPECT_EQ(value, held);
    t.Play();
    StepFrames(30);
    EXPECT_TRUE(t.IsPlaying());
    // 6 frames before the pause and 30 after it; the 6 paused frames do not count.
    EXPECT_NEAR(t.Elapsed(), 0.6f, 1e-5);
    // Time within the current loop: 0.6 s less the finished loop of 0.5 s.
    EXPECT_NEAR(t.Elapsed(false), 0.1f, 1e-5);
    EXPECT_EQ(t.CompletedLoops(), 1);
}

// A way to end a tween, whether its value should jump to the end, and whether its completion
// should run.
struct EndCase {
    const char* name;
    std::function<void(Tween&)> act;
    bool atEnd;
    bool completed;
};

TEST_F(TweenTest, KillAndCompleteEndTheTween) {
    const EndCase cases[] = {
        {"Kill()", [](Tween& t) { t.Kill(); }, false, false},
        {"Kill(true)", [](Tween& t) { t.Kill(true); }, true, true},
        {"Complete()", [](Tween& t) { t.Complete(); }, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 0;
        bool completed = false, killed = false;
        Tween t = FloatTo(value, 1, 0.5f).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
        StepFrames(3);
        // Taken after 3 of 30 frames, so it is neither the start nor the end value.
        const float before = value;
        c.act(t);
        EXPECT_FALSE(t.IsActive());
        EXPECT_TRUE(killed);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(value, c.atEnd ? 1.0f : before);
        // More than the 27 frames that were left, so a tween that was still running would move the
        // value.
        StepFrames(40);
        EXPECT_EQ(value, c.atEnd ? 1.0f : before);
    }
}

TEST_F(TweenTest, CompleteBeforeTheFirstUpdateStillRunsStartAndCompletion) {
    float value = 3;
    std::vector<std::string> log;
    Tween t = FloatTo(value, 1, 0.5f).SetDelay(1).OnStart([&] { log.push_back("start"); }).OnComplete([&] { log.push_back("complete"); });
    // No frame has been stepped and a 1 s delay is still ahead; completing skips it and fires both
    // callbacks within this call.
    t.Complete();
    EXPECT_EQ(value, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenTest, CompletingFromItsOwnCallbackFinishesOnce) {
    float value = 0;
    int completes = 0, kills = 0;
    // The update callback refers to this variable, so it has to exist before the tween is built
    // and assigned to it.
    Tween t;
    t = FloatTo(value, 1, 0.5f)
            .OnUpdate([&] {
                if (value > 0) t.Complete();
            })
            .OnComplete([&] { ++completes; })
            .OnKill([&] { ++kills; });
    // The tween ends far short of its 30 frames, and the second step would show a completion or a
    // kill that fired again.
    StepFrames(2);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RestartGoesBackToTheStartWithOrWithoutTheDelay) {
    float value = 0;
    Tween t = FloatTo(value, 1, 0.5f).SetEase(Ease::Linear).SetDelay(0.1f);
    StepFrames(12);
    // 6 frames of delay, then 6 of 30 frames of tween.
    EXPECT_NEAR(value, 0.2f, 1e-4);
    t.Restart();
    // Restarting writes the start value at once, before a frame is stepped.
    EXPECT_EQ(value, 0);
    StepFrames(6);
    EXPECT_EQ(value, 0);
    StepFrames(6);
    EXPECT_NEAR(value, 0.2f, 1e-4);
    t.Restart(false);  // without its delay
    // The same 0.2 is reached in 6 frames instead of 12.
    StepFrames(6);
    EXPECT_NEAR(value, 0.2f, 1e-4);
}

TEST_F(TweenTest, DeadHandlesAreSafeAndNeverNameALaterTween) {
    Tween empty;
    Sequence emptySequence;
    // A handle that names no tween still returns itself from the setters, so chains work. The FAIL
    // callbacks prove that nothing keeps or runs them.
    empty.SetEase(Ease::InQuad).SetDelay(1).SetLoops(3).OnComplete([] { FAIL(); });
    empty.Kill(true);
    empty.Complete();
    empty.Pause();
    empty.Play();
    empty.Restart();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_EQ(empty.Elapsed(), 0);
    EXPECT_EQ(empty.Duration(), 0);
    emptySequence.Append(empty).AppendCallback([] { FAIL(); }).AppendInterval(1);

    float a = 0, b = 0;
    Tween first = FloatTo(a, 1, 0.1f);
    first.Kill();
    StepFrames(1);  // the slot goes back to the pool
    Tween second = FloatTo(b, 1, 0.1f);
    EXPECT_EQ(first.Id().index, second.Id().index);  // same slot, different tween
    // The old handle still holds the index of the slot now used by the second tween, so these
    // calls must be turned away by the rest of the id. If SetLoops(5) got through, the second
    // tween would still be alive after 6 frames.
    first.Kill();
    first.Pause();
    first.SetLoops(5);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    StepFrames(6);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(second.Loops(), 0);  // dead now: answers as dead
}

TEST_F(TweenTest, TargetsAndIdsGroupTweens) {
    float x = 0, y = 0, z = 0, w = 0;
    // Targets are told apart by identity, not by value: both are 0, yet killing for one leaves the
    // tween of the other.
    int owner = 0, other = 0;
    FloatTo(x, 1, 1).SetTarget(owner);
    FloatTo(y, 1, 1).SetTarget(owner).SetId("fade");
    FloatTo(z, 1, 1).SetTarget(other).SetId(7);
    Tween free = FloatTo(w, 1, 1);
    EXPECT_EQ(Tweens::TotalActive(), 4);
    EXPECT_TRUE(Tweens::IsTweening(owner));
    StepFrames(1);
    EXPECT_EQ(Tweens::Kill(owner), 2);
    EXPECT_FALSE(Tweens::IsTweening(owner));
    EXPECT_EQ(Tweens::KillById("fade"), 0);  // already gone with its target
    // The flag asks for completion, so z jumps to 1 after a single frame.
    EXPECT_EQ(Tweens::KillById(7, true), 1);
    EXPECT_EQ(z, 1);
    free.Pause();
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
    EXPECT_EQ(Tweens::TotalActive(), 1);
    // A paused tween is not playing but is still active, so it is killed and counted.
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenTest, TweenTargetingAComponentDiesWithIt) {
    // The scheduler has no action here and serves merely as a component that can be destroyed.
    auto& host = GameObject::Create("host").AddComponent<Scheduler>();
    float value = 0;
    bool killed = false;
    Tween t = FloatTo(value, 1, 1).SetTarget(host).OnKill([&] { killed = true; });
    StepFrames(3);
    Destroy(host);
    StepFrames(1);  // the host lives to the end of this frame
    EXPECT_FALSE(killed);
    // Read once the host is gone; the tween must end without writing again.
    const float held = value;
    StepFrames(3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(killed);
    EXPECT_EQ(value, held);
}

struct CreationCase {
    const char* where;
    int firesAfterFrames;
};

// Frames are 1/60 s: a 0.5 s delayed call needs 30 frame deltas, counted from the first
// Tweens phase that begins after it was made.
TEST_F(TweenTest, DelayedCallOnTheRealTimeClockFiresAfterTheRightNumberOfFrames) {
    // Calls made before frame 1's Tweens phase, between frames or in Update, count that frame and
    // fire on 30. LateUpdate comes after the phase and a tween callback runs inside it, so those
    // count from frame 2 and fire on 31.
    const CreationCase cases[] = {{"between frames", 30}, {"Update", 30}, {"LateUpdate", 31}, {"tween callback", 31}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // The frame count runs on from case to case, so the firing frame is taken relative to this
        // one.
        const int64_t base = Frame();
        int64_t firedAt = -1;
        auto schedule = [&firedAt] { Tweens::DelayedCall(0.5f, [&firedAt] { firedAt = Frame(); }); };
        const std::string where = c.where;
        if (where == "between frames") {
            schedule();
        } else if (where == "tween callback") {
            Tweens::DelayedCall(0, schedule);  // fires in the Tweens phase of the next frame
        } else {
            // This object stays around during the later cases, but its action is cleared once run,
            // so it does nothing there.
            auto& s = GameObject::Create("s").AddComponent<Scheduler>();
            s.when = where == "Update" ? Scheduler::When::Update : Scheduler::When::LateUpdate;
            s.action = schedule;
        }
        // One frame short first, then the last, so a call that is a frame early fails as surely as
        // one that is late.
        StepFrames(c.firesAfterFrames - 1);
        EXPECT_EQ(firedAt, -1);
        StepFrames(1);
        EXPECT_EQ(firedAt - base, c.firesAfterFrames);
    }
}

TEST_F(TweenTest, TimeScaleSlowsOnlyTweensOnTheScaledClock) {
    Time::SetTimeScale(0.5f);
    int64_t realAt = -1, scaledAt = -1;
    // Delayed calls follow real time unless the last argument is false, while value tweens follow
    // scaled time unless SetUpdate(true) is given; both defaults are covered here.
    Tweens::DelayedCall(0.5f, [&] { realAt = Frame(); });
    Tweens::DelayedCall(
        0.5f, [&] { scaledAt = Frame(); }, false);
    float real = 0, scaled = 0;
    FloatTo(real, 1, 0.5f).SetUpdate(true);
    FloatTo(scaled, 1, 0.5f);
    StepFrames(30);
    EXPECT_EQ(realAt, 30);
    EXPECT_EQ(real, 1);
    EXPECT_LT(scaled, 1);
    StepFrames(30);
    // At half speed, 0.5 s of scaled time takes 60 frames.
    EXPECT_EQ(scaledAt, 60);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, DelayedCallRepeatsWithLoopsAndCancelsWithKill) {
    int calls = 0;
    Tween call = Tweens::DelayedCall(0.1f, [&] { ++calls; }).SetLoops(-1);
    StepFrames(30);
    // A loop of 0.1 s is 6 frames, so the call fires on frames 6, 12, 18, 24 and 30.
    EXPECT_EQ(calls, 5);
    call.Kill();
    StepFrames(30);
    EXPECT_EQ(calls, 5);
}

TEST_F(TweenTest, FixedTweensAdvanceByTheFixedStep) {
    float value = 0;
    int steps = 0, outsideFixedStep = 0;
    Tween t = FloatTo(value, 1, 0.1f).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed).OnUpdate([&] {
        ++steps;
        // Counts updates made outside a fixed step; there must be none.
        if (!Time::InFixedTimeStep()) ++outsideFixedStep;
    });
    StepFrames(3);  // 0.05 s of frames holds two 0.02 s steps
    EXPECT_EQ(steps, 2);
    // Two steps of 0.02 s out of 0.1 s.
    EXPECT_NEAR(value, 0.4f, 1e-5);
    StepUntil([&] { return !t.IsActive(); }, 1.0);
    // The tween lasts 0.1 / 0.02 = 5 steps, whatever the frame rate.
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(outsideFixedStep, 0);
}

TEST_F(TweenTest, VirtualFloatHandsEveryStepToItsCallback) {
    std::vector<float> seen;
    Tweens::Float(10, 0, 0.05f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    StepFrames(5);
    // One call for each of three frames: the start value 10 is not handed over, and the two extra
    // frames add nothing. ASSERT stops the test here, because the lines below index into the list.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 6.6667f, 1e-3);
    EXPECT_EQ(seen[2], 0);
}

TEST_F(TweenTest, ExceptionsInCallbacksStayWithTheirCall) {
    // Two of the callbacks throw on purpose, so caught exceptions must be allowed before the first
    // frame.
    AllowCaughtExceptions();
    float a = 0, b = 0, c = 0;
    bool otherCompleted = false, throwerKilled = false;
    FloatTo(a, 1, 0.05f).OnComplete([] { throw std::runtime_error("complete"); }).OnKill([&] { throwerKilled = true; });
    FloatTo(b, 1, 0.05f).OnComplete([&] { otherCompleted = true; });
    // A setter that throws kills its own tween only.
    Tween bad = Tweens::To([&] { return c; }, [](float) { throw std::runtime_error("setter"); }, 1.0f, 0.05f);
    StepFrames(3);
    // The kill callback still runs although the completion before it threw.
    EXPECT_TRUE(throwerKilled);
    EXPECT_TRUE(otherCompleted);
    EXPECT_FALSE(bad.IsActive());
    // One from the completion and one from the setter. The setter's tween dies on its first throw,
    // so it does not add one for each frame.
    EXPECT_EQ(CaughtExceptions().size(), 2u);
}

TEST_F(TweenTest, RunningTweensDoNotGrowThePool) {
    // Sized once and never resized, so the references held by the tweens stay valid.
    std::vector<float> values(100, 0);
    for (auto& v : values) FloatTo(v, 1, 0.1f);
    StepFrames(6);
    // Taken after the first hundred have finished, when their slots are free for the second
    // hundred.
    const size_t pool = TweenManager::Get().PoolSize();
    for (auto& v : values) FloatTo(v, 0, 0.1f);
    StepFrames(6);
    EXPECT_EQ(TweenManager::Get().PoolSize(), pool);  // slots of finished tweens are reused
}

}  // namespace
