/*
 * Records a moving object's positions in a fixed ring of timed points. LateUpdate drops expired
 * points before it looks at the emitting flag, so a trail that stopped emitting still fades out.
 */
#include "engine/render/TrailRenderer.h"

#include <stdexcept>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {

const TrailRenderer::Point& TrailRenderer::At(int index) const {
    if (index < 0 || index >= _count)
        throw std::out_of_range("TrailRenderer: point " + std::to_string(index) + " is out of range (" + std::to_string(_count) +
                                " points).");
    // Wraps past the end of the array: with _first 126, index 3 is stored at 129 % 128 = 1.
    return _points[static_cast<size_t>((_first + index) % kMaxPoints)];
}

float TrailRenderer::GetPointAge(int index) const { return static_cast<float>(Time::TimeAsDouble() - At(index).time); }

void TrailRenderer::LateUpdate() {
    const double now = Time::TimeAsDouble();
    while (_count > 0 && now - At(0).time > _time) {
        _first = (_first + 1) % kMaxPoints;
        --_count;
    }
    if (!_emitting) return;
    const Vector3 here = GetTransform().Position();
    // Measured from the newest recorded point, not the last frame, so slow movement adds up until
    // it counts.
    if (_count > 0 && glm::distance(At(_count - 1).position, here) < _minVertexDistance) return;
    if (_count == kMaxPoints) {  // full: the oldest point makes room
        _first = (_first + 1) % kMaxPoints;
        --_count;
    }
    _points[static_cast<size_t>((_first + _count) % kMaxPoints)] = {here, now};
    ++_count;
}

}  // namespace Engine
