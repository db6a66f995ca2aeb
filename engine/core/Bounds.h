/*
 * Stores a box as centre and half size and derives its corners on demand. Growing it to take in a
 * point or box works on the corners, and SetMinMax turns them back into the stored form.
 */
#pragma once
// Bounds: an axis-aligned box by centre and extents (half the size), as colliders report them.
#include <algorithm>

#include "engine/core/MathTypes.h"

namespace Engine {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};

    Bounds() = default;
    // Takes the full size: (2, 4, 6) is stored as extents (1, 2, 3).
    Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max) {
        // Extents come first because the centre is derived from them: min 2 and max 6 give extents
        // 2, centre 4.
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
    // Faces count as inside, and boxes that only touch intersect.
    bool Contains(const Vector3& p) const { return glm::all(glm::lessThanEqual(glm::abs(p - center), extents)); }
    bool Intersects(const Bounds& o) const { return glm::all(glm::lessThanEqual(glm::abs(o.center - center), extents + o.extents)); }
    // A default box is a point at the origin, so growing one keeps the origin inside the result.
    void Encapsulate(const Vector3& p) { SetMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
    void Encapsulate(const Bounds& o) { SetMinMax(glm::min(Min(), o.Min()), glm::max(Max(), o.Max())); }
    // The amount is the growth of the full size: 2 moves each face out by 1.
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }
    Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, Min(), Max()); }
    bool operator==(const Bounds&) const = default;
};

}  // namespace Engine
