#pragma once
// DragAndDropManager: switches dragging on while the forge is open and off once the run's
// sword is built, and moves the invisible cursor the carried object follows under the
// finger: at a fixed depth in front of the camera, or (top-down) on a level plane below the
// forge camera.
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/BaseEventBindings.h"
#include "game/core/ManagerBase.h"

namespace Engine {
class Camera;
}

namespace KovrenCore {
class OnMergeAreaOpenedREvent;
class PlayerSwordMeltedREvent;
}  // namespace KovrenCore

namespace KovrenGame {

class DragCasterBase;
class IThrowableDragItem;
class MergeController;

class DragAndDropManager : public KovrenCore::ManagerBase {
public:
    // Design time.
    Engine::Ref<Engine::Transform> followCursor;
    Engine::Ref<DragCasterBase> dragCaster;
    Engine::Ref<MergeController> mergeController;  // found in the scene when not set
    float mouseTempZ = 1;
    float planeYDistanceFromCamera = 1;
    bool useConstantDraggableY = false;
    float constantDraggableYPosition = 1;
    bool useTopDown = false;

    bool IsDisabled() const { return _isDisabled; }
    bool IsDragCursorActive() const { return _isDragCursorActive; }
    DragCasterBase* DragCaster() const { return dragCaster.Get(); }
    Engine::Camera* MainCamera() const { return _mainCamera.Get(); }
    // The height of the carrying plane (top-down).
    float CarryingPlaneY() const { return _distanceBetweenCameraAndPlane.y; }

    void Construct() override;
    void StartInitialization() override;
    void Update() override;

    void EnableDragAndDrop();
    void DisableDragAndDrop();
    void SetCursorStatus(bool active) { _isDragCursorActive = active; }
    // Pushes the item's body along `direction` with `force` times its throw speed.
    void Throw(IThrowableDragItem& item, const Engine::Vector3& direction, float force, Engine::ForceMode mode);

private:
    void OnForgeOpened(const KovrenCore::OnMergeAreaOpenedREvent& record);
    void OnSwordMelted(const KovrenCore::PlayerSwordMeltedREvent& record);

    Engine::Ref<Engine::Camera> _mainCamera;
    bool _isDisabled = false;
    bool _isDragCursorActive = false;
    float _followerInitalY = 1;
    Engine::Vector3 _cachedPlaneNormal{0, 1, 0};
    Engine::Vector3 _distanceBetweenCameraAndPlane{0, 0, 0};
};

// Wires the drag manager at start-up. It announces nothing through designer-bound events;
// the bindings keep the manager they found.
class DragAndDropManagerEventBindings : public KovrenCore::BaseEventBindings {
public:
    void BindEvents() override;

    const Engine::Ref<DragAndDropManager>& BoundManager() const { return _manager; }

private:
    Engine::Ref<DragAndDropManager> _manager;
};

}  // namespace KovrenGame
