/*
 * Keeps a plan of pointer events sorted by frame and hands out the due ones when asked. The
 * planning calls go through Add, which inserts by frame; Play moves a cursor along the same list,
 * and what it has passed stays in front until the next Add trims it. Play also records where each
 * pointer last was, which gives releases and cancels their position at play time, not at planning
 * time.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/input/InputSystem.h"

namespace Engine {

ScriptedInput& ScriptedInput::Current() { return InputSystem::Current().Scripted(); }

void ScriptedInput::Add(int64_t frame, const RawPointerEvent& event, bool useLastPosition) {
    // Drop what already played before inserting, so the list does not grow for ever.
    if (_next > 0) {
        _planned.erase(_planned.begin(), _planned.begin() + static_cast<std::ptrdiff_t>(_next));
        _next = 0;
    }
    // upper_bound finds the first later frame, so frame 5 added to 3, 5, 8 lands just before the
    // 8, behind the events already planned for 5.
    auto at = std::upper_bound(_planned.begin(), _planned.end(), frame, [](int64_t f, const Planned& p) { return f < p.frame; });
    _planned.insert(at, Planned{frame, event, useLastPosition});
}

void ScriptedInput::PressAt(int64_t frame, Vector2 position, int pointerId, bool isMouse) {
    Add(frame, {PointerEventType::Down, pointerId, position, isMouse}, false);
}

void ScriptedInput::MoveAt(int64_t frame, Vector2 position, int pointerId, bool isMouse) {
    Add(frame, {PointerEventType::Move, pointerId, position, isMouse}, false);
}

void ScriptedInput::ReleaseAt(int64_t frame, int pointerId, bool isMouse) {
    // The empty position is filled in by Play; it goes out as it is if nothing has played for this
    // pointer yet.
    Add(frame, {PointerEventType::Up, pointerId, {}, isMouse}, true);
}

void ScriptedInput::CancelAt(int64_t frame, int pointerId, bool isMouse) {
    Add(frame, {PointerEventType::Cancel, pointerId, {}, isMouse}, true);
}

void ScriptedInput::TapAt(int64_t frame, Vector2 position, int pointerId, bool isMouse) {
    PressAt(frame, position, pointerId, isMouse);
    ReleaseAt(frame + 1, pointerId, isMouse);
}

void ScriptedInput::DragAt(int64_t startFrame, const std::vector<Vector2>& points, int frames, int pointerId, bool isMouse) {
    if (points.empty()) return;
    PressAt(startFrame, points.front(), pointerId, isMouse);
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += glm::length(points[i] - points[i - 1]);
    if (points.size() < 2) return;
    frames = std::max(frames, 1);
    for (int k = 1; k <= frames; ++k) {
        // The point at this share of the path's length.
        float remaining = total * static_cast<float>(k) / static_cast<float>(frames);
        // With (0,0), (100,0), (100,100) and 4 frames the total is 200: k = 1 gives 50 and lands
        // on (50,0); k = 3 gives 150, uses up the first 100 and lands on (100,50). The last step
        // skips the search and takes the end point itself, so rounding cannot miss it.
        Vector2 at = points.back();
        for (size_t i = 1; i < points.size() && k < frames; ++i) {
            const float segment = glm::length(points[i] - points[i - 1]);
            if (remaining <= segment) {
                // A repeated point makes a segment of length 0, which must not be divided by.
                at = segment > 0 ? points[i - 1] + (points[i] - points[i - 1]) * (remaining / segment) : points[i];
                break;
            }
            remaining -= segment;
        }
        MoveAt(startFrame + k, at, pointerId, isMouse);
    }
}

void ScriptedInput::Enqueue(int64_t frame, const RawPointerEvent& event) {
    const bool ending = event.type == PointerEventType::Up || event.type == PointerEventType::Cancel;
    Add(frame, event, ending);
}

// Last positions survive, so a release planned afterwards still finds its pointer.
void ScriptedInput::Clear() {
    _planned.clear();
    _next = 0;
}

void ScriptedInput::Play(int64_t frame, std::vector<RawPointerEvent>& out) {
    while (_next < _planned.size() && _planned[_next].frame <= frame) {
        Planned& p = _planned[_next++];
        auto last = std::find_if(_last.begin(), _last.end(),
                                 [&](const LastPosition& l) { return l.pointerId == p.event.pointerId && l.isMouse == p.event.isMouse; });
        if (p.useLastPosition) {
            if (last != _last.end()) p.event.position = last->position;
        } else if (last != _last.end()) {
            last->position = p.event.position;
        } else {
            _last.push_back({p.event.pointerId, p.event.isMouse, p.event.position});
        }
        out.push_back(p.event);
    }
}

}  // namespace Engine
