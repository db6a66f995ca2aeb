#pragma once
// DrivenCameraRigHelper: small operations on a state-driven camera rig and its cameras.
// A null rig, camera or target argument does nothing (a null target clears the target).
namespace Engine {
class StateDrivenCamera;
class Transform;
class VirtualCameraBase;
}  // namespace Engine

namespace KovrenGame {

struct DrivenCameraRigHelper {
    // The rig's default blend time, in seconds.
    static void ChangeEaseInOutTime(Engine::StateDrivenCamera* rig, float time);
    static void SetFollowForSingleCamera(Engine::VirtualCameraBase* camera, Engine::Transform* target);
    static void SetLookAtForSingleCamera(Engine::VirtualCameraBase* camera, Engine::Transform* target);
    static void SetFollowAndLookAtForSingleCamera(Engine::VirtualCameraBase* camera, Engine::Transform* target);
    // On every child camera of the rig.
    static void SetAllFollowTarget(Engine::StateDrivenCamera* rig, Engine::Transform* target);
    static void SetAllLookAtTarget(Engine::StateDrivenCamera* rig, Engine::Transform* target);
    // Blend time 0, then the camera jumps to the target's position and rotation.
    static void WarpCamera(Engine::StateDrivenCamera* rig, Engine::VirtualCameraBase* camera, Engine::Transform* target);
};

}  // namespace KovrenGame
