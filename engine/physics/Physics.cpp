/*
 * Gives scripts static access to physics by passing each call on to the PhysicsWorld of the
 * current runtime. Nothing is stored here: settings are read and written in that world's settings
 * struct, and queries only rearrange arguments before the world does the work. A single-hit query
 * hands over either a pointer to the caller's hit or null, and null tells the world that any hit
 * will do. The list forms differ only in who owns the vector, since the world clears whichever one
 * it is given before filling it.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

// The world is looked up on every call and never cached, so after the current runtime changes, the
// next call reaches the new runtime's world.
PhysicsWorld& Physics::World() { return Runtime::Current().Service<PhysicsWorld>(); }

// Step reads this value when it integrates the bodies, so a change counts from the next step on.
Vector3 Physics::Gravity() { return World().settings.gravity; }
void Physics::SetGravity(const Vector3& gravity) { World().settings.gravity = gravity; }
// Consulted only for queries that pass UseGlobal; an explicit Collide accepts triggers whatever
// this says.
bool Physics::QueriesHitTriggers() { return World().settings.queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { World().settings.queriesHitTriggers = hit; }
// When off, queries see colliders as SyncTransforms or a step last read them; Step itself reads
// moved colliders either way.
bool Physics::AutoSyncTransforms() { return World().settings.autoSyncTransforms; }
void Physics::SetAutoSyncTransforms(bool sync) { World().settings.autoSyncTransforms = sync; }
// Compared with the closing speed of a contact. At a threshold of 2, closing at exactly 2 gives no
// bounce and closing at 2.5 does.
float Physics::BounceThreshold() { return World().settings.bounceThreshold; }
void Physics::SetBounceThreshold(float speed) { World().settings.bounceThreshold = speed; }
// Stored as given; the solver raises anything below 1 to a single iteration.
int Physics::DefaultSolverIterations() { return World().settings.solverIterations; }
void Physics::SetDefaultSolverIterations(int iterations) { World().settings.solverIterations = iterations; }

// Setting the height also switches the plane on, so moving a disabled plane without enabling it
// takes a SetGroundPlaneEnabled(false) afterwards.
void Physics::SetGroundPlane(float y) {
    World().settings.groundHeight = y;
    World().settings.groundEnabled = true;
}
// The height is kept while the plane is off, so enabling it again brings it back where it was.
void Physics::SetGroundPlaneEnabled(bool enabled) { World().settings.groundEnabled = enabled; }
bool Physics::GroundPlaneEnabled() { return World().settings.groundEnabled; }
float Physics::GroundPlaneHeight() { return World().settings.groundHeight; }

// The order of the two layers does not matter. A layer outside 0 to 31 throws std::out_of_range,
// here and in the getter.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) { World().IgnoreLayerCollision(layer1, layer2, ignore); }
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return World().GetIgnoreLayerCollision(layer1, layer2); }
void Physics::SyncTransforms() { World().SyncTransforms(); }
void Physics::Simulate(float step) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with negative steps; isfinite then catches infinity. A step of 0 passes and still resolves
    // contacts and updates triggers.
    if (!(step >= 0) || !std::isfinite(step)) {
        LogError("Physics::Simulate: the step must be a finite number of seconds, not negative; ignored.");
        return;
    }
    // Trigger callbacks run inside this call, unless it is itself made from such a callback; then
    // the new events wait for the delivery already running.
    World().Step(step);
}

// With a null hit the world stops at the first collider it accepts, which need not be the nearest,
// so this is the cheaper form for a yes or no.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, QTI q) {
    return World().Raycast(origin, direction, maxDistance, layerMask, q, nullptr);
}
// The hit is written only when the result is true; on a miss the caller's old contents stay, so
// test the result first.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask, QTI q) {
    return World().Raycast(origin, direction, maxDistance, layerMask, q, &hit);
}
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QTI q) {
    return World().Raycast(ray.origin, ray.direction, maxDistance, layerMask, q, nullptr);
}
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QTI q) {
    return World().Raycast(ray.origin, ray.direction, maxDistance, layerMask, q, &hit);
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, QTI q) {
    std::vector<RaycastHit> hits;
    World().RaycastAll(origin, direction, maxDistance, layerMask, q, hits);
    return hits;
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QTI q) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, q);
}
// Reusing one vector across calls saves allocations. A direction of zero length still empties it
// and returns 0.
int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results, float maxDistance,
                             int layerMask, QTI q) {
    World().RaycastAll(origin, direction, maxDistance, layerMask, q, results);
    return static_cast<int>(results.size());
}
// The world normalises the direction, so the length has to go in as the maximum distance: from
// (0,0,0) to (0,0,5) becomes direction (0,0,1) with reach 5. Equal end points have no direction
// and return false.
bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QTI q) {
    return World().Raycast(start, end - start, glm::length(end - start), layerMask, q, nullptr);
}
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask, QTI q) {
    return World().Raycast(start, end - start, glm::length(end - start), layerMask, q, &hit);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                         QTI q) {
    return World().SphereCast(origin, radius, direction, maxDistance, layerMask, q, &hit);
}
bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask, QTI q) {
    return World().SphereCast(ray.origin, radius, ray.direction, maxDistance, layerMask, q, nullptr);
}
bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask, QTI q) {
    return World().SphereCast(ray.origin, radius, ray.direction, maxDistance, layerMask, q, &hit);
}
std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                               int layerMask, QTI q) {
    std::vector<RaycastHit> hits;
    World().SphereCastAll(origin, radius, direction, maxDistance, layerMask, q, hits);
    return hits;
}
std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask, QTI q) {
    return SphereCastAll(ray.origin, radius, ray.direction, maxDistance, layerMask, q);
}
// The count is that of this call alone, as earlier contents of the vector are discarded.
int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction, std::vector<RaycastHit>& results,
                                float maxDistance, int layerMask, QTI q) {
    World().SphereCastAll(origin, radius, direction, maxDistance, layerMask, q, results);
    return static_cast<int>(results.size());
}

// The orientation comes before the distance here, and in the hit overload after the hit, so
// positional arguments do not carry over from SphereCast.
bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, const Quaternion& orientation,
                      float maxDistance, int layerMask, QTI q) {
    return World().BoxCast(center, halfExtents, direction, orientation, maxDistance, layerMask, q, nullptr);
}
bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, int layerMask, QTI q) {
    return World().BoxCast(center, halfExtents, direction, orientation, maxDistance, layerMask, q, &hit);
}
std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                            const Quaternion& orientation, float maxDistance, int layerMask, QTI q) {
    std::vector<RaycastHit> hits;
    World().BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask, q, hits);
    return hits;
}
int Physics::BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, std::vector<RaycastHit>& results,
                             const Quaternion& orientation, float maxDistance, int layerMask, QTI q) {
    World().BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask, q, results);
    return static_cast<int>(results.size());
}

// The pointers do not keep the colliders alive, so a stored result can outlast what it points to.
std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask, QTI q) {
    std::vector<Collider*> found;
    World().OverlapSphere(position, radius, layerMask, q, found);
    return found;
}
int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::vector<Collider*>& results, int layerMask, QTI q) {
    World().OverlapSphere(position, radius, layerMask, q, results);
    return static_cast<int>(results.size());
}
std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, int layerMask,
                                           QTI q) {
    std::vector<Collider*> found;
    World().OverlapBox(center, halfExtents, orientation, layerMask, q, found);
    return found;
}
int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::vector<Collider*>& results,
                                const Quaternion& orientation, int layerMask, QTI q) {
    World().OverlapBox(center, halfExtents, orientation, layerMask, q, results);
    return static_cast<int>(results.size());
}
// No list is built: the search ends at the first collider that passes. By default this skips the
// IgnoreRaycast layer, while OverlapSphere takes all layers, so the two can disagree on the same
// sphere.
bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QTI q) {
    return World().CheckShape(PhysicsDetail::WorldShape::Sphere(position, radius), layerMask, q);
}
// WorldShape::Box takes the orientation before the half extents, the reverse of this signature.
bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, int layerMask, QTI q) {
    return World().CheckShape(PhysicsDetail::WorldShape::Box(center, orientation, halfExtents), layerMask, q);
}

}  // namespace Engine
