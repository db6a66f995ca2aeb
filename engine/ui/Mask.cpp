/*
 * Answers pointer raycasts for both mask types with one shared test of the screen point against
 * the mask object's own rectangle.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {
namespace {

bool InsideOwnRect(const Component& mask, Vector2 screenPoint) {
    const auto* rect = dynamic_cast<const RectTransform*>(&mask.GetTransform());
    // Without a RectTransform there is no rectangle to clip to, so every point passes.
    return !rect || RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint);
}

}  // namespace

bool Mask::IsRaycastLocationValid(Vector2 screenPoint) const { return InsideOwnRect(*this, screenPoint); }

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint) const { return InsideOwnRect(*this, screenPoint); }

}  // namespace Engine
