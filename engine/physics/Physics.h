#pragma once
// Physics: the static face of the current runtime's PhysicsWorld: settings, the layer
// collision matrix and the scene queries.
//
//   RaycastHit hit;
//   if (Physics::Raycast(ray, hit, 400, LayerMask::GetMask("Ore"))) Use(hit.collider);
//   for (const RaycastHit& h : Physics::BoxCastAll(origin, Vector3(0.2f), dir)) ...   // nearest first
//
// Casts skip colliders that already overlap the cast at its start. The "All" casts and
// the overlaps return fresh vectors; the NonAlloc forms clear and fill the caller's (casts
// sorted nearest first) and return the count. Queries see triggers unless told otherwise
// (QueriesHitTriggers, true by default). Settings live with the runtime, so each runtime
// starts from the defaults; layer names (LayerMask) are process-wide.
#include <limits>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;
class PhysicsWorld;

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    using QTI = QueryTriggerInteraction;

    static PhysicsWorld& World();

    // Settings.
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static bool AutoSyncTransforms();
    static void SetAutoSyncTransforms(bool sync);
    static float BounceThreshold();
    static void SetBounceThreshold(float speed);
    static int DefaultSolverIterations();
    static void SetDefaultSolverIterations(int iterations);
    // An infinite solid plane at height y under every dynamic body (off by default). It is
    // not a collider: it sends no trigger events and queries do not see it.
    static void SetGroundPlane(float y);
    static void SetGroundPlaneEnabled(bool enabled);
    static bool GroundPlaneEnabled();
    static float GroundPlaneHeight();
    // The layer collision matrix: ignored layer pairs neither touch nor trigger.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static void SetLayerName(int layer, std::string name) { LayerMask::SetLayerName(layer, std::move(name)); }
    // Reads the transforms of the colliders that moved since they were last read (queries do
    // it themselves unless AutoSyncTransforms is off).
    static void SyncTransforms();
    // Runs one physics step by hand.
    static void Simulate(float step);

    // Rays.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QTI q = QTI::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QTI q = QTI::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                                              QTI q = QTI::UseGlobal);
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results,
                               float maxDistance = Infinity, int layerMask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
                         QTI q = QTI::UseGlobal);

    // Spheres swept along a direction.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                           int layerMask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                           QTI q = QTI::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Infinity,
                           int layerMask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                 float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                                                 QTI q = QTI::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = Infinity,
                                                 int layerMask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);
    static int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction, std::vector<RaycastHit>& results,
                                  float maxDistance = Infinity, int layerMask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);

    // Boxes (half extents, world orientation) swept along a direction.
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                        const Quaternion& orientation = IdentityRotation(), float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                        const Quaternion& orientation = IdentityRotation(), float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);
    static std::vector<RaycastHit> BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                              const Quaternion& orientation = IdentityRotation(), float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);
    static int BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                               std::vector<RaycastHit>& results, const Quaternion& orientation = IdentityRotation(),
                               float maxDistance = Infinity, int layerMask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);

    // Overlaps (touching counts), in no particular order.
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers, QTI q = QTI::UseGlobal);
    static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::vector<Collider*>& results, int layerMask = AllLayers,
                                     QTI q = QTI::UseGlobal);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = IdentityRotation(), int layerMask = AllLayers,
                                             QTI q = QTI::UseGlobal);
    static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::vector<Collider*>& results,
                                  const Quaternion& orientation = IdentityRotation(), int layerMask = AllLayers, QTI q = QTI::UseGlobal);
    static bool CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);
    static bool CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation = IdentityRotation(),
                         int layerMask = DefaultRaycastLayers, QTI q = QTI::UseGlobal);
};

}  // namespace Engine
