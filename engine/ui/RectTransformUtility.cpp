/*
 * Screen points are turned into positions on a rectangle's plane by moving the view line into
 * local space and cutting it with z = 0. The world-space query sends that local hit back through
 * the same matrix, and the containment test compares the local hit with the rectangle.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Engine::RectTransformUtility {
namespace {

// The local point where the line through the screen point along +z meets the plane z = 0
// of `toWorld`'s local space.
bool LocalOnPlane(const Matrix4& toWorld, Vector2 screenPoint, Vector3& local) {
    const Matrix4 toLocal = glm::inverse(toWorld);
    // w = 1 makes the matrix translation apply to the point; w = 0 below leaves it out of the
    // direction.
    const Vector3 origin(toLocal * Vector4(screenPoint, 0.0f, 1.0f));
    const Vector3 along(toLocal * Vector4(0.0f, 0.0f, 1.0f, 0.0f));
    if (!std::isfinite(origin.x) || !std::isfinite(along.z) || std::abs(along.z) < 1e-8f) return false;
    // With origin.z = 5 and along.z = -1 this adds five steps of `along`, giving z = 0.
    local = origin - along * (origin.z / along.z);
    return std::isfinite(local.x) && std::isfinite(local.y);
}

}  // namespace

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint) {
    rect.ForceUpdateRectTransforms();
    Vector3 local;
    if (!LocalOnPlane(rect.LocalToWorldMatrix(), screenPoint, local)) return false;
    localPoint = Vector2(local);
    return true;
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector3& worldPoint) {
    rect.ForceUpdateRectTransforms();
    const Matrix4 toWorld = rect.LocalToWorldMatrix();
    Vector3 local;
    if (!LocalOnPlane(toWorld, screenPoint, local)) return false;
    worldPoint = Vector3(toWorld * Vector4(local, 1.0f));
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    // `local` is read only after the conversion succeeds.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.GetRect().Contains(local);
}

}  // namespace Engine::RectTransformUtility
