// Timers, clock text and debug text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/core/DebugTool.h"
#include "game/core/KovrenTimer.h"
#include "support/GameFixture.h"

using namespace KovrenCore;
using KovrenTesting::GameFixture;

namespace {

// These tests drive a timer by stepping the fixture's simulated frames and seconds, with Host as
// the component each timer is given to run on. A Recorder listens to a timer's start, tick and end
// events, and the tests compare its counts and frame numbers with the time stepped. Listeners are
// attached before the first step, because the start is reported from a stepped frame. The last
// tests need no timer: they check clock text, coloured debug text and the logging switch directly.
class Host : public Engine::Behaviour {};

struct Recorder {
    int starts = 0, ticks = 0, ends = 0;
    // Frame numbers and tick times start at -1, which tells an event that has not come apart from
    // one at frame or time 0.
    int64_t startFrame = -1, endFrame = -1;
    float lastTickTime = -1;
    // The lambdas keep the addresses of this recorder and of the timer, so neither may be moved
    // while the timer can still call back.
    void Attach(KovrenTimer& timer) {
        timer.OnTickingStartedAction += [this] {
            ++starts;
            startFrame = Engine::Time::FrameCount();
        };
        timer.OnTickingAction += [this, &timer] {
            ++ticks;
            lastTickTime = timer.CurrentTime();
        };
        timer.OnTickingEndAction += [this] {
            ++ends;
            endFrame = Engine::Time::FrameCount();
        };
    }
};

class TimerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        hostPtr = &Engine::GameObject::Create("host").AddComponent<Host>();
    }
    // A pointer, because the host is made in SetUp, after the fixture object itself has been
    // constructed.
    Host* hostPtr = nullptr;
    Host& TheHost() { return *hostPtr; }
};

TEST_F(TimerTest, ThreeSecondTimerTicksAboutThirtyTimesAndEndsAtExactlyThree) {
    KovrenTimer timer(TheHost(), 3.0f);
    Recorder r;
    r.Attach(timer);
    StepFrames(1);
    EXPECT_EQ(r.starts, 1);
    EXPECT_EQ(r.startFrame, 1);
    StepSeconds(3.5);
    // Thirty ticks in three seconds is one about every 0.1 s. The margin of 2 allows for ticks
    // that can only land on whole frames.
    EXPECT_NEAR(r.ticks, 30, 2);
    // The last tick reads the target itself, not the slightly later time of the frame that passed
    // it.
    EXPECT_FLOAT_EQ(r.lastTickTime, 3.0f);
    EXPECT_EQ(r.ends, 1);
}

TEST_F(TimerTest, PauseDelaysTheEndByThePausedTime) {
    KovrenTimer timer(TheHost(), 3.0f);
    Recorder r;
    r.Attach(timer);
    StepSeconds(1.0);
    timer.Pause(true);
    StepSeconds(2.0);
    timer.Pause(false);
    // Without the pause it would end at 3 s; the pause is noticed at the next tick step,
    // so up to one tick of running time may fold into it.
    StepSeconds(1.75);
    // Running time so far is 1 + 1.75 = 2.75 s, or about 2.65 s if a tick folds into the pause, so
    // the end is still due. The next half second brings it to at least 3.15 s.
    EXPECT_EQ(r.ends, 0);
    StepSeconds(0.5);
    EXPECT_EQ(r.ends, 1);
}

TEST_F(TimerTest, StopReportsTheEndKillDoesNotAndZeroTargetEndsAtOnce) {
    KovrenTimer stopped(TheHost(), 3.0f), killed(TheHost(), 3.0f), zero(TheHost(), 0.0f);
    Recorder s, k, z;
    s.Attach(stopped);
    k.Attach(killed);
    z.Attach(zero);
    StepSeconds(1.0);
    // Counts are taken just before stopping, so the second that follows must add no tick to either
    // timer.
    const int stoppedTicks = s.ticks, killedTicks = k.ticks;
    stopped.StopTimer();
    killed.Kill();
    StepSeconds(1.0);
    EXPECT_EQ(s.ticks, stoppedTicks);
    EXPECT_EQ(s.ends, 1);
    EXPECT_EQ(k.ticks, killedTicks);
    EXPECT_EQ(k.ends, 0);
    EXPECT_EQ(z.ticks, 0);
    // A zero target starts and ends within one frame, without a tick between.
    EXPECT_EQ(z.startFrame, z.endFrame);
}

TEST_F(TimerTest, DecreasingTheTargetPastZeroEndsAtTheNextStep) {
    KovrenTimer timer(TheHost(), 10.0f);
    Recorder r;
    r.Attach(timer);
    StepSeconds(1.0);
    timer.DecreaseTargetTime(20);
    // 10 - 20 is held at 0 rather than going to -10.
    EXPECT_EQ(timer.TargetTime(), 0.0f);
    StepSeconds(0.2);
    EXPECT_EQ(r.ends, 1);
}

TEST_F(TimerTest, DestroyingTheHostEndsWithoutCallbacks) {
    KovrenTimer timer(TheHost(), 1.0f);
    Recorder r;
    r.Attach(timer);
    StepFrames(2);
    Engine::Destroy(TheHost().GetGameObject());
    // Twice the target time passes, so a timer that had outlived its host would have reported its
    // end by now.
    StepSeconds(2.0);
    EXPECT_EQ(r.ends, 0);
}

