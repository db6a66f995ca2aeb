// The latched pointer and touches: scripted drags, taps within one frame, the primary
// touch among several, and the mouse standing in for it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Engine::Testing::EngineFixture;

namespace {

// What game code could read in one frame, copied out so that it can be checked after later frames
// have run.
struct Sample {
    int64_t frame;
    PointerState pointer;
    int touchCount;
    TouchPhase phase;  // of touch 0, None when there is none
};

// Reads the latched input during Update, as game code does.
class PointerProbe : public Behaviour {
public:
    std::vector<Sample> samples;
    void Update() override {
        const int count = Input::TouchCount();
        // GetTouch(0) is asked only when there is a touch, because an index past the count throws.
        samples.push_back({Time::FrameCount(), Pointer::Current(), count, count > 0 ? Input::GetTouch(0).phase : TouchPhase::None});
    }
    // Frames count from 1 and the probe takes one sample per frame from the first, so frame n is
    // at index n - 1. A frame that was not run throws from at() and does not read past the end.
    const Sample& At(int64_t frame) const { return samples.at(static_cast<size_t>(frame - 1)); }
};

class PointerInputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The game object owns the component; the fixture only keeps a pointer to it.
        probe = &GameObject::Create("Probe").AddComponent<PointerProbe>();
    }
    PointerProbe* probe = nullptr;
};

TEST_F(PointerInputTest, ScriptedDragIsDownHeldAndUpOnItsFramesAlongThePath) {
    ScriptedInput& input = ScriptedInput::Current();
    // The path is 200 px across and 200 px up, so each frame covers 100 px: the corner is reached
    // on frame 5 and the end on frame 7, leaving frame 8 stationary.
    input.DragAt(3, {{100, 100}, {300, 100}, {300, 300}}, 4);  // 400 px in four frames
    input.ReleaseAt(9);
    StepFrames(10);

    struct Row {
        int64_t frame;
        bool down, held, up;
        Vector2 position, delta;
        TouchPhase phase;
    };
    // On the release frame held is already false while up is true, and the touch is still listed
    // as Ended. One frame later the touch is gone but the pointer keeps its last position.
    const Row rows[] = {
        {2, false, false, false, {0, 0}, {0, 0}, TouchPhase::None},
        {3, true, true, false, {100, 100}, {0, 0}, TouchPhase::Began},
        {4, false, true, false, {200, 100}, {100, 0}, TouchPhase::Moved},
        {5, false, true, false, {300, 100}, {100, 0}, TouchPhase::Moved},
        {6, false, true, false, {300, 200}, {0, 100}, TouchPhase::Moved},
        {7, false, true, false, {300, 300}, {0, 100}, TouchPhase::Moved},
        {8, false, true, false, {300, 300}, {0, 0}, TouchPhase::Stationary},
        {9, false, false, true, {300, 300}, {0, 0}, TouchPhase::Ended},
        {10, false, false, false, {300, 300}, {0, 0}, TouchPhase::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.frame);
        const Sample& s = probe->At(row.frame);
        EXPECT_EQ(s.pointer.pressedThisFrame, row.down);
        EXPECT_EQ(s.pointer.pressed, row.held);
        EXPECT_EQ(s.pointer.releasedThisFrame, row.up);
        EXPECT_EQ(s.pointer.position, row.position);
        EXPECT_EQ(s.pointer.delta, row.delta);
        EXPECT_EQ(s.phase, row.phase);
    }
    // Each scripted event was used up by the frames stepped.
    EXPECT_EQ(input.PendingCount(), 0u);
}

TEST_F(PointerInputTest, FixtureGesturesArePlannedFromNow) {
    // Starting from frame 4 shows that gestures are placed relative to the current frame and not
    // to frame 1.
    StepFrames(4);
    const int64_t tapUp = ScriptTap({10, 10});  // down on 5, up on 6
    EXPECT_EQ(tapUp, 6);
    StepThrough(tapUp);
    EXPECT_TRUE(probe->At(5).pointer.pressedThisFrame);
    EXPECT_TRUE(probe->At(6).pointer.releasedThisFrame);

    // The last argument counts from the current frame, 6 + 2 = 8, and ten held frames then put the
    // release on 18.
    const int64_t holdUp = ScriptHold({20, 20}, 10, 2);  // down on 8, held through 17, up on 18
    StepThrough(holdUp);
    EXPECT_EQ(holdUp, 18);
    EXPECT_TRUE(probe->At(8).pointer.pressedThisFrame);
    EXPECT_TRUE(probe->At(17).pointer.pressed);
    EXPECT_TRUE(probe->At(18).pointer.releasedThisFrame);

    const int64_t dragUp = ScriptDrag({100, 500}, {500, 500}, 4);  // down on 19, moves 20..23, up on 24
    StepThrough(dragUp);
    EXPECT_EQ(dragUp, 24);
    // 400 px in four moves is 100 px a frame, so the second move, on frame 21, is at 300.
    EXPECT_EQ(probe->At(21).pointer.position, Vector2(300, 500));
    EXPECT_EQ(probe->At(23).pointer.position, Vector2(500, 500));
    EXPECT_TRUE(probe->At(24).pointer.releasedThisFrame);

    // Without a release the returned frame is the one on which the path's end is reached, so the
    // finger must still be down three frames later.
    const int64_t arrived = ScriptDrag({{0, 0}, {0, 100}, {100, 100}}, 2, 1, false);  // the finger stays down
    StepThrough(arrived + 3);
    EXPECT_TRUE(probe->At(arrived + 3).pointer.pressed);
    EXPECT_EQ(probe->At(arrived).pointer.position, Vector2(100, 100));
}

