#pragma once
// World-space shapes and the geometry the physics world runs on: overlap and penetration
// tests, closest points and the ray, sphere and box casts. Internal to engine/physics.
#include <cstdint>

#include "engine/core/MathTypes.h"

namespace Engine {
class Transform;
}

namespace Engine::PhysicsDetail {

struct Aabb {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z && max.z >= o.min.z;
    }
};

// Position, rotation and lossy scale of a transform in world space.
struct Pose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
};

// Composes the chain of local poses up to the root. `chainKey` comes back as a signature
// of the transforms on that chain, so callers notice a re-parenting without being told.
Pose WorldPose(const Transform& transform, uint64_t* chainKey = nullptr);

struct WorldShape {
    enum class Kind : uint8_t { Sphere, Box };
    Kind kind = Kind::Sphere;
    Vector3 center{0, 0, 0};
    glm::mat3 axes{1.0f};          // box: columns are the world directions of its local x, y, z
    Vector3 halfExtents{0, 0, 0};  // box
    float radius = 0;              // sphere

    static WorldShape Sphere(const Vector3& center, float radius);
    static WorldShape Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);
    Aabb Bounds() const;
    // Lowest y of the shape (for the ground plane).
    float LowestY() const;
};

// True when the shapes touch or overlap; `normal` then points from b to a (the way a must
// move to get out) and `depth` is how far.
bool Intersect(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth);
bool Overlaps(const WorldShape& a, const WorldShape& b);

// The point of the shape nearest to `p` (p itself when inside).
Vector3 ClosestPoint(const WorldShape& shape, const Vector3& p);

struct CastResult {
    float distance = 0;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
};

// Casts along a unit direction up to maxDistance. Shapes that already contain the start
// (or overlap the swept shape at its start) are not hit: a cast never reports what it
// starts inside of.
bool RayCast(const WorldShape& target, const Vector3& origin, const Vector3& direction, float maxDistance, CastResult& out);
bool SphereCast(const WorldShape& target, const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                CastResult& out);
bool BoxCast(const WorldShape& target, const WorldShape& box, const Vector3& direction, float maxDistance, CastResult& out);

}  // namespace Engine::PhysicsDetail
