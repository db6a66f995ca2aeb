/*
 * Dragging, inertia and spring-back all end in a new anchored position for the content. The
 * handlers record where a drag began and move the content from there, while LateUpdate moves it
 * when no drag is running, estimates velocity during one, and raises the change event. Each step
 * starts from MeasureBounds, which expresses view and content in the view's local space so that
 * edges can be compared directly. LateUpdate must finish with NotifyIfMoved, because the position
 * stored there is the baseline for the next frame's velocity.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {
namespace {

// Critically damped spring towards `target`: reaches it in about `smoothTime` without
// overshooting; `velocity` carries over between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the output has crossed to the far side of the target from where it started;
    // snapping there also drops the speed, so it cannot swing back.
    if ((target - current > 0) == (output > target)) {  // overshoot
        output = target;
        velocity = 0;
    }
    return output;
}

// Resistance that grows with the overstretch, never reaching the view size.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // For a stretch of 100 in a view of 100 this gives (1 - 1 / 1.55) * 100, about 35.5; the sign
    // follows the stretch.
    return (1 - 1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* viewport = _viewport.Get()) return viewport;
    // Null when the object's transform is not a RectTransform, so callers check the result.
    return dynamic_cast<RectTransform*>(&GetTransform());
}

bool ScrollRect::MeasureBounds(Bounds& bounds) const {
    const RectTransform* view = ViewRect();
    const RectTransform* content = _content.Get();
    if (!view || !content) return false;
    view->ForceUpdateRectTransforms();
    bounds.view = view->GetRect();
    std::array<Vector3, 4> corners;
    content->GetWorldCorners(corners);
    // Corners go through world space into the view's space, and the min/max box around them also
    // covers rotated or scaled content.
    const Matrix4 toView = view->WorldToLocalMatrix();
    Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Vector3& corner : corners) {
        const Vector2 p(toView * Vector4(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vector2 size = hi - lo;
    Vector2 center = (lo + hi) * 0.5f;
    const Vector2 excess = bounds.view.Size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] <= 0) continue;
        // Shifting the centre keeps the content's pivot side in place. View 0..100, content 0..60,
        // pivot 0: excess is 40, the centre goes from 30 to 50, and the bounds become 0..100.
        center[axis] -= excess[axis] * (content->Pivot()[axis] - 0.5f);
        size[axis] = bounds.view.Size()[axis];
    }
    bounds.content = Rect(center - size * 0.5f, size);
    return true;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Bounds b;
    if (!MeasureBounds(b)) return 0;
    const float contentSize = b.content.Size()[axis];
    const float viewSize = b.view.Size()[axis];
    const float contentMin = b.content.Min()[axis];
    const float viewMin = b.view.Min()[axis];
    // With nothing to scroll the division below would be by about zero, so the result is just 0 or
    // 1, depending on whether the view starts beyond the content's edge.
    if (contentSize - viewSize <= 0.001f) return viewMin > contentMin + 0.001f ? 1.0f : 0.0f;
    // View 0..100 over content -50..250 gives 50 / 200 = 0.25.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedOnAxis(position.x, 0);
    SetNormalizedOnAxis(position.y, 1);
}

// Finds where the content's lower edge must lie for `value` and shifts the content by the
// difference. With view 0..100, content size 300 and value 0.25, that edge belongs at -50. The
// value is not clamped, and the write bypasses SetContentAnchoredPosition, so it also works on an
// axis where dragging is switched off.
void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    Bounds b;
    RectTransform* content = _content.Get();
    if (!MeasureBounds(b)) return;
    const float hidden = b.content.Size()[axis] - b.view.Size()[axis];
    const float delta = (b.view.Min()[axis] - value * hidden) - b.content.Min()[axis];
    // Tiny corrections are dropped, which also leaves the velocity on this axis untouched.
    if (std::abs(delta) <= 0.01f) return;
    Vector2 position = content->AnchoredPosition();
    position[axis] += delta;
    content->SetAnchoredPosition(position);
    _velocity[axis] = 0;
}

Vector2 ScrollRect::CalculateOffset(const Bounds& bounds, Vector2 delta) const {
    Vector2 offset(0, 0);
    if (_movementType == MovementType::Unrestricted) return offset;
    const bool enabled[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        // Negative when a gap has opened at the left or bottom; maxOffset is positive for a gap at
        // the right or top. MeasureBounds makes the content at least view-sized, so real gaps
        // cannot appear on both sides at once.
        const float minOffset = bounds.view.Min()[axis] - (bounds.content.Min()[axis] + delta[axis]);
        const float maxOffset = bounds.view.Max()[axis] - (bounds.content.Max()[axis] + delta[axis]);
        if (minOffset < -0.001f)
            offset[axis] = minOffset;
        else if (maxOffset > 0.001f)
            offset[axis] = maxOffset;
    }
    return offset;
}

// Axes that are switched off keep their current coordinate, whatever the caller computed for them.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    if (!content) return;
    const Vector2 current = content->AnchoredPosition();
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    if (position != current) content->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = Vector2(0, 0); }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    const RectTransform* view = ViewRect();
    if (!IsActiveAndEnabled() || !_content || !view) return;
    // The start point is stored in view space, the same space OnDrag uses, so the two can be
    // subtracted. If the conversion fails, no drag begins.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, _pointerStartLocal)) return;
    _contentStartPosition = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    const RectTransform* view = ViewRect();
    Vector2 local;
    Bounds b;
    if (!_dragging || !IsActiveAndEnabled() || !view || !MeasureBounds(b)) return;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, local)) return;
    // Working from the drag's start rather than the last event keeps resistance from accumulating
    // between events.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    // The bounds were measured at the current position, so the offset needs the move relative to
    // that, not to the drag's start.
    const Vector2 offset = CalculateOffset(b, position - _content->AnchoredPosition());
    position += offset;
    if (_movementType == MovementType::Elastic)
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], b.view.Size()[axis]);
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = Vector2(0, 0);
    // The first measurement after re-enabling then becomes a fresh baseline and raises no event.
    _hasPrevious = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    Bounds b;
    if (!content || !MeasureBounds(b)) return;
    const float dt = Time::UnscaledDeltaTime();
    if (dt > 0) {
        const Vector2 offset = CalculateOffset(b, Vector2(0, 0));
        if (!_dragging && (offset != Vector2(0, 0) || _velocity != Vector2(0, 0))) {
            Vector2 position = content->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (_movementType == MovementType::Elastic && offset[axis] != 0) {
                    float speed = _velocity[axis];
                    position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, _elasticity, dt);
                    _velocity[axis] = std::abs(speed) < 1 ? 0 : speed;
                } else if (_inertia) {
                    // Raising the rate to dt makes the slowdown independent of frame rate: at
                    // 0.135, 13.5% of the speed is left after one second however it is divided.
                    _velocity[axis] *= std::pow(_decelerationRate, dt);
                    if (std::abs(_velocity[axis]) < 1) _velocity[axis] = 0;
                    position[axis] += _velocity[axis] * dt;
                } else {
                    _velocity[axis] = 0;
                }
            }
            // Clamped content is pulled back by whatever gap this frame's glide would open.
            if (_movementType == MovementType::Clamped) position += CalculateOffset(b, position - content->AnchoredPosition());
            SetContentAnchoredPosition(position);
        }
        if (_dragging && _inertia) {
            const Vector2 measured = (content->AnchoredPosition() - _previousPosition) / dt;
            // Blends towards the measured speed, by 20% at dt = 0.02 and fully from dt = 0.1, so
            // one uneven frame does not decide the glide after release.
            _velocity += (measured - _velocity) * std::min(dt * 10, 1.0f);
        }
    }
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    Bounds b;
    const RectTransform* content = _content.Get();
    if (!content || !MeasureBounds(b)) return;
    const Vector2 position = content->AnchoredPosition();
    const bool moved =
        !_hasPrevious || position != _previousPosition || !(b.view == _previousBounds.view) || !(b.content == _previousBounds.content);
    // The first measurement only sets the baseline. State is stored before Invoke, so a listener
    // that moves the content is noticed on the next pass.
    const bool notify = _hasPrevious && moved;
    _previousPosition = position;
    _previousBounds = b;
    _hasPrevious = true;
    if (notify) _onValueChanged.Invoke(NormalizedPosition());
}

}  // namespace Engine
