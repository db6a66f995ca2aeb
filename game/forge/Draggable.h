#pragma once
// What drag and drop asks of the objects it carries. The caster finds an IDraggable on the
// object its cast hits (or on one of that object's parents); the physics side is held still
// while carried; a throwable item is pushed when the finger lets go; an ICastIgnore object
// on the caster's ignore layers is a drop zone that ends the carry.
#include "engine/core/MathTypes.h"

namespace Engine {
class Rigidbody;
class Transform;
}  // namespace Engine

namespace KovrenGame {

class IDraggable {
public:
    virtual ~IDraggable() = default;
    virtual Engine::Transform& GetTransform() const = 0;
    virtual void OnDragStart() = 0;
    virtual void OnDragEnd() = 0;
    virtual void OnDragging() = 0;
    virtual void SetDraggableActive(bool active) = 0;
    virtual bool GetDraggableActive() const = 0;
    virtual Engine::Vector3 GetInitalScale() const = 0;
    virtual void SetInitalScale(const Engine::Vector3& scale) = 0;
    virtual Engine::Quaternion GetHoldRotation() const = 0;
    virtual bool IsHittableByRays() const = 0;
};

class IDraggablePhysicObject {
public:
    virtual ~IDraggablePhysicObject() = default;
    // The body, or null when the object has none.
    virtual Engine::Rigidbody* GetRigidbody() = 0;
};

class IThrowableDragItem {
public:
    virtual ~IThrowableDragItem() = default;
    virtual Engine::Rigidbody* GetRigidbody() = 0;
    virtual float GetThrowSpeed() const = 0;
};

// A marker: carrying an object over one drops it.
class ICastIgnore {
public:
    virtual ~ICastIgnore() = default;
};

}  // namespace KovrenGame
