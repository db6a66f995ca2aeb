/*
 * Moves the cursor object to the pointer's place in the world while the forge is open. Bus events
 * switch dragging on and off together with the caster's object. Enabling refreshes the camera and
 * fixes the carrying plane, which Update then uses each frame to turn the pointer into a point.
 */
#include "game/forge/DragAndDropManager.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/camera/StateDrivenCameraManager.h"
#include "game/core/Singleton.h"
#include "game/core/events/combat.h"
#include "game/core/events/ui.h"
#include "game/forge/BusHandlers.h"
#include "game/forge/DragCasterBase.h"
#include "game/forge/Draggable.h"
#include "game/forge/MergeController.h"

namespace KovrenGame {

void DragAndDropManager::Construct() {
    MakeSingleton<DragAndDropManager>();
    // Dragging starts switched off and waits for the forge-opened event.
    DisableDragAndDrop();
    OnRecord(*this, &DragAndDropManager::OnForgeOpened);
    OnRecord(*this, &DragAndDropManager::OnSwordMelted);
}

void DragAndDropManager::StartInitialization() {
    if (auto cameras = KovrenCore::Singleton::Get<StateDrivenCameraManager>())
        if (cameras->MainCamera()) _mainCamera = Engine::Ref<Engine::Camera>(cameras->MainCamera());
}

void DragAndDropManager::OnForgeOpened(const KovrenCore::OnMergeAreaOpenedREvent&) { EnableDragAndDrop(); }

void DragAndDropManager::OnSwordMelted(const KovrenCore::PlayerSwordMeltedREvent&) { DisableDragAndDrop(); }

void DragAndDropManager::DisableDragAndDrop() {
    _isDisabled = true;
    if (dragCaster) dragCaster->GetGameObject().SetActive(false);
}

void DragAndDropManager::EnableDragAndDrop() {
    _isDisabled = false;
    if (dragCaster) dragCaster->GetGameObject().SetActive(true);
    if (followCursor) _followerInitalY = followCursor->Position().y;
    // Refreshed before SetCamera, so the caster and Update work with the same camera.
    if (Engine::Camera* main = Engine::Camera::Main()) _mainCamera = Engine::Ref<Engine::Camera>(main);
    if (dragCaster) dragCaster->SetCamera(_mainCamera.Get());
    if (!mergeController) mergeController = KovrenCore::Singleton::Get<MergeController>();
    Engine::Vector3 cameraPosition{0, 0, 0};
    if (mergeController && mergeController->CameraTransform())
        cameraPosition = mergeController->CameraTransform()->Position();
    else if (_mainCamera)
        cameraPosition = _mainCamera->GetTransform().Position();
    _cachedPlaneNormal = {0, 1, 0};
    // Despite its name this is a point on the carrying plane, not a distance: a camera at height
    // 10 with planeYDistanceFromCamera 4 puts the plane at height 6. It is taken once here and
    // does not follow later camera moves.
    _distanceBetweenCameraAndPlane = cameraPosition - Engine::Vector3(0, planeYDistanceFromCamera, 0);
    _isDragCursorActive = true;
}

void DragAndDropManager::Update() {
    Engine::Camera* camera = _mainCamera.Get();
    if (_isDisabled || !_isDragCursorActive || !camera || !followCursor) return;
    const Engine::Vector2 pointer = Engine::Pointer::Position();
    Engine::Vector3 point = camera->ScreenToWorldPoint({pointer.x, pointer.y, mouseTempZ});
    if (useTopDown) {
        const Engine::Ray ray = camera->ScreenPointToRay(pointer);
        const float facing = glm::dot(ray.direction, _cachedPlaneNormal);
        // A ray almost parallel to the plane would divide by nearly zero; the fixed-depth point
        // from above is kept instead.
        if (std::abs(facing) > 1e-6f) {
            const float distance = glm::dot(_distanceBetweenCameraAndPlane - ray.origin, _cachedPlaneNormal) / facing;
            // A negative distance means the plane lies behind the ray. Looking straight down from
            // height 10 at a plane at 6 gives -4 / -1 = 4, a hit at height 6.
            if (distance >= 0) point = ray.GetPoint(distance);
        }
    }
    // Comes last so that it overrides the height from either method; x and z stay as computed.
    if (useConstantDraggableY) point.y = constantDraggableYPosition;
    followCursor->SetPosition(point);
}

void DragAndDropManager::Throw(IThrowableDragItem& item, const Engine::Vector3& direction, float force, Engine::ForceMode mode) {
    if (Engine::Rigidbody* body = item.GetRigidbody()) body->AddForce(direction * force * item.GetThrowSpeed(), mode);
}

void DragAndDropManagerEventBindings::BindEvents() { _manager = KovrenCore::Singleton::Get<DragAndDropManager>(); }

}  // namespace KovrenGame