TEST_F(TimerTest, ACallbackMayDropItsOwnTimer) {
    // An owner that lets go of its timer when it ends or ticks; the callback goes on afterwards.
    for (const bool onEnd : {true, false}) {
        auto holder = std::make_unique<KovrenTimer>(TheHost(), 0.5f);
        std::string seen;
        // The tag lives inside the listener, and resetting the holder destroys the event that
        // stores that listener. Reading the tag afterwards works only if the running listener is
        // kept alive. At 64 characters the text is too long for the usual in-object string buffer,
        // so it sits in heap memory.
        auto drop = [&holder, &seen, tag = std::string(64, onEnd ? 'e' : 't')] {
            holder.reset();
            seen = tag;
        };
        // A later listener would read the dropped timer: it is skipped.
        int later = 0;
        KovrenTimer* raw = holder.get();
        Engine::Event<>& event = onEnd ? holder->OnTickingEndAction : holder->OnTickingAction;
        event += drop;
        // Adds 2 for a killed timer and 1 for a live one, so a failure also shows which state the
        // listener saw.
        event += [&later, raw] { later += raw->IsKilled() ? 2 : 1; };
        StepSeconds(1.0);
        EXPECT_EQ(holder, nullptr);
        EXPECT_EQ(seen, std::string(64, onEnd ? 'e' : 't'));
        EXPECT_EQ(later, 0);
    }
}

TEST_F(TimerTest, EveryCallbackTakesSeveralListenersThatComeAndGo) {
    KovrenTimer timer(TheHost(), 0.5f);
    std::vector<std::string> heard;
    timer.OnTickingStartedAction += [&] { heard.push_back("start A"); };
    timer.OnTickingStartedAction += [&] { heard.push_back("start B"); };
    const Engine::ListenerId removed = timer.OnTickingEndAction += [&] { heard.push_back("end removed"); };
    timer.OnTickingEndAction += [&] { heard.push_back("end A"); };
    timer.OnTickingEndAction.Remove(removed);
    // A tick listener that removes itself after its first call; another that stays.
    int selfRemoving = 0, staying = 0;
    // Declared before the subscription because the listener captures it by reference; the id is
    // filled in by the time the first tick reads it.
    Engine::ListenerId once = 0;
    once = timer.OnTickingAction += [&] {
        ++selfRemoving;
        timer.OnTickingAction.Remove(once);
    };
    timer.OnTickingAction += [&] { ++staying; };
    StepSeconds(1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"start A", "start B", "end A"}));
    EXPECT_EQ(selfRemoving, 1);
    // Half a second at about 0.1 s a tick gives five calls, so a listener that removes itself
    // mid-tick must not cost its neighbour any.
    EXPECT_GE(staying, 5);

    int increased = 0, decreased = 0;
    timer.OnTimeIncreasedAction += [&] { ++increased; };
    timer.OnTimeIncreasedAction += [&] { ++increased; };
    timer.OnTimeDecreasedAction += [&] { ++decreased; };
    // The timer has already ended here, yet changing its time still notifies at once, with no step
    // needed.
    timer.IncreaseCurrentTime(1);
    timer.DecreaseCurrentTime(1);
    EXPECT_EQ(increased, 2);
    EXPECT_EQ(decreased, 1);
}

TEST(TimeHelper, ClockText) {
    // Minutes run past 59 until two hours: 3725 s is 62 min 5 s, and 7199 s is still 119:59. From
    // 7200 s an hours field appears, so 7325 s reads 02:02:05.
    const std::pair<int, const char*> cases[] = {{0, "00:00"},     {9, "00:09"},       {75, "01:15"},      {3725, "62:05"},
                                                 {7199, "119:59"}, {7200, "02:00:00"}, {7325, "02:02:05"}, {36000, "10:00:00"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(TimeHelper::ConvertSecondsToTimerString(seconds), text) << seconds;
}

TEST(DebugHelpers, ColourTextAndTitle) {
    const std::string title = "<color=#FFF247FF> <<KOVREN>> </color>";
    EXPECT_EQ(DebugHelpers::ColorToHex(DebugKeys::TitleColor), "FFF247FF");
    EXPECT_EQ(DebugHelpers::GetMessage("plain text"), title + " plain text");
    // Each code colours the text up to the next code, and its 0 to 1 channels become two hex
    // digits each, so 1 gives FF.
    EXPECT_EQ(DebugHelpers::GetMessage("RGBA(1,0,0,1)HelloRGBA(0,1,0,1)World"),
              title + " <color=#FF0000FF>Hello</color><color=#00FF00FF>World</color>");
    EXPECT_EQ(DebugHelpers::GetMessage("rgba(0.5, 0, 0, 1)x"), title + " rgba(0.5, 0, 0, 1)x");  // not a code: spaces
    // Passing a colour wraps the whole message and, unlike plain text, leaves no space after the
    // title.
    EXPECT_EQ(DebugHelpers::GetMessage("one", Engine::Color{0, 0, 1, 1}), title + "<color=#0000FFFF>one</color>");
    EXPECT_EQ(DebugHelpers::GetMessage(42), title + " 42");
}

TEST(DebugTool, SwitchIsOffSoNothingIsLogged) {
    Engine::LogCapture logs;
    EXPECT_FALSE(DebugTool::CheckEnableDebug());
    DebugTool::Debug("hidden");
    DebugTool::Debug("hidden", Engine::Color::Red());
    const Engine::Object context("context");
    // The switch also silences a warning with a context object, not just plain messages.
    DebugTool::Debug(7, Engine::Color::Red(), Engine::LogLevel::Warning, &context, true);
    EXPECT_TRUE(logs.Entries().empty());
}

}  // namespace
