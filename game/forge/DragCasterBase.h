#pragma once
// DragCasterBase: picks up draggable objects by casting from the camera through the
// primary pointer, carries them after the cursor with easing (growing to scaleBuffRatio of
// their size), and drops them when the pointer goes up or passes over a drop zone. How the
// cast is made is the subclass's choice.
//
// Each frame: a press outside the UI with nothing carried casts for a draggable; while one
// is carried it follows; a release throws it (if it is throwable) and then drops it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {
class Camera;
}

namespace KovrenGame {

class IDraggable;
class IDraggablePhysicObject;

class DragCasterBase : public Engine::Behaviour {
public:
    static constexpr float kCastDistance = 400;

    // Design time.
    Engine::Ref<Engine::Transform> followTransform;  // what a carried object follows
    float followSpeed = 10;
    float rotationSpeed = 10;
    float scaleBuffRatio = 1.2f;
    Engine::Vector3 holdingOffset{0, 0, 0};
    int draggableCastLayers = 0;  // layer mask of what can be picked up
    int ignoreCastLayers = 0;     // layer mask of drop zones
    float recordMousePosStep = 0.1f;
    bool enableExplosionOnCastHit = false;
    float explosionSize = 0;
    float explosionForce = 0;

    // Pick-up, each carried frame, drop.
    Engine::Event<> OnDragHitAction;
    Engine::Event<> OnDraggingAction;
    Engine::Event<> OnDragReleaseAction;

    // The carried object, or null (also once it was destroyed).
    IDraggable* CurrentDraggable() const;
    IDraggablePhysicObject* CurrentDraggablePhysicObject() const;
    Engine::Vector3 CurrentDraggableInitalScale() const { return _currentDraggableInitalScale; }
    Engine::Vector3 LastRecordedMousePos() const { return _lastRecordedMousePos; }
    float DragTimer() const { return _dragTimer; }
    Engine::Camera* Camera() const;
    void SetCamera(Engine::Camera* camera);
    bool IsDisabled() const { return _isDisabled; }
    void SetIsDisabled(bool disabled) { _isDisabled = disabled; }

    bool HasDraggable() const { return CurrentDraggable() != nullptr; }
    // Drops the carried object at once, as a release does.
    void DropCurrentDraggable() { Release(); }

    void Start() override;
    void Update() override;

protected:
    virtual void OnHoldingTick();
    virtual void Cast();
    virtual void OnCastHit(IDraggable& draggable);
    // The cast along the camera ray through the pointer against `layers` (a layer mask).
    virtual bool IsCastHit(Engine::RaycastHit& hit, float maxDistance, int layers) = 0;
    virtual void Release();
    virtual void Explode();

private:
    void RecordMousePos();
    void ThrowCurrent();

    Engine::Ref<Engine::Component> _currentDraggableOwner;
    IDraggable* _currentDraggable = nullptr;
    Engine::Ref<Engine::Component> _currentPhysicOwner;
    IDraggablePhysicObject* _currentPhysicObject = nullptr;
    Engine::Vector3 _currentDraggableInitalScale{0, 0, 0};
    Engine::Vector3 _lastRecordedMousePos{0, 0, 0};
    float _dragTimer = 0;
    float _sampleClock = 0;
    Engine::Ref<Engine::Camera> _camera;
    bool _isDisabled = false;
};

}  // namespace KovrenGame
