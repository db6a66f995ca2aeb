#include "engine/animation/BoneMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {
constexpr float kMaxSubstep = 1.0f / 240.0f;
constexpr int kMaxSubsteps = 16;
}  // namespace

Transform* BoneMotion::Target() const {
    if (Transform* t = _target.Get()) return t;
    return &GetTransform();
}

void BoneMotion::SetTarget(Transform* target) {
    RemoveApplied();
    _target = target;
    _hasLastPosition = false;
}

void BoneMotion::SetAxis(const Vector3& axis) {
    const float len = glm::length(axis);
    if (len > 1e-6f) _axis = axis / len;
}

// Takes the sway off again, unless something (an animation) has set the bone's pose since.
void BoneMotion::RemoveApplied() {
    if (Transform* t = _appliedTo.Get()) {
        const Quaternion now = t->LocalRotation();
        if (std::abs(glm::dot(now, _leftRotation)) > 1.0f - 1e-6f) t->SetLocalRotation(now * glm::inverse(_applied));
    }
    _appliedTo.Reset();
    _applied = IdentityRotation();
}

void BoneMotion::OnEnable() {
    _hasLastPosition = false;
    _angle = _angularVelocity = 0;
}

void BoneMotion::OnDisable() { RemoveApplied(); }

void BoneMotion::LateUpdate() {
    Transform* bone = Target();
    const float dt = Time::DeltaTime();
    if (!bone || dt <= 0) return;
    RemoveApplied();  // the pose of this frame, before the sway

    // Sideways speed of what carries the bone.
    const Transform* carrier = bone->Parent() ? bone->Parent() : bone;
    const Vector3 position = carrier->Position();
    float sideways = 0;
    if (_hasLastPosition) sideways = glm::dot((position - _lastParentPosition) / dt, carrier->Right());
    _lastParentPosition = position;
    _hasLastPosition = true;

    _phase += dt;
    const float drive =
        _amplitude * std::sin(2.0f * std::numbers::pi_v<float> * _frequency * static_cast<float>(_phase)) - _lagPerSpeed * sideways;

    // The spring runs on the muscle clock; when it would need too many steps it has settled.
    // The step count stays a float until it is known to be small: a large speed must not
    // overflow the conversion (and a non-finite one settles too).
    const float springTime = dt * std::max(_speed, 0.0f);
    const float wanted = std::ceil(springTime / kMaxSubstep);
    if (!(wanted <= static_cast<float>(kMaxSubsteps))) {
        _angle = drive;
        _angularVelocity = 0;
    } else if (wanted > 0) {
        const int steps = static_cast<int>(wanted);
        const float h = springTime / static_cast<float>(steps);
        for (int i = 0; i < steps; ++i) {
            _angularVelocity += (_stiffness * (drive - _angle) - _damping * _angularVelocity) * h;
            _angle += _angularVelocity * h;
        }
    }
    _applied = glm::angleAxis(glm::radians(_angle), _axis);
    bone->SetLocalRotation(bone->LocalRotation() * _applied);
    _appliedTo = bone;
    _leftRotation = bone->LocalRotation();
}

}  // namespace Engine
