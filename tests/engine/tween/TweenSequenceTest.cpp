// Sequences: placement in time, callbacks, completion and kill, loops, nesting and locking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Engine::Testing::EngineFixture;

namespace {

// Checks sequences by comparing whole event logs, in which a tween, callback or sequence writes
// its name and the frame it fired on. Logged wraps a float tween so that its start, completion and
// kill land in the log, and Build combines three of these into the timeline that the first three
// tests share. A test lays out a sequence, steps frames of 1/60 s (0.05 s is 3 frames) and then
// compares the log, so order and timing are checked together. Children end at their own times, but
// they are killed only when the outermost sequence dies.
class TweenSequenceTest : public EngineFixture {
protected:
    // A linear 0 -> 1 tween into `value` that logs its start and completion with the frame.
    Tween Logged(const std::string& name, float& value, float duration) {
        // The name is copied into the callbacks, but the setter keeps a reference, so the float
        // must outlive the tween.
        return Tweens::Float(0, 1, duration, [&value](float v) { value = v; })
            .SetEase(Ease::Linear)
            .OnStart([this, name] { Log(name + ".start"); })
            .OnComplete([this, name] { Log(name + ".complete"); })
            .OnKill([this, name] { Log(name + ".kill"); });
    }
    void Log(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::FrameCount())); }

    // A 0.1 s tween joined by a 0.05 s one, then 0.1 s of nothing, a callback, and another 0.1 s tween.
    Sequence Build() {
        // On the timeline a runs 0-0.1 and b 0-0.05, the gap lasts until 0.2, the callback sits at
        // 0.2 and c runs 0.2-0.3.
        return Tweens::Sequence()
            .Append(Logged("a", a, 0.1f))
            .Join(Logged("b", b, 0.05f))
            .AppendInterval(0.1f)
            .AppendCallback([this] { Log("cb"); })
            .Append(Logged("c", c, 0.1f))
            .OnComplete([this] { Log("seq.complete"); })
            .OnKill([this] { Log("seq.kill"); });
    }

    std::vector<std::string> log;
    // Members rather than locals of Build, because the setters still write to them after Build has
    // returned.
    float a = 0, b = 0, c = 0;
};

TEST_F(TweenSequenceTest, AppendJoinAndIntervalFireCallbacksAtTheRightFrames) {
    Sequence s = Build();
    // b lies within a and adds nothing, so the length is 0.1 + 0.1 + 0.1.
    EXPECT_FLOAT_EQ(s.Duration(), 0.3f);
    // The sequence ends on frame 18; the 12 extra frames would show an event that came late or
    // fired twice.
    StepFrames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start@1", "b.start@1", "b.complete@3", "a.complete@6", "cb@12", "c.start@12",
                                             "c.complete@18", "seq.complete@18", "seq.kill@18", "a.kill@18", "b.kill@18", "c.kill@18"}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
}

TEST_F(TweenSequenceTest, KillWithCompletionRunsTheCompletionOfEveryChild) {
    Sequence s = Build();
    // Two frames in, a and b are running and c has not started, so the kill meets both kinds of
    // child.
    StepFrames(2);
    log.clear();
    s.Kill(true);
    // One jump covers both ends, so a completes before b in the order they were added, although b
    // ends earlier on the timeline. c still gets its start before its completion.
    EXPECT_EQ(log, (std::vector<std::string>{"a.complete@2", "b.complete@2", "cb@2", "c.start@2", "c.complete@2", "seq.complete@2",
                                             "seq.kill@2", "a.kill@2", "b.kill@2", "c.kill@2"}));
    EXPECT_EQ(c, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, KillWithoutCompletionStopsEveryChildWhereItIs) {
    Sequence s = Build();
    StepFrames(2);
    const float heldA = a;
    log.clear();
    s.Kill();
    // Runs well past the planned end on frame 18, so a child that kept going would change the log
    // or a value.
    StepFrames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"seq.kill@2", "a.kill@2", "b.kill@2", "c.kill@2"}));
    EXPECT_EQ(a, heldA);
    EXPECT_EQ(c, 0);
}

TEST_F(TweenSequenceTest, InsertAndPrependPlaceTweensInTime) {
    float x = 0, y = 0;
    // Prepending shifts what is already placed: x goes in at 0.1, moves to 0.15 with the interval
    // and to 0.2 when y takes the front. The callbacks are inserted after that and move nothing.
    Sequence s = Tweens::Sequence()
                     .Insert(0.1f, Logged("x", x, 0.05f))
                     .PrependInterval(0.05f)
                     .Prepend(Logged("y", y, 0.05f))
                     .InsertCallback(0.05f, [this] { Log("at0.05"); })
                     .InsertCallback(0, [this] { Log("at0"); });
    EXPECT_FLOAT_EQ(s.Duration(), 0.25f);  // y 0-0.05, x 0.2-0.25
    StepFrames(15);
    // The kills follow places in time, not the order of the calls: y was added after x but is
    // killed first.
    EXPECT_EQ(log, (std::vector<std::string>{"y.start@1", "at0@1", "y.complete@3", "at0.05@3", "x.start@12", "x.complete@15", "y.kill@15",
                                             "x.kill@15"}));
}

