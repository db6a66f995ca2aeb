/*
 * Turns a camera state into an animator cross-fade, a rig blend time and, for forced changes, a
 * camera jump, then publishes the change. The numeric value of a state is the index into
 * VirtualCameraList and its name is the animator state, so the enum, the rig's children and the
 * animator have to agree. Construct must run first, as it collects the rig, the animator and the
 * cameras. Plain and forced changes share _oldEaseTime, which carries the blend time across a run
 * of forced changes.
 */
#include "game/camera/StateDrivenCameraManager.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/camera.h"

namespace KovrenGame {
namespace {

// The main camera; during a scene's start-up it is found by its tag, since the cameras of
// the scene register as main only once they are enabled, after the managers are built.
Engine::Camera* FindMainCamera() {
    if (Engine::Camera* main = Engine::Camera::Main()) return main;
    for (Engine::Camera* camera : Engine::FindObjectsOfType<Engine::Camera>())
        if (camera->Enabled() && camera->GetGameObject().Tag() == Engine::Camera::kMainCameraTag) return camera;
    return nullptr;
}

}  // namespace

void StateDrivenCameraManager::Construct() {
    _stateDriven = Engine::Ref<Engine::StateDrivenCamera>(GetGameObject().GetComponent<Engine::StateDrivenCamera>());
    _myAnimator = Engine::Ref<Engine::Animator>(GetGameObject().GetComponent<Engine::Animator>());
    _mainCamera = Engine::Ref<Engine::Camera>(FindMainCamera());

    // Cleared so that a second Construct does not append the same cameras again. Children added to
    // the rig later are not seen until then.
    VirtualCameraList.clear();
    if (_stateDriven)
        for (Engine::VirtualCameraBase* camera : _stateDriven->ChildCameras()) VirtualCameraList.emplace_back(camera);
    else
        WarnOnce("rig", "The camera manager '" + Name() + "' has no state-driven camera rig on its object.");

    // The test keeps a camera that already has a brain from getting a second one. Without a main
    // camera the step is skipped silently.
    if (_mainCamera && !_mainCamera->GetGameObject().GetComponent<Engine::CameraBrain>())
        _mainCamera->GetGameObject().AddComponent<Engine::CameraBrain>();

    // Comes last because the cross-fade needs the animator fetched above. As _currentState starts
    // as Preparing, the published record has Preparing as both new and previous state.
    ChangeCameraState(KovrenCameraState::Preparing);
}

// There is no early exit for an unchanged state: asking for the current one cross-fades and
// publishes again. The field is set before publishing, so a subscriber that reads CurrentState
// sees the new state and finds the old one in the record.
void StateDrivenCameraManager::ChangeCameraState(KovrenCameraState state) {
    const KovrenCameraState previous = _currentState;
    _currentState = state;
    // Once a forced change zeroed the blend, every plain change restores the earlier time.
    if (_oldEaseTime > 0 && _stateDriven) _stateDriven->SetDefaultBlendTime(_oldEaseTime);
    CrossFadeTo(state);
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnCameraStateChangedREvent(state, previous, false));
}

void StateDrivenCameraManager::ChangeForcedCameraState(KovrenCameraState camState, Engine::Transform* target, bool saveOffset) {
    Engine::StateDrivenCamera* rig = _stateDriven.Get();
    // Resolved before anything else, so the jump below uses the rig's follow target when the
    // caller gives none.
    if (!target && rig) target = rig->Follow();
    const KovrenCameraState previous = _currentState;
    _currentState = camState;
    CrossFadeTo(camState);

    Engine::VirtualCameraBase* camera = GetCameraByState(camState);
    if (rig) {
        // Only a positive time is remembered. With a blend of 2, the first forced change saves 2
        // and sets 0; a second one finds 0 and leaves the 2 alone, so the next plain change still
        // restores 2. Without the test the second change would overwrite it with 0.
        if (rig->DefaultBlendTime() > 0) _oldEaseTime = rig->DefaultBlendTime();
        rig->SetDefaultBlendTime(0);
    }
    if (camera && target) {
        Engine::Vector3 position = target->Position();
        Engine::Quaternion rotation = target->Rotation();
        if (saveOffset) {
            auto* virtualCamera = dynamic_cast<Engine::VirtualCamera*>(camera);
            const Engine::Transposer* transposer = virtualCamera ? virtualCamera->GetTransposer() : nullptr;
            // A transposer's offset is added along the world axes and is not turned with the
            // target: a target at (0, 0, 10) with an offset of (0, 5, -8) puts the camera at (0,
            // 5, 2).
            const Engine::Vector3 offset = transposer ? transposer->followOffset : camera->GetTransform().Position();
            // Replaces the target's rotation, so the camera keeps looking the way it did before
            // the jump.
            rotation = camera->GetTransform().Rotation();
            position += offset;
        }
        camera->ForceCameraPosition(position, rotation);
    } else if (!camera) {
        WarnOnce("camera", "The camera state '" + std::string(CameraStateName(camState)) + "' has no camera; the view is not moved.");
    } else {
        WarnOnce("target", "A forced camera change has no target and the rig follows nothing; the view is not moved.");
    }
    // Published even when the view was not moved, since the state itself has changed.
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnCameraStateChangedREvent(camState, previous, true));
}

void StateDrivenCameraManager::ChangeCameraFollow(KovrenCameraState state, Engine::Transform* target) {
    if (Engine::VirtualCameraBase* camera = GetCameraByState(state))
        camera->SetFollow(target);
    else
        WarnOnce("camera", "The camera state '" + std::string(CameraStateName(state)) + "' has no camera; its follow target is not set.");
}

void StateDrivenCameraManager::ChangeCameraLookAt(KovrenCameraState state, Engine::Transform* target) {
    if (Engine::VirtualCameraBase* camera = GetCameraByState(state))
        camera->SetLookAt(target);
    else
        WarnOnce("camera", "The camera state '" + std::string(CameraStateName(state)) + "' has no camera; its look-at target is not set.");
}

Engine::VirtualCameraBase* StateDrivenCameraManager::GetCameraByState(std::optional<KovrenCameraState> state) const {
    // The bounds are tested on the signed value, before the cast to size_t. With three cameras,
    // index 2 gives the last one and index 3 gives null.
    const int index = static_cast<int>(state.value_or(_currentState));
    if (index < 0 || index >= static_cast<int>(VirtualCameraList.size())) return nullptr;
    return VirtualCameraList[static_cast<size_t>(index)].Get();
}

void StateDrivenCameraManager::CrossFadeTo(KovrenCameraState state) {
    if (!_myAnimator) {
        WarnOnce("animator", "The camera manager '" + Name() + "' has no animator; the camera state does not show.");
        return;
    }
    // The animator switches without a fade of its own; the visible transition is the rig's blend.
    _myAnimator->CrossFade(CameraStateName(state), 0, 0);
}

// The key names the kind of miss, not the state. All missing cameras share "camera", so after the
// first such warning a miss for another state is not logged.
void StateDrivenCameraManager::WarnOnce(const std::string& key, const std::string& message) {
    if (std::find(_warned.begin(), _warned.end(), key) != _warned.end()) return;
    _warned.push_back(key);
    Engine::LogWarning(message);
}

// Keeps whatever the registry returns at this moment and never looks again, so the manager has to
// be registered before this runs.
void CameraManagerEventBindings::BindEvents() { _cameraManager = KovrenCore::Singleton::Get<StateDrivenCameraManager>(); }

}  // namespace KovrenGame
