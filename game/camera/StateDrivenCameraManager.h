#pragma once
// StateDrivenCameraManager: switches the camera state. Its object carries the state-driven
// camera rig (one child virtual camera per state, in state order) and the animator the rig
// follows: changing the state cross-fades the animator, at once, to the state of that name,
// and the rig blends to that state's camera over its default blend time. A forced change
// also jumps the state's camera to a target without a blend; the blend time in effect
// before it comes back at the next plain change.
//
// Missing pieces (no rig, no animator, no camera for a state) never throw: the step that
// needs them is skipped with one warning per kind of miss.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/camera/CameraManagerBase.h"
#include "game/core/BaseEventBindings.h"
#include "game/core/types/KovrenCameraState.h"

namespace Engine {
class Animator;
class Camera;
class StateDrivenCamera;
class Transform;
class VirtualCameraBase;
}  // namespace Engine

namespace KovrenGame {

class StateDrivenCameraManager : public CameraManagerBase {
public:
    // The rig's child cameras in the rig's order, copied at Construct.
    std::vector<Engine::Ref<Engine::VirtualCameraBase>> VirtualCameraList;

    Engine::StateDrivenCamera* StateDriven() const { return _stateDriven.Get(); }
    KovrenCameraState CurrentState() const { return _currentState; }
    // Nothing assigns it; kept for the callers that read it.
    Engine::VirtualCameraBase* CurrentCamera() const { return _currentCamera.Get(); }
    Engine::Camera* MainCamera() const { return _mainCamera.Get(); }
    // The blend time in effect before the last forced change (0 before any).
    float OldEaseTime() const { return _oldEaseTime; }

    // Takes the rig and the animator from its own object, finds the main camera, gives it a
    // camera brain (unless it has one) and enters Preparing.
    void Construct() override;

    void ChangeCameraState(KovrenCameraState state);
    // `target` null: the rig's follow target. With `saveOffset` the camera keeps its offset
    // (its transposer's follow offset, or its own position) and its rotation.
    void ChangeForcedCameraState(KovrenCameraState camState, Engine::Transform* target, bool saveOffset);
    void ChangeCameraFollow(KovrenCameraState state, Engine::Transform* target);
    void ChangeCameraLookAt(KovrenCameraState state, Engine::Transform* target);
    // The camera of `state` (the current state when none is given), or null when the rig has
    // no child at that index or it was destroyed.
    Engine::VirtualCameraBase* GetCameraByState(std::optional<KovrenCameraState> state = std::nullopt) const;

private:
    void CrossFadeTo(KovrenCameraState state);
    void WarnOnce(const std::string& key, const std::string& message);

    Engine::Ref<Engine::StateDrivenCamera> _stateDriven;
    Engine::Ref<Engine::Animator> _myAnimator;
    KovrenCameraState _currentState = KovrenCameraState::Preparing;
    Engine::Ref<Engine::VirtualCameraBase> _currentCamera;
    Engine::Ref<Engine::Camera> _mainCamera;
    float _oldEaseTime = 0;
    std::vector<std::string> _warned;
};

// Wires the camera manager at start-up. The manager announces nothing through designer-bound
// events, so it attaches no listener; it keeps the manager it found for the reactions that
// later get added here.
class CameraManagerEventBindings : public KovrenCore::BaseEventBindings {
public:
    void BindEvents() override;

    const Engine::Ref<StateDrivenCameraManager>& BoundManager() const { return _cameraManager; }

private:
    Engine::Ref<StateDrivenCameraManager> _cameraManager;
};

}  // namespace KovrenGame
