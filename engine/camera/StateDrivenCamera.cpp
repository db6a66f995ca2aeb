/*
 * Shows one child camera at a time, chosen by a state name, and blends when the choice changes.
 * Each update reads the name, has ChooseLiveChild turn it into a child and a blend, starts the
 * blend if the child is a new one, then updates the child and writes the rig's _state from it. A
 * new blend starts from _state, so a switch must be handled before _state is overwritten.
 */
#include "engine/camera/StateDrivenCamera.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace Engine {

void StateDrivenCamera::SetAnimatedTarget(Animator& animator, int layer) {
    // UpdateCameraState tests the function first, so one left in place would hide the animator.
    _stateSource = nullptr;
    _animated = &animator;
    _animatedLayer = layer;
}

const std::string& StateDrivenCamera::AnimatedStateName() const {
    static const std::string kNone;
    const Animator* a = _animated.Get();
    if (!a) return kNone;
    // The state faded into is known here by its info, which is matched against the instruction
    // names. If none matches, the current state's name is used until the fade ends.
    if (a->IsInTransition(_animatedLayer)) {
        const AnimatorStateInfo next = a->GetNextAnimatorStateInfo(_animatedLayer);
        for (const StateInstruction& instruction : instructions)
            if (next.IsName(instruction.stateName)) return instruction.stateName;
    }
    return a->GetCurrentStateName(_animatedLayer);
}

void StateDrivenCamera::AddInstruction(std::string stateName, VirtualCameraBase& camera, std::optional<CameraBlendDefinition> blend) {
    // Index -1 means there is no child to fall back on by position once the camera reference is
    // empty.
    instructions.push_back({std::move(stateName), Ref<VirtualCameraBase>(camera), -1, blend});
}

void StateDrivenCamera::AddInstruction(std::string stateName, int childIndex, std::optional<CameraBlendDefinition> blend) {
    instructions.push_back({std::move(stateName), nullptr, childIndex, blend});
}

void StateDrivenCamera::MapStatesToChildren(const std::vector<std::string>& stateNames) {
    instructions.clear();
    for (size_t i = 0; i < stateNames.size(); ++i) AddInstruction(stateNames[i], static_cast<int>(i));
}

// Refills one shared buffer, so a later call changes the list an earlier caller still refers to.
// Child objects without a virtual camera take no index: camera, plain object, camera gives indexes
// 0 and 1.
const std::vector<VirtualCameraBase*>& StateDrivenCamera::ChildCameras() const {
    _children.clear();
    for (Transform* child : GetTransform().Children())
        if (auto* camera = child->GetGameObject().GetComponent<VirtualCameraBase>()) _children.push_back(camera);
    return _children;
}

VirtualCameraBase* StateDrivenCamera::ChooseLiveChild(const CameraBlendDefinition*& blend) const {
    const std::vector<VirtualCameraBase*>& children = ChildCameras();
    for (const StateInstruction& instruction : instructions) {
        if (instruction.stateName != _stateName) continue;
        VirtualCameraBase* camera = instruction.camera.Get();
        if (!camera && instruction.childIndex >= 0 && instruction.childIndex < static_cast<int>(children.size()))
            camera = children[static_cast<size_t>(instruction.childIndex)];
        // Only this rig's own, live children can be shown.
        if (camera && camera->IsActiveAndEnabled() && camera->ParentCamera() == this) {
            blend = instruction.blend ? &*instruction.blend : &defaultBlend;
            return camera;
        }
        // Only the first instruction with this name counts; a second one for the same state is not
        // tried, even if the first one's camera cannot be shown.
        break;
    }
    blend = &defaultBlend;
    for (VirtualCameraBase* child : children)
        if (child->IsActiveAndEnabled()) return child;
    return nullptr;
}

void StateDrivenCamera::UpdateCameraState(double deltaTime) {
    if (_stateSource) {
        // The name is assigned only after the source returns, so a source that throws leaves the
        // previous name in place.
        Runtime::Current().Isolate(this, "camera state source", [&] { _stateName = _stateSource(); });
    } else if (!_animated.IsNull()) {
        _stateName = AnimatedStateName();  // assigns into the capacity the name already has
    }
    const CameraBlendDefinition* blend = nullptr;
    VirtualCameraBase* target = ChooseLiveChild(blend);

    // Equal addresses do not prove it is the same child: a new one may sit where a destroyed one
    // was, and the second test treats that as a switch.
    if (target != _liveChild.Raw() || (target && !_liveChild)) {
        // A switch during a blend drops that blend. The next one starts from the mixed pose in
        // _state, so the picture does not jump.
        _blending = false;
        // Blend from what the rig showed last; the very first child comes in at once.
        if (target && _hasOutput && !blend->IsCut()) {
            const std::string fromName = _liveChild.Raw() && _liveChild ? _liveChild->Name() : std::string();
            _blend = CameraBlend(_state, fromName, target->Name(), *blend);
            _blending = true;
        }
        _liveChild = target;
    }
    // With no child to show, the rig holds its last output, and a later child can blend from it.
    if (!target) return;

    // The service may not have reached this child yet. Using the same frame number gives it this
    // frame's pose without computing it twice.
    target->UpdateIfNeeded(UpdateFrame(), deltaTime);
    if (_blending) {
        _blend.Advance(deltaTime);
        if (_blend.IsComplete()) _blending = false;
    }
    _state = _blending ? _blend.Evaluate(target->State()) : target->State();
    _hasOutput = true;
}

void StateDrivenCamera::ForceCameraPosition(const Vector3& position, const Quaternion& rotation) {
    // The rig's own transform is not moved, unlike in the base version; only the children and the
    // rig's output take the pose.
    for (VirtualCameraBase* child : ChildCameras()) child->ForceCameraPosition(position, rotation);
    _state.position = position;
    _state.rotation = glm::normalize(rotation);
    _blending = false;  // a forced pose is shown as it is
}

}  // namespace Engine
