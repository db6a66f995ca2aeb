/*
 * Turns transforms into world-space spheres and oriented boxes, then answers queries on pairs of
 * them. WorldPose composes the parent chain, and the WorldShape factories reduce its results to
 * non-negative sizes and orthonormal axes, which the tests rely on. Intersect picks a routine by
 * shape kind, and Overlaps only drops its details. The casts reduce a moving shape to a simpler
 * problem: a ray against a grown target, or separating axes over time. No state is kept between
 * calls.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"

namespace Engine::PhysicsDetail {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kParallel = 1e-9f;

// The transpose undoes the rotation only because the axes are orthonormal; scaled or skewed axes
// would give wrong local positions.
Vector3 ToLocal(const WorldShape& box, const Vector3& p) { return glm::transpose(box.axes) * (p - box.center); }
Vector3 DirectionToLocal(const WorldShape& box, const Vector3& d) { return glm::transpose(box.axes) * d; }

// Half the box's extent along a unit axis.
float ProjectedRadius(const WorldShape& box, const Vector3& axis) {
    // Each local axis adds its half extent times how far it leans along the given axis. A box with
    // half extents of 1, turned 45 degrees about z, reaches 0.707 + 0.707 = 1.414 along world x.
    return std::abs(glm::dot(box.axes[0], axis)) * box.halfExtents.x + std::abs(glm::dot(box.axes[1], axis)) * box.halfExtents.y +
           std::abs(glm::dot(box.axes[2], axis)) * box.halfExtents.z;
}

bool SphereSphere(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth) {
    const Vector3 d = a.center - b.center;
    const float reach = a.radius + b.radius;
    const float d2 = glm::dot(d, d);
    // Equality passes, so spheres that just touch report a contact of depth 0. Radii 1 and 0.5
    // with centres 1.2 apart give depth 0.3.
    if (d2 > reach * reach) return false;
    const float dist = std::sqrt(d2);
    // Coincident centres have no direction between them, so up stands in and a division by zero is
    // avoided.
    normal = dist > 1e-6f ? d / dist : Vec3::Up;
    depth = reach - dist;
    return true;
}

// Normal pushes the sphere out of the box.
bool SphereBox(const WorldShape& sphere, const WorldShape& box, Vector3& normal, float& depth) {
    const Vector3 p = ToLocal(box, sphere.center);
    const Vector3 q = glm::clamp(p, -box.halfExtents, box.halfExtents);
    const Vector3 diff = p - q;
    const float d2 = glm::dot(diff, diff);
    if (d2 > 1e-12f) {
        if (d2 > sphere.radius * sphere.radius) return false;
        const float dist = std::sqrt(d2);
        normal = box.axes * (diff / dist);
        depth = sphere.radius - dist;
        return true;
    }
    // The centre is inside: leave through the nearest face.
    int axis = 0;
    float best = kInfinity;
    for (int i = 0; i < 3; ++i) {
        const float gap = box.halfExtents[i] - std::abs(p[i]);
        if (gap < best) {
            best = gap;
            axis = i;
        }
    }
    normal = box.axes[axis] * (p[axis] >= 0 ? 1.0f : -1.0f);
    // The sphere must travel to the face and then its whole radius beyond. With radius 0.5, half
    // extents of 1 and a local centre of (0.8, 0, 0), best is 0.2 and depth 0.7.
    depth = sphere.radius + best;
    return true;
}

// Separating axes of two boxes; the axis of least overlap gives the contact normal.
// Face axes win ties against edge-edge axes, which keeps resting contacts steady.
bool BoxBox(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth) {
    const Vector3 d = a.center - b.center;
    float bestScore = kInfinity;
    float bestOverlap = 0;
    Vector3 bestAxis = Vec3::Up;
    auto test = [&](Vector3 axis, bool face) {
        const float len2 = glm::dot(axis, axis);
        if (len2 < 1e-10f) return true;  // parallel edges: covered by the face axes
        axis /= std::sqrt(len2);
        const float dist = glm::dot(d, axis);
        const float overlap = ProjectedRadius(a, axis) + ProjectedRadius(b, axis) - std::abs(dist);
        if (overlap < 0) return false;
        // The bias affects only the choice of axis: an edge overlap of 0.1 scores 0.1051 and loses
        // to a face overlap of 0.105. The depth reported is the unbiased overlap.
        const float score = face ? overlap : overlap * 1.05f + 1e-4f;
        if (score < bestScore) {
            bestScore = score;
            bestOverlap = overlap;
            // Flipped where needed to point from b towards a, as Intersect promises.
            bestAxis = dist < 0 ? -axis : axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(a.axes[i], true) || !test(b.axes[i], true)) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(glm::cross(a.axes[i], b.axes[j]), false)) return false;
    normal = bestAxis;
    depth = bestOverlap;
    return true;
}

// Slab test of a local ray against [-h, h]; t0 and t1 narrow to the inside span.
bool Slab(const Vector3& o, const Vector3& d, const Vector3& h, float& t0, float& t1, int& enterAxis) {
    // Stays -1 if no entry plane lies beyond the incoming t0, as for a start inside the box;
    // callers must handle that before indexing with it.
    enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < kParallel) {
            if (std::abs(o[i]) > h[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float ta = (-h[i] - o[i]) * inv;
        float tb = (h[i] - o[i]) * inv;
        if (ta > tb) std::swap(ta, tb);
        if (ta > t0) {
            t0 = ta;
            enterAxis = i;
        }
        t1 = std::min(t1, tb);
        // The span is empty: the ray leaves one slab, or runs out of length, before it has entered
        // another.
        if (t0 > t1) return false;
    }
    return true;
}

// Takes the nearer root of t*t + 2*b*t + c = 0, a form that needs a unit direction. A sphere of
// radius 1 at the origin, seen from (-3, 0, 0) along +x, gives c = 8, b = -3, disc = 1 and t = 2.
bool RaySphere(const Vector3& center, float radius, const Vector3& origin, const Vector3& direction, float maxDistance, float& t) {
    const Vector3 m = origin - center;
    const float c = glm::dot(m, m) - radius * radius;
    if (c < 0) return false;  // starts inside
    const float b = glm::dot(m, direction);
    if (b > 0) return false;  // outside and pointing away
    const float disc = b * b - c;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t <= maxDistance;
}

}  // namespace

// Recursion reaches the root first, so the pose is built from the root down. Scales combine per
// component, so shear from rotated, unevenly scaled parents is not represented.
Pose WorldPose(const Transform& transform, uint64_t* chainKey) {
    Pose pose;
    if (const Transform* parent = transform.Parent()) {
        pose = WorldPose(*parent, chainKey);
        // Must precede the two updates below: the local position lives in the parent's space and
        // needs the parent's rotation and scale. A parent at x = 10 with scale 2 and no rotation
        // puts a child with local x = 1 at x = 12.
        pose.position += pose.rotation * (pose.scale * transform.LocalPosition());
        pose.rotation = pose.rotation * transform.LocalRotation();
        pose.scale *= transform.LocalScale();
    } else {
        pose.position = transform.LocalPosition();
        pose.rotation = transform.LocalRotation();
        pose.scale = transform.LocalScale();
        if (chainKey) *chainKey = 0;
    }
    // Mixes in addresses, not poses, so moving a transform leaves the key unchanged. The
    // multiplication makes the key depend on the order of the chain as well as its members.
    if (chainKey) *chainKey = (*chainKey ^ reinterpret_cast<uintptr_t>(&transform)) * 0x9E3779B97F4A7C15ull;
    return pose;
}

WorldShape WorldShape::Sphere(const Vector3& center, float radius) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = std::abs(radius);
    return s;
}

WorldShape WorldShape::Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    // Normalising keeps the columns orthonormal, which ToLocal and the projections depend on.
    s.axes = glm::mat3_cast(glm::normalize(rotation));
    s.halfExtents = glm::abs(halfExtents);
    return s;
}

Aabb WorldShape::Bounds() const {
    Vector3 extent;
    if (kind == Kind::Sphere) {
        extent = Vector3(radius);
    } else {
        for (int i = 0; i < 3; ++i)
            extent[i] = std::abs(axes[0][i]) * halfExtents.x + std::abs(axes[1][i]) * halfExtents.y + std::abs(axes[2][i]) * halfExtents.z;
    }
    return {center - extent, center + extent};
}

float WorldShape::LowestY() const {
    if (kind == Kind::Sphere) return center.y - radius;
    return center.y - (std::abs(axes[0].y) * halfExtents.x + std::abs(axes[1].y) * halfExtents.y + std::abs(axes[2].y) * halfExtents.z);
}

bool Intersect(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth) {
    using K = WorldShape::Kind;
    if (a.kind == K::Sphere && b.kind == K::Sphere) return SphereSphere(a, b, normal, depth);
    if (a.kind == K::Sphere) return SphereBox(a, b, normal, depth);
    if (b.kind == K::Sphere) {
        // SphereBox pushes the sphere, here b, out of the box; a has to move the opposite way,
        // hence the flipped normal.
        if (!SphereBox(b, a, normal, depth)) return false;
        normal = -normal;
        return true;
    }
    return BoxBox(a, b, normal, depth);
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    Vector3 normal;
    float depth;
    return Intersect(a, b, normal, depth);
}

Vector3 ClosestPoint(const WorldShape& shape, const Vector3& p) {
    if (shape.kind == WorldShape::Kind::Sphere) {
        const Vector3 d = p - shape.center;
        const float len = glm::length(d);
        // With a non-negative radius the inside check also catches p at the centre, so the
        // division does not see a zero length.
        return len <= shape.radius ? p : shape.center + d * (shape.radius / len);
    }
    return shape.center + shape.axes * glm::clamp(ToLocal(shape, p), -shape.halfExtents, shape.halfExtents);
}

bool RayCast(const WorldShape& target, const Vector3& origin, const Vector3& direction, float maxDistance, CastResult& out) {
    if (target.kind == WorldShape::Kind::Sphere) {
        float t;
        if (!RaySphere(target.center, target.radius, origin, direction, maxDistance, t)) return false;
        out.distance = t;
        out.point = origin + direction * t;
        out.normal = target.radius > 0 ? (out.point - target.center) / target.radius : -direction;
        return true;
    }
    const Vector3 o = ToLocal(target, origin);
    const Vector3 d = DirectionToLocal(target, direction);
    if (glm::all(glm::lessThanEqual(glm::abs(o), target.halfExtents))) return false;  // starts inside
    float t0 = 0, t1 = maxDistance;
    int axis;
    if (!Slab(o, d, target.halfExtents, t0, t1, axis) || axis < 0) return false;
    out.distance = t0;
    out.point = origin + direction * t0;
    out.normal = target.axes[axis] * (d[axis] > 0 ? -1.0f : 1.0f);
    return true;
}

bool SphereCast(const WorldShape& target, const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                CastResult& out) {
    if (target.kind == WorldShape::Kind::Sphere) {
        float t;
        // Growing the target by the moving radius turns the sweep into a ray for the moving
        // centre.
        if (!RaySphere(target.center, target.radius + radius, origin, direction, maxDistance, t)) return false;
        const Vector3 centre = origin + direction * t;
        const float reach = target.radius + radius;
        out.distance = t;
        out.normal = reach > 0 ? (centre - target.center) / reach : -direction;
        out.point = target.center + out.normal * target.radius;
        return true;
    }
    const Vector3 o = ToLocal(target, origin);
    const Vector3 d = DirectionToLocal(target, direction);
    const Vector3& h = target.halfExtents;
    const Vector3 start = o - glm::clamp(o, -h, h);
    if (glm::dot(start, start) < radius * radius) return false;  // overlapping at the start
    // The rounded box lies inside the box grown by the radius: start where the ray enters
    // that, then march by the exact distance to the box until the gap closes.
    float t0 = 0, t1 = maxDistance;
    int axis;
    if (!Slab(o, d, h + Vector3(radius), t0, t1, axis)) return false;
    const float tolerance = 1e-5f * std::max(1.0f, radius);
    float t = t0;
    for (int iteration = 0; iteration < 64; ++iteration) {
        const Vector3 p = o + d * t;
        const Vector3 q = glm::clamp(p, -h, h);
        const Vector3 diff = p - q;
        const float dist = glm::length(diff);
        const float gap = dist - radius;
        if (gap <= tolerance) {
            Vector3 localNormal;
            if (dist > 1e-6f) {
                localNormal = diff / dist;
            } else {
                // The centre sits on the box itself, possible with a tiny radius, so diff has no
                // usable direction. The normal opposes the motion on the entry axis, or on y when
                // the slab test found none.
                localNormal = Vector3(0);
                localNormal[axis < 0 ? 1 : axis] = d[axis < 0 ? 1 : axis] > 0 ? -1.0f : 1.0f;
            }
            out.distance = t;
            out.point = target.center + target.axes * q;
            out.normal = target.axes * localNormal;
            return true;
        }
        // No point of the box is nearer than dist, so a step of gap along a unit direction cannot
        // jump past the first contact. Glancing paths shrink the gap slowly, which is why the loop
        // is capped.
        t += gap;
        if (t > t1) return false;
    }
    return false;  // grazing: treat as a miss
}

bool BoxCast(const WorldShape& target, const WorldShape& box, const Vector3& direction, float maxDistance, CastResult& out) {
    if (target.kind == WorldShape::Kind::Sphere) {
        // A box moving onto a sphere is the sphere moving the other way onto the box.
        CastResult reverse;
        if (!SphereCast(box, target.center, target.radius, -direction, maxDistance, reverse)) return false;
        out.distance = reverse.distance;
        out.normal = -reverse.normal;
        // The reverse cast found the point on the box at its starting place; adding the distance
        // travelled brings it to the place of impact.
        out.point = reverse.point + direction * reverse.distance;
        return true;
    }
    // Separating axes over time: the boxes touch first when the last axis starts to overlap.
    const Vector3 d = target.center - box.center;
    float tEnter = -kInfinity, tExit = kInfinity;
    Vector3 normal = -direction;
    auto sweep = [&](Vector3 axis) {
        const float len2 = glm::dot(axis, axis);
        if (len2 < 1e-10f) return true;
        axis /= std::sqrt(len2);
        const float reach = ProjectedRadius(box, axis) + ProjectedRadius(target, axis);
        const float s = glm::dot(d, axis);
        const float v = glm::dot(direction, axis);
        // Without relative motion along this axis, the boxes overlap on it for all time or never.
        if (std::abs(v) < kParallel) return std::abs(s) <= reach;
        // The projections overlap while |s - v * t| <= reach. With s = 5, reach = 2 and v = 1 that
        // is from t = 3 to t = 7.
        float ta = (s - reach) / v;
        float tb = (s + reach) / v;
        if (ta > tb) std::swap(ta, tb);
        if (ta > tEnter) {
            tEnter = ta;
            normal = v > 0 ? -axis : axis;
        }
        tExit = std::min(tExit, tb);
        return tEnter <= tExit;
    };
    for (int i = 0; i < 3; ++i)
        if (!sweep(box.axes[i]) || !sweep(target.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!sweep(glm::cross(box.axes[i], target.axes[j]))) return false;
    if (tEnter < 0 || tEnter > maxDistance) return false;  // overlapping at the start, or too far
    out.distance = tEnter;
    out.normal = normal;
    // Contact may be a whole edge or face; this reports the single target point nearest the box's
    // centre at impact.
    out.point = ClosestPoint(target, box.center + direction * tEnter);
    return true;
}

}  // namespace Engine::PhysicsDetail
