#pragma once
// Ray: an origin and a unit direction (normalised on construction; zero stays zero).
#include "engine/core/MathTypes.h"

namespace Engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(Normalized(direction_)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    static Vector3 Normalized(const Vector3& v) {
        const float len2 = glm::dot(v, v);
        return len2 > 0 ? v / glm::sqrt(len2) : Vector3(0);
    }
};

}  // namespace Engine
