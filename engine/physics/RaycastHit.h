#pragma once
// What a cast reports about one collider it hit, and how queries treat triggers.
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

// UseGlobal follows Physics::QueriesHitTriggers (true unless changed).
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // the collider's attached rigidbody, if any
    Ref<Transform> transform;  // the rigidbody's transform when there is one, else the collider's
};

}  // namespace Engine
