#pragma once
// Collider: the base of the box and sphere colliders. Placed by its transform (rotation
// and lossy scale included); solid, or a trigger that only reports enter and exit.
// Registers with the physics world while it is enabled and its object is active; going
// away (disabled, destroyed, object deactivated) ends its trigger contacts with an
// OnTriggerExit to both sides at once, from its OnDisable. While registered it watches its
// transform, so the world re-reads it only after it moved.
#include <cstdint>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class PhysicsWorld;
class Rigidbody;
namespace PhysicsDetail {
struct Pose;
struct WorldShape;
}  // namespace PhysicsDetail

class Collider : public Behaviour, private TransformWatcher {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    // Surface response, combined with the other surface by averaging (ground: 0 and 0.6).
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness) { _bounciness = bounciness; }
    float Friction() const { return _friction; }
    void SetFriction(float friction) { _friction = friction; }

    // The rigidbody on this object or the nearest ancestor, or nullptr.
    Rigidbody* AttachedRigidbody() const;
    // World-space axis-aligned bounds, from the transform as it is now.
    Bounds GetBounds() const;
    // The point of the collider nearest to `position` (position itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;
    // A ray against this collider alone (layers and triggers do not matter).
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) const;

    // The shape in world space for a given pose of its transform.
    virtual void BuildShape(const PhysicsDetail::Pose& pose, PhysicsDetail::WorldShape& out) const = 0;
    // The shape in world space from the transform as it is now.
    void CurrentShape(PhysicsDetail::WorldShape& out) const;
    // Bumped by every change of the local shape (centre, size, radius), so the world can
    // skip rebuilding shapes that did not change.
    uint32_t ShapeVersion() const { return _shapeVersion; }

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    void OnTransformChanged() override;

    PhysicsWorld* _world = nullptr;  // while registered
    int _slot = -1;                  // index in the physics world while registered
    uint32_t _shapeVersion = 0;
    bool _isTrigger = false;
    float _bounciness = 0;
    float _friction = 0.6f;
};

}  // namespace Engine
