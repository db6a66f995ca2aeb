/*
 * Runs one carry at a time from Update: Cast and OnCastHit set the current object, OnHoldingTick
 * moves it, and Release clears it. Those steps share an interface pointer paired with a reference
 * to the component behind it, and a second such pair for the physics side. An object destroyed
 * while carried therefore reads as no object at all. The pointer position sampled on a timer
 * serves the throw, which has to run before Release forgets the object.
 */
#include "game/forge/DragCasterBase.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Singleton.h"
#include "game/feedback/PlayFx.h"
#include "game/forge/DragAndDropManager.h"
#include "game/forge/Draggable.h"

namespace KovrenGame {
namespace {

bool IsPointerOverUi(const Engine::Vector2& point) {
    Engine::EventSystem* eventSystem = Engine::EventSystem::Current();
    // Without an event system nothing counts as UI, so the press goes on to the cast.
    return eventSystem && !eventSystem->RaycastAll(point).empty();
}

// The component of `object` or of its nearest parent that is a T.
template <class T>
T* FindInParents(Engine::GameObject& object) {
    for (Engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (T* found = t->GetGameObject().GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
Engine::Ref<Engine::Component> OwnerOf(T* target) {
    // The cast goes sideways from an interface to the component that implements it. A target that
    // is no component yields an empty reference, and then reads as not carried.
    return Engine::Ref<Engine::Component>(dynamic_cast<Engine::Component*>(target));
}

}  // namespace

// The raw pointer cannot tell that its object is gone, so the owner reference is tested first.
IDraggable* DragCasterBase::CurrentDraggable() const { return _currentDraggableOwner ? _currentDraggable : nullptr; }

IDraggablePhysicObject* DragCasterBase::CurrentDraggablePhysicObject() const {
    return _currentPhysicOwner ? _currentPhysicObject : nullptr;
}

Engine::Camera* DragCasterBase::Camera() const { return _camera.Get(); }

void DragCasterBase::SetCamera(Engine::Camera* camera) { _camera = Engine::Ref<Engine::Camera>(camera); }

void DragCasterBase::Start() { RecordMousePos(); }

void DragCasterBase::Update() {
    // Disabling skips the release handling too and does not itself drop a carried object.
    if (_isDisabled) return;
    _sampleClock += Engine::Time::DeltaTime();
    if (recordMousePosStep > 0 && _sampleClock >= recordMousePosStep) {
        // The remainder is kept so samples stay on the step: with a step of 0.1 and a clock of
        // 0.25, one sample is taken and 0.05 is left.
        _sampleClock = std::fmod(_sampleClock, recordMousePosStep);
        RecordMousePos();
    }
    if (Engine::Pointer::WasPressedThisFrame() && !HasDraggable()) {
        if (!IsPointerOverUi(Engine::Pointer::Position())) Cast();
        // A fresh pick-up gets its first holding tick in the frame of the press.
        if (HasDraggable()) OnHoldingTick();
    } else if (HasDraggable()) {
        OnHoldingTick();
    }
    if (Engine::Pointer::WasReleasedThisFrame()) {
        // Throwing comes first because Release clears the object that ThrowCurrent reads.
        ThrowCurrent();
        Release();
    }
}

void DragCasterBase::RecordMousePos() {
    const Engine::Vector2 position = Engine::Pointer::Position();
    _lastRecordedMousePos = {position.x, position.y, 0};
}

void DragCasterBase::Cast() {
    Engine::RaycastHit hit;
    if (!IsCastHit(hit, kCastDistance, draggableCastLayers) || !hit.collider) return;
    if (IDraggable* draggable = FindInParents<IDraggable>(hit.collider->GetGameObject())) OnCastHit(*draggable);
}

void DragCasterBase::OnCastHit(IDraggable& draggable) {
    if (!draggable.IsHittableByRays()) return;
    _currentDraggableOwner = OwnerOf(&draggable);
    _currentDraggable = &draggable;
    // An inactive draggable still becomes the current one, but gets no callback, effect or
    // movement; OnHoldingTick and Release test the same flag.
    if (!draggable.GetDraggableActive()) return;
    // A zero scale means none was recorded yet, so the present one is taken before carrying
    // enlarges it.
    if (draggable.GetInitalScale() == Engine::Vector3(0, 0, 0)) draggable.SetInitalScale(draggable.GetTransform().LocalScale());
    _currentDraggableInitalScale = draggable.GetInitalScale();
    draggable.OnDragStart();
    PlayFx::Drag();
    Explode();
    auto* physic = dynamic_cast<IDraggablePhysicObject*>(&draggable);
    if (physic && physic->GetRigidbody()) {
        Engine::Rigidbody* body = physic->GetRigidbody();
        body->SetVelocity({0, 0, 0});
        // While kinematic, the body leaves the position to OnHoldingTick; Release turns this off
        // again.
        body->SetIsKinematic(true);
        _currentPhysicOwner = OwnerOf(physic);
        _currentPhysicObject = physic;
    }
    OnDragHitAction.Invoke();
}

void DragCasterBase::Explode() {
    IDraggable* carried = CurrentDraggable();
    if (!enableExplosionOnCastHit || !carried) return;
    const Engine::Vector3 centre = carried->GetTransform().Position();
    for (Engine::Collider* collider : Engine::Physics::OverlapSphere(centre, explosionSize, draggableCastLayers)) {
        auto* other = FindInParents<IDraggablePhysicObject>(collider->GetGameObject());
        // The overlap can include the carried object itself. Both sides are compared as IDraggable
        // because two interfaces of one object can have different addresses.
        if (!other || dynamic_cast<IDraggable*>(other) == carried) continue;
        if (Engine::Rigidbody* body = other->GetRigidbody()) body->AddExplosionForce(explosionForce, centre, explosionSize);
    }
}

void DragCasterBase::OnHoldingTick() {
    IDraggable* carried = CurrentDraggable();
    if (!carried) return;
    Engine::RaycastHit hit;
    // The drop zone is tested before the active flag, so an inactive current object is let go here
    // as well.
    if (IsCastHit(hit, kCastDistance, ignoreCastLayers) && hit.collider && FindInParents<ICastIgnore>(hit.collider->GetGameObject())) {
        Release();
        return;
    }
    if (!carried->GetDraggableActive()) return;
    const float dt = Engine::Time::DeltaTime();
    // The timer is the share of the remaining distance covered in a frame. At followSpeed 10 and
    // frames of 0.02 s it grows by 0.2, so from the fifth frame the object sits on its target.
    _dragTimer = std::clamp(_dragTimer + dt * followSpeed, 0.0f, 1.0f);
    carried->OnDragging();
    // The drag callback may have let go of it.
    carried = CurrentDraggable();
    if (!carried) return;
    Engine::Transform& transform = carried->GetTransform();
    const Engine::Vector3 target = (followTransform ? followTransform->Position() : transform.Position()) + holdingOffset;
    const Engine::Vector3 position = transform.Position();
    transform.SetPosition(position + (target - position) * _dragTimer);
    const float turn = std::clamp(dt * rotationSpeed, 0.0f, 1.0f);
    const Engine::Quaternion rotation = transform.Rotation();
    Engine::Quaternion hold = carried->GetHoldRotation();
    if (glm::dot(rotation, hold) < 0) hold = -hold;  // the short way round
    // A weighted sum of two unit quaternions is shorter than one, so it is normalized back to a
    // valid rotation.
    transform.SetRotation(glm::normalize(rotation * (1 - turn) + hold * turn));
    if (IDraggablePhysicObject* physic = CurrentDraggablePhysicObject())
        if (Engine::Rigidbody* body = physic->GetRigidbody()) body->SetVelocity({0, 0, 0});
    const Engine::Vector3 initial = _currentDraggableInitalScale;
    // Scale eases with the same timer: from 1 with a ratio of 1.2, a timer of 0.5 gives 1.1.
    transform.SetLocalScale(initial + (initial * scaleBuffRatio - initial) * _dragTimer);
    OnDraggingAction.Invoke();
}

void DragCasterBase::ThrowCurrent() {
    IDraggable* carried = CurrentDraggable();
    if (!carried || !carried->GetDraggableActive()) return;
    auto* throwable = dynamic_cast<IThrowableDragItem*>(carried);
    if (!throwable) return;
    const Engine::Vector2 pointer = Engine::Pointer::Position();
    const Engine::Vector2 last(_lastRecordedMousePos.x, _lastRecordedMousePos.y);
    const float force = glm::length(last - pointer);
    // The fixed 1 keeps the vector from being zero when the pointer has not moved, so it can be
    // normalized. From a last sample of (100, 100) to a pointer at (130, 140) the force is 50.
    const Engine::Vector3 direction = glm::normalize(Engine::Vector3(last.x - pointer.x, 1, last.y - pointer.y));
    if (auto manager = KovrenCore::Singleton::Get<DragAndDropManager>())
        manager->Throw(*throwable, -direction, force, Engine::ForceMode::Force);
}

void DragCasterBase::Release() {
    if (IDraggable* carried = CurrentDraggable(); carried && carried->GetDraggableActive()) {
        carried->GetTransform().SetLocalScale(_currentDraggableInitalScale);
        carried->OnDragEnd();
        PlayFx::Drop();
    }
    // Raised even when nothing was carried, and before the references are cleared, so listeners
    // can still ask for the dropped object.
    OnDragReleaseAction.Invoke();
    _dragTimer = 0;
    if (IDraggablePhysicObject* physic = CurrentDraggablePhysicObject())
        if (Engine::Rigidbody* body = physic->GetRigidbody()) body->SetIsKinematic(false);
    _currentDraggableOwner.Reset();
    _currentDraggable = nullptr;
    _currentPhysicOwner.Reset();
    _currentPhysicObject = nullptr;
}

}  // namespace KovrenGame