// A press and a release that arrive between two frames must not cancel out. The press and the move
// share frame 2, the release is held back to frame 3, and the second press follows on frame 4.
TEST_F(PointerInputTest, PressAndReleaseInOneLatchAreSeenOnConsecutiveFrames) {
    StepFrames(1);
    RawPointerEvents::PushPointerDown(7, {10, 20}, true);
    RawPointerEvents::PushPointerMove(7, {15, 20}, true);
    RawPointerEvents::PushPointerUp(7, {16, 20}, true);
    RawPointerEvents::PushPointerDown(7, {50, 50}, true);  // waits behind the release
    // Pushing only queues: nothing is latched until a frame is stepped.
    EXPECT_EQ(RawPointerEvents::QueuedCount(), 4u);
    StepFrames(4);

    const Sample& press = probe->At(2);
    EXPECT_TRUE(press.pointer.pressedThisFrame && press.pointer.pressed && !press.pointer.releasedThisFrame);
    // The move was folded into the press frame, so the position is 15,20 and not the 10,20 of the
    // press.
    EXPECT_EQ(press.pointer.position, Vector2(15, 20));
    const Sample& release = probe->At(3);
    EXPECT_TRUE(release.pointer.releasedThisFrame && !release.pointer.pressed && !release.pointer.pressedThisFrame);
    EXPECT_EQ(release.pointer.position, Vector2(16, 20));
    const Sample& again = probe->At(4);
    EXPECT_TRUE(again.pointer.pressedThisFrame && again.pointer.pressed);
    EXPECT_EQ(again.pointer.position, Vector2(50, 50));
    // The mouse is no touch unless simulation is on; button 0 is the pointer.
    EXPECT_EQ(again.touchCount, 0);
    EXPECT_FALSE(again.pointer.isTouch);
}

TEST_F(PointerInputTest, PrimaryTouchIsTheFirstFingerUntilItLifts) {
    ScriptedInput& input = ScriptedInput::Current();
    input.PressAt(1, {100, 100}, 0);
    input.PressAt(2, {500, 500}, 1);
    input.MoveAt(3, {520, 500}, 1);  // the second finger does not move the pointer
    input.ReleaseAt(4, 0);
    // Finger 0 has lifted, but finger 1 is not promoted to primary: the pointer stays released at
    // 100,100 although a touch is still down.
    input.MoveAt(5, {540, 500}, 1);
    input.ReleaseAt(6, 1);
    input.PressAt(7, {900, 900}, 1);  // all fingers were up: this one is primary
    StepFrames(7);

    EXPECT_EQ(probe->At(2).touchCount, 2);
    EXPECT_EQ(probe->At(3).pointer.position, Vector2(100, 100));
    EXPECT_TRUE(probe->At(4).pointer.releasedThisFrame);
    EXPECT_FALSE(probe->At(5).pointer.pressed);
    EXPECT_EQ(probe->At(5).pointer.position, Vector2(100, 100));
    EXPECT_EQ(probe->At(5).touchCount, 1);
    // Finger 1 was not primary, so its lifting is no pointer release.
    EXPECT_FALSE(probe->At(6).pointer.releasedThisFrame);
    EXPECT_TRUE(probe->At(7).pointer.pressedThisFrame);
    EXPECT_EQ(probe->At(7).pointer.position, Vector2(900, 900));
    // A primary touch also answers the mouse queries, as button 0 and as a position with z at 0.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(900, 900, 0));
    // Only one finger is down on frame 7, so index 1 is out of range.
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
}

// Another service reading the pointer at the latch phase, made before the input system.
struct LatchPhaseReader : RuntimeService {
    std::vector<bool> pressed;
    void OnPhase(FramePhase phase) override {
        // The other phases are skipped, which leaves one entry per frame.
        if (phase == FramePhase::InputLatch) pressed.push_back(Pointer::WasPressedThisFrame());
    }
};

TEST_F(PointerInputTest, ReadersAtTheLatchPhaseSeeThisFramesInputWhateverTheServiceOrder) {
    auto& reader = GetRuntime().Service<LatchPhaseReader>();
    ScriptedInput::Current().TapAt(2, {1, 1});
    StepFrames(3);
    // The tap goes down on frame 2, so only the second entry is true; a reader that ran ahead of
    // the latch would see it a frame late.
    EXPECT_EQ(reader.pressed, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(probe->At(2).pointer.pressedThisFrame);  // latched once: Update sees the same
}

}  // namespace
