#pragma once
// Screen-point tests against rect transforms. Screen space is pixels from the bottom-left
// corner; the point is taken along the view axis (+z) onto the rectangle's plane, which
// on a screen-space canvas is the identity mapping for unrotated rectangles.
#include "engine/core/MathTypes.h"

namespace Engine {

class RectTransform;

namespace RectTransformUtility {

// The screen point in the rectangle's local space; false when the rectangle is edge-on
// or collapsed (scale 0).
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint);
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector3& worldPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);

}  // namespace RectTransformUtility
}  // namespace Engine
