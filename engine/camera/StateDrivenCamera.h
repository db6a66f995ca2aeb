#pragma once
// StateDrivenCamera: a rig of child virtual cameras, one of which is live. A state source
// (an animator layer's current state name, or any function) picks the live child through
// the instruction list; the rig blends from its previous output to the new child over the
// instruction's blend, or the default blend. The blend settings are read when a switch
// happens: changing them affects the next switch, not one in progress.
//
// Children are the virtual cameras on the rig's direct child objects, in sibling order
// (inactive ones included, so indexes stay put). A state with no instruction, or whose
// camera is inactive, shows the first active child.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera/VirtualCameraBase.h"

namespace Engine {

class Animator;

struct StateInstruction {
    std::string stateName;
    Ref<VirtualCameraBase> camera;  // when empty, `childIndex` picks from the children
    int childIndex = -1;
    std::optional<CameraBlendDefinition> blend;  // blend into this camera; default blend when unset
};

class StateDrivenCamera : public VirtualCameraBase {
public:
    CameraBlendDefinition defaultBlend{BlendStyle::EaseInOut, 0.5f};
    std::vector<StateInstruction> instructions;

    // Where the current state name comes from; read once per frame at camera placement.
    // The last of SetStateSource and SetAnimatedTarget called is the one used.
    void SetStateSource(std::function<std::string()> source) {
        _stateSource = std::move(source);
        _animated.Reset();
    }
    // The animator's current state on `layer`; during a cross-fade, the state faded into.
    // Read in place every frame (no copy of the name is made).
    void SetAnimatedTarget(Animator& animator, int layer = 0);

    void AddInstruction(std::string stateName, VirtualCameraBase& camera, std::optional<CameraBlendDefinition> blend = std::nullopt);
    void AddInstruction(std::string stateName, int childIndex, std::optional<CameraBlendDefinition> blend = std::nullopt);
    // Replaces the instructions: state `stateNames[i]` shows child i.
    void MapStatesToChildren(const std::vector<std::string>& stateNames);

    float DefaultBlendTime() const { return defaultBlend.time; }
    void SetDefaultBlendTime(float seconds) { defaultBlend.time = seconds; }

    // The child cameras in sibling order (refreshed on every call).
    const std::vector<VirtualCameraBase*>& ChildCameras() const;
    VirtualCameraBase* LiveChild() const { return _liveChild.Get(); }
    // The state name read at the last update.
    const std::string& CurrentStateName() const { return _stateName; }
    bool IsBlending() const { return _blending; }
    const CameraBlend* ActiveBlend() const { return _blending ? &_blend : nullptr; }

    // Places every child camera at the pose too.
    void ForceCameraPosition(const Vector3& position, const Quaternion& rotation) override;

protected:
    void UpdateCameraState(double deltaTime) override;

private:
    VirtualCameraBase* ChooseLiveChild(const CameraBlendDefinition*& blend) const;
    // The state name from the animated target, by reference into the animator or the instructions.
    const std::string& AnimatedStateName() const;

    std::function<std::string()> _stateSource;
    Ref<Animator> _animated;
    int _animatedLayer = 0;
    std::string _stateName;
    Ref<VirtualCameraBase> _liveChild;
    bool _hasOutput = false;
    CameraBlend _blend;
    bool _blending = false;
    mutable std::vector<VirtualCameraBase*> _children;
};

}  // namespace Engine
