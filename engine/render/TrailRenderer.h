#pragma once
// TrailRenderer: a ribbon behind a moving object. While emitting it records the object's
// world position whenever it moved at least minVertexDistance; points older than `time`
// seconds fall off. The points live in a fixed ring, so a trail never allocates per frame.
#include <array>

#include "engine/core/MathTypes.h"
#include "engine/render/Renderer.h"

namespace Engine {

class TrailRenderer : public Renderer {
public:
    static constexpr int kMaxPoints = 128;

    float TrailTime() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    float StartWidth() const { return _startWidth; }
    float EndWidth() const { return _endWidth; }
    void SetWidth(float width) { _startWidth = _endWidth = width; }
    void SetStartWidth(float width) { _startWidth = width; }
    void SetEndWidth(float width) { _endWidth = width; }
    Color StartColor() const { return _startColor; }
    Color EndColor() const { return _endColor; }
    void SetStartColor(const Color& c) { _startColor = c; }
    void SetEndColor(const Color& c) { _endColor = c; }
    float MinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float distance) { _minVertexDistance = distance; }
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }

    // Removes every point.
    void Clear() { _count = 0; }
    // Points from the oldest to the newest; an index outside [0, PositionCount()) throws
    // std::out_of_range.
    int PositionCount() const { return _count; }
    Vector3 GetPosition(int index) const { return At(index).position; }
    // Seconds since the point was recorded.
    float GetPointAge(int index) const;

    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        double time;
    };
    const Point& At(int index) const;

    std::array<Point, kMaxPoints> _points{};
    int _first = 0;
    int _count = 0;
    float _time = 5.0f;
    float _startWidth = 1.0f;
    float _endWidth = 1.0f;
    float _minVertexDistance = 0.1f;
    Color _startColor = Color::White();
    Color _endColor = Color::White();
    bool _emitting = true;
};

}  // namespace Engine
