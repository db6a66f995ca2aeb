#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"

namespace Engine {

// Normally gone from the world since its OnDisable; a collider destroyed without its
// callbacks (a scene torn down in haste) leaves here, so the world keeps no freed pointer.
Collider::~Collider() {
    if (_world) _world->Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    _isTrigger = trigger;
    if (_world) _world->MarkChanged(*this);
}

void Collider::ShapeChanged() {
    ++_shapeVersion;
    if (_world) _world->MarkChanged(*this);
}

void Collider::OnTransformChanged() {
    if (_world) _world->MarkChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const { return GetGameObject().GetComponentInParent<Rigidbody>(); }

void Collider::CurrentShape(PhysicsDetail::WorldShape& out) const { BuildShape(PhysicsDetail::WorldPose(GetTransform()), out); }

Bounds Collider::GetBounds() const {
    PhysicsDetail::WorldShape shape;
    CurrentShape(shape);
    const PhysicsDetail::Aabb box = shape.Bounds();
    Bounds bounds;
    bounds.SetMinMax(box.min, box.max);
    return bounds;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    PhysicsDetail::WorldShape shape;
    CurrentShape(shape);
    return PhysicsDetail::ClosestPoint(shape, position);
}

bool Collider::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) const {
    const float len = glm::length(direction);
    if (len <= 0) return false;
    PhysicsDetail::WorldShape shape;
    CurrentShape(shape);
    PhysicsDetail::CastResult result;
    if (!PhysicsDetail::RayCast(shape, origin, direction / len, maxDistance, result)) return false;
    Rigidbody* body = AttachedRigidbody();
    hit.point = result.point;
    hit.normal = result.normal;
    hit.distance = result.distance;
    hit.collider = Ref<Collider>(const_cast<Collider*>(this));
    hit.rigidbody = body;
    hit.transform = body ? &body->GetTransform() : &GetTransform();
    return true;
}

namespace {

void Leave(Collider& collider) {
    if (auto* world = Runtime::Current().FindService<PhysicsWorld>()) world->Unregister(collider);
}

}  // namespace

void Collider::OnEnable() { Runtime::Current().Service<PhysicsWorld>().Register(*this); }
void Collider::OnDisable() { Leave(*this); }
// The engine disables before destroying; this covers a collider that is destroyed while registered anyway.
void Collider::OnDestroy() { Leave(*this); }

}  // namespace Engine
