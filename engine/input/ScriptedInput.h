#pragma once
// ScriptedInput: pointer events planned by frame, for tests, bots and replays. At the
// input latch of frame N every event planned for frame N or earlier goes into the raw
// pointer queue, in plan order (same frame: the order they were added).
//
// Frames count as Time::FrameCount() does: the first Tick is frame 1, so
// `Time::FrameCount() + 1` is the next frame. A pointer is (pointerId, isMouse); the
// default is touch 0.
//
//   auto& input = ScriptedInput::Current();
//   input.DragAt(5, {{100, 100}, {300, 100}}, 4);  // down on 5, moves on 6..9 to the end
//   input.ReleaseAt(10);                            // up on 10 where the drag ended
#include <cstdint>
#include <vector>

#include "engine/input/PointerTypes.h"

namespace Engine {

class ScriptedInput {
public:
    // The current runtime's scripted source.
    static ScriptedInput& Current();

    void PressAt(int64_t frame, Vector2 position, int pointerId = 0, bool isMouse = false);
    void MoveAt(int64_t frame, Vector2 position, int pointerId = 0, bool isMouse = false);
    // Released where the pointer last was when the release plays.
    void ReleaseAt(int64_t frame, int pointerId = 0, bool isMouse = false);
    void CancelAt(int64_t frame, int pointerId = 0, bool isMouse = false);
    // Pressed on `frame`, released on the next frame.
    void TapAt(int64_t frame, Vector2 position, int pointerId = 0, bool isMouse = false);
    // Pressed at points[0] on `startFrame`, then moved along the path (evenly by length) on
    // each of the next `frames` frames, arriving at the last point on startFrame + frames.
    // The pointer stays down; release it with ReleaseAt.
    void DragAt(int64_t startFrame, const std::vector<Vector2>& points, int frames, int pointerId = 0, bool isMouse = false);
    // Any raw event (for an Up or Cancel the position is taken from the pointer's last one).
    void Enqueue(int64_t frame, const RawPointerEvent& event);

    size_t PendingCount() const { return _planned.size() - _next; }
    void Clear();

    // Moves the events due by `frame` into `out` (the input system calls this at the latch).
    void Play(int64_t frame, std::vector<RawPointerEvent>& out);

private:
    struct Planned {
        int64_t frame;
        RawPointerEvent event;
        bool useLastPosition;
    };
    struct LastPosition {
        int pointerId;
        bool isMouse;
        Vector2 position;
    };
    void Add(int64_t frame, const RawPointerEvent& event, bool useLastPosition);

    std::vector<Planned> _planned;  // sorted by frame, stable
    size_t _next = 0;
    std::vector<LastPosition> _last;
};

}  // namespace Engine
