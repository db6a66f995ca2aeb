#pragma once
// DraggableItemExample: the draggable side of an ore. Its three designer-bound events are
// raised on pick-up, on each carried frame and on drop; it can be thrown with throwSpeed.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/forge/Draggable.h"

namespace KovrenGame {

class DraggableItemExample : public Engine::Behaviour, public IDraggable, public IDraggablePhysicObject, public IThrowableDragItem {
public:
    // Design time.
    float throwSpeed = 1;
    Engine::Event<> onDragStartEvent;
    Engine::Event<> onDraggingEvent;
    Engine::Event<> onDragEndEvent;

    bool DraggableActiveStatus() const { return _draggableActiveStatus; }

    void Awake() override;

    Engine::Transform& GetTransform() const override { return Behaviour::GetTransform(); }
    void OnDragStart() override;
    void OnDragEnd() override;
    void OnDragging() override;
    void SetDraggableActive(bool active) override { _draggableActiveStatus = active; }
    bool GetDraggableActive() const override { return _draggableActiveStatus; }
    Engine::Vector3 GetInitalScale() const override { return _initalScale; }
    void SetInitalScale(const Engine::Vector3& scale) override { _initalScale = scale; }
    Engine::Quaternion GetHoldRotation() const override { return Engine::IdentityRotation(); }
    bool IsHittableByRays() const override { return true; }
    Engine::Rigidbody* GetRigidbody() override;
    float GetThrowSpeed() const override { return throwSpeed; }

private:
    bool _draggableActiveStatus = true;
    Engine::Vector3 _initalScale{0, 0, 0};
    Engine::Ref<Engine::Rigidbody> _rb;
    bool _rbLookedUp = false;
};

}  // namespace KovrenGame
