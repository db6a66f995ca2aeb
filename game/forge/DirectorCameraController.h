#pragma once
// DirectorCameraController: the melt cinematic's camera. The cinematic animates this
// object's local pose and the two blend values; after every frame they are applied to the
// virtual camera of the melt view: its position and angles offset by this object's, pushed
// along z towards the sword's length, and its field of view blended towards the length's.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/util/MathUtil.h"

namespace Engine {
class VirtualCamera;
}

namespace KovrenGame {

class DirectorCameraController : public Engine::Behaviour {
public:
    // The length level at which the camera's z target reaches maxPosZ.
    static constexpr float kFullLengthLevel = 9;

    // Design time (the blend values are animated by the cinematic).
    float fov = 30;
    bool usePos = false;
    bool useRot = false;
    float blendValue = 0;             // 0..1: field of view from the view's own towards the target
    float blendZValue = 0;            // 0..1: how much of the z target is applied
    Engine::AnimationCurve fovCurve;  // length level -> field of view
    float minPosZ = 2.45f;
    float maxPosZ = -1.29f;
    bool useMinMaxZ = false;

    float TargetFov() const { return _targetFov; }
    float TargetZ() const { return _targetZ; }
    Engine::VirtualCamera* Camera() const { return _cam.Get(); }

    void Awake() override;
    void LateUpdate() override;

    void SetTargetFov(int level);
    void SetZPos(int level);
    void SetStartZPos();

private:
    Engine::Ref<Engine::VirtualCamera> _cam;
    float _targetFov = 0;
    float _targetZ = 0;
    float _initalFov = 0;
    Engine::Vector3 _pos{0, 0, 0};
    Engine::Vector3 _euler{0, 0, 0};
    float _zPosCached = 0;
};

}  // namespace KovrenGame
