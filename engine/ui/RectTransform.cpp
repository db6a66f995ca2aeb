/*
 * Keeps a rectangle's anchored layout and its Transform's local position in step. Setters change
 * the stored layout and end in Place, which writes the local position and records it with its
 * reference point; a local position that later differs from that record counts as an outside move.
 * Adopt turns such a move into an anchored position and must run before Place, which would
 * overwrite it. Rectangles are computed on request through the parent chain, while world corners
 * first place the ancestors.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiScreen.h"

namespace Engine {

Vector2 RectTransform::AnchoredPosition() const {
    // Reports an outside move that has not been adopted yet, without storing it.
    if (MovedFromOutside()) {
        const Vector3 local = LocalPosition();
        return Vector2(local.x, local.y) - _placedReference;
    }
    return _anchoredPosition;
}

void RectTransform::SetAnchorMin(Vector2 anchorMin) { SetAnchors(anchorMin, _anchorMax); }
void RectTransform::SetAnchorMax(Vector2 anchorMax) { SetAnchors(_anchorMin, anchorMax); }

void RectTransform::SetAnchors(Vector2 anchorMin, Vector2 anchorMax) {
    Adopt();
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    Place();
}

void RectTransform::SetPivot(Vector2 pivot) {
    Adopt();
    _pivot = pivot;
    Place();
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    Adopt();
    _sizeDelta = sizeDelta;
    Place();
}

// Needs no Adopt, since the new value replaces both components of any outside move.
void RectTransform::SetAnchoredPosition(Vector2 anchoredPosition) {
    _anchoredPosition = anchoredPosition;
    Place();
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - _sizeDelta * _pivot; }
Vector2 RectTransform::OffsetMax() const { return AnchoredPosition() + _sizeDelta * (Vector2(1, 1) - _pivot); }

void RectTransform::SetOffsetMin(Vector2 offsetMin) {
    Adopt();
    const Vector2 shift = offsetMin - OffsetMin();
    _sizeDelta -= shift;
    // Moving the pivot point by this share keeps the opposite corner fixed. With pivot 0.5, size
    // 100 and position 0, changing the minimum from -50 to -30 gives size 80 and position 10, so
    // the maximum stays at 50.
    _anchoredPosition += shift * (Vector2(1, 1) - _pivot);
    Place();
}

void RectTransform::SetOffsetMax(Vector2 offsetMax) {
    Adopt();
    const Vector2 shift = offsetMax - OffsetMax();
    _sizeDelta += shift;
    _anchoredPosition += shift * _pivot;
    Place();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Adopt();
    const int i = static_cast<int>(axis);
    // Subtracts the part the anchors already span: in a 400 wide parent with anchors 0 and 1, a
    // size of 300 stores -100.
    _sizeDelta[i] = size - ParentRect().Size()[i] * (_anchorMax[i] - _anchorMin[i]);
    Place();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Adopt();
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    _anchorMin[axis] = anchor;
    _anchorMax[axis] = anchor;
    _sizeDelta[axis] = size;
    // The position locates the pivot, not the edge. For the right edge with inset 10, size 100 and
    // pivot 0.5 it is -60, which puts the right side at -10.
    _anchoredPosition[axis] = fromEnd ? -inset - size * (1 - _pivot[axis]) : inset + size * _pivot[axis];
    Place();
}

Rect RectTransform::GetRect() const {
    if (const Canvas* canvas = DrivingCanvas()) {
        const Vector2 size = UiScreen::Size() / canvas->ScaleFactor();
        return {-size * 0.5f, size};
    }
    const Vector2 size = (_anchorMax - _anchorMin) * ParentRect().Size() + _sizeDelta;
    return {-_pivot * size, size};
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
    const Rect r = GetRect();
    corners = {Vector3(r.XMin(), r.YMin(), 0), Vector3(r.XMin(), r.YMax(), 0), Vector3(r.XMax(), r.YMax(), 0),
               Vector3(r.XMax(), r.YMin(), 0)};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    // The matrix depends on local positions, so pending placements up the chain must be written
    // first.
    ForceUpdateRectTransforms();
    GetLocalCorners(corners);
    const Matrix4 toWorld = LocalToWorldMatrix();
    for (Vector3& c : corners) c = Vector3(toWorld * Vector4(c, 1.0f));
}

Rect RectTransform::GetWorldRect() const {
    std::array<Vector3, 4> corners;
    GetWorldCorners(corners);
    Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Vector3& c : corners) {
        lo = glm::min(lo, Vector2(c));
        hi = glm::max(hi, Vector2(c));
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

RectTransform* RectTransform::ParentRectTransform() const { return dynamic_cast<RectTransform*>(Parent()); }

void RectTransform::ForceUpdateRectTransforms() const {
    if (const RectTransform* parent = ParentRectTransform()) parent->ForceUpdateRectTransforms();
    SyncSelf();
}

void RectTransform::OnParentChanged() {
    // A re-parent that kept the world position moved the local one: keep that spot.
    if (MovedFromOutside()) {
        const Vector3 local = LocalPosition();
        _anchoredPosition = Vector2(local.x, local.y) - AnchorReference();
    }
    Place();
}

const Canvas* RectTransform::DrivingCanvas() const {
    const Canvas* canvas = _canvas.Get();
    return canvas && canvas->IsScreenSpace() && canvas->IsRootCanvas() ? canvas : nullptr;
}

// Without a RectTransform parent the rectangle is empty at the origin, so anchors add no size and
// the reference point is zero.
Rect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentRectTransform();
    return parent ? parent->GetRect() : Rect();
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    const Vector2 lo = parent.Position() + _anchorMin * parent.Size();
    const Vector2 hi = parent.Position() + _anchorMax * parent.Size();
    // The pivot picks a point within the anchored span: a span from -100 to 100 with pivot 0.25
    // gives -50.
    return lo + (hi - lo) * _pivot;
}

// Exact comparison against what Place recorded; a change in z alone does not count as a move.
bool RectTransform::MovedFromOutside() const {
    const Vector3 local = LocalPosition();
    return local.x != _placedLocal.x || local.y != _placedLocal.y;
}

void RectTransform::Adopt() const {
    if (!MovedFromOutside()) return;
    const Vector3 local = LocalPosition();
    // Uses the recorded reference, not the current one, so a parent resized since then does not
    // distort the offset.
    Self()._anchoredPosition = Vector2(local.x, local.y) - _placedReference;
    Self()._placedLocal = Vector2(local.x, local.y);
}

void RectTransform::Place() const {
    const Vector2 reference = AnchorReference();
    const Vector2 placed = _anchoredPosition + reference;
    const Vector3 local = LocalPosition();
    // Skips the write when nothing changed, and keeps the current z.
    if (local.x != placed.x || local.y != placed.y) Self().SetLocalPosition(Vector3(placed, local.z));
    Self()._placedLocal = placed;
    Self()._placedReference = reference;
}

void RectTransform::SyncSelf() const {
    if (const Canvas* canvas = DrivingCanvas()) {
        Drive(*canvas);
        return;
    }
    Adopt();
    Place();
}

void RectTransform::Drive(const Canvas& canvas) const {
    const Vector2 screen = UiScreen::Size();
    const float scale = canvas.ScaleFactor();
    RectTransform& self = Self();
    self._anchorMin = self._anchorMax = Vector2(0, 0);
    self._pivot = Vector2(0.5f, 0.5f);
    self._sizeDelta = screen / scale;
    // With both anchors at zero and a centred pivot, this centres the canvas on the screen. At
    // 1920 x 1080 and scale 2, the size is 960 x 540 and the position (960, 540).
    self._anchoredPosition = screen * 0.5f;
    if (LocalScale() != Vector3(scale)) self.SetLocalScale(Vector3(scale));
    if (LocalRotation() != IdentityRotation()) self.SetLocalRotation(IdentityRotation());
    Place();
}

}  // namespace Engine