TEST_F(TweenSequenceTest, JoinGoesToTheLastTweenIntervalOrCallbackPlaced) {
    Sequence s = Tweens::Sequence()
                     .Append(Logged("a", a, 0.05f))
                     .AppendInterval(0.1f)
                     .Join(Logged("b", b, 0.05f))  // at the interval's start
                     .AppendCallback([this] { Log("cb"); })
                     .Join(Logged("c", c, 0.05f));  // with the callback
    // The callback goes at the end of the interval (0.15), not at the end of b (0.1). It takes no
    // time itself, so c, joined to it, runs 0.15-0.2 and sets the length.
    EXPECT_FLOAT_EQ(s.Duration(), 0.2f);
    StepFrames(12);
    // Where two children meet on frame 3, the one that ends logs before the one that starts.
    EXPECT_EQ(log, (std::vector<std::string>{"a.start@1", "a.complete@3", "b.start@3", "b.complete@6", "cb@9", "c.start@9", "c.complete@12",
                                             "a.kill@12", "b.kill@12", "c.kill@12"}));
}

TEST_F(TweenSequenceTest, NestedTweenDelayBecomesItsPlace) {
    float x = 0;
    Sequence s = Tweens::Sequence().AppendInterval(0.05f).Append(Logged("x", x, 0.05f).SetDelay(0.05f));
    // 0.05 of interval, 0.05 of delay and 0.05 of tween: x starts at 0.1, which is frame 6.
    EXPECT_FLOAT_EQ(s.Duration(), 0.15f);
    StepFrames(9);
    EXPECT_EQ(log, (std::vector<std::string>{"x.start@6", "x.complete@9", "x.kill@9"}));
}

TEST_F(TweenSequenceTest, NestedSequencesPlayInsideTheirParent) {
    float x = 0;
    Sequence inner = Tweens::Sequence().Append(Logged("x", x, 0.05f)).AppendCallback([this] { Log("inner"); });
    Sequence outer = Tweens::Sequence().AppendInterval(0.05f).Append(inner).AppendCallback([this] { Log("outer"); });
    EXPECT_TRUE(inner.IsNested());
    EXPECT_FLOAT_EQ(outer.Duration(), 0.1f);
    StepFrames(6);
    // Both callbacks sit at 0.1, and the inner one fires first. x is killed after them, since it
    // lives until the outer sequence ends.
    EXPECT_EQ(log, (std::vector<std::string>{"x.start@3", "x.complete@6", "inner@6", "outer@6", "x.kill@6"}));
}

TEST_F(TweenSequenceTest, RestartLoopsReplayTheirChildren) {
    float x = 0;
    int steps = 0;
    // The returned handle is dropped; the sequence plays on without one.
    Tweens::Sequence().Append(Logged("x", x, 0.05f)).SetLoops(3).OnStepComplete([&] { ++steps; });
    StepFrames(4);
    EXPECT_NEAR(x, 1.0f / 3, 1e-4);  // a new loop started from the beginning
    StepFrames(5);
    EXPECT_EQ(steps, 3);
    // A child completes once per loop, but its start and its kill are logged once for the whole
    // run.
    EXPECT_EQ(log, (std::vector<std::string>{"x.start@1", "x.complete@3", "x.complete@6", "x.complete@9", "x.kill@9"}));
}

TEST_F(TweenSequenceTest, YoyoSequenceRunsItsChildrenBack) {
    float x = 0;
    Tweens::Sequence().Append(Logged("x", x, 0.05f)).SetLoops(2, LoopType::Yoyo);
    StepFrames(4);
    // Frame 4 is one frame into the second loop of three, which runs backwards: 1 - 1/3.
    EXPECT_NEAR(x, 2.0f / 3, 1e-4);
    StepFrames(2);
    EXPECT_EQ(x, 0);
}

TEST_F(TweenSequenceTest, StartedSequencesAndNestedTweensAreLocked) {
    float x = 0, y = 0;
    Tween child = Logged("x", x, 0.1f);
    Sequence s = Tweens::Sequence().Append(child);
    // One step starts the sequence, and from then on its contents are fixed.
    StepFrames(1);
    Tween late = Logged("y", y, 0.05f);
    s.Append(late).AppendInterval(1);  // ignored: the sequence has started
    EXPECT_FLOAT_EQ(s.Duration(), 0.1f);
    EXPECT_FALSE(late.IsNested());

    child.Kill();  // the sequence drives its children
    child.Pause();
    EXPECT_TRUE(child.IsActive());
    EXPECT_TRUE(child.IsPlaying());
    s.Pause();
    EXPECT_FALSE(child.IsPlaying());
    s.Play();
    // With the first step this makes six frames, the full 0.1 s of the sequence; late needs just
    // three.
    StepFrames(5);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);  // ran on its own
    EXPECT_FALSE(child.IsActive());
}

TEST_F(TweenSequenceTest, CompletingFromAChildCallbackFinishesTheWholeSequence) {
    float x = 0;
    // Declared before it is assigned because the update callback captures it by reference; by the
    // first step it holds the handle.
    Sequence s;
    s = Tweens::Sequence()
            .Append(Logged("x", x, 0.05f).OnUpdate([&] { s.Complete(); }))
            .AppendCallback([this] { Log("cb"); })
            .OnComplete([this] { Log("seq.complete"); });
    StepFrames(1);
    // The callback is placed at 0.05, frame 3, but completing from inside x's first update pulls
    // all that is left into frame 1, and each event still fires once.
    EXPECT_EQ(log, (std::vector<std::string>{"x.start@1", "x.complete@1", "cb@1", "seq.complete@1", "x.kill@1"}));
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
