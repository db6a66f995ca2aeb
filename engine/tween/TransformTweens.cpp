/*
 * Builds tweens that read and write a transform through getter and setter closures. The shortcuts
 * go through a few helpers that create the record, bind it to the transform and then add what its
 * kind needs: shortest angles, jump settings or a path. Shakes and punches work out their whole
 * path here, before the tween runs, as offsets from a start value that is not known yet. The extra
 * settings must follow creation, because they are stored on the record the new id names.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRecord.h"
#include "engine/util/MathUtil.h"
#include "engine/util/Random.h"

namespace Engine::Tweens {
namespace {

using TweenDetail::Pack;
using TweenDetail::PathSegment;
using TweenDetail::ValueKind;

Vector3 Xyz(const Vector4& v) { return {v.x, v.y, v.z}; }

// A Vector3 tween on the transform through member getter and setter.
template <class Get, class Set>
Tween Vector3Tween(Transform& transform, ValueKind kind, Get get, Set set, const Vector3& end, float duration) {
    // The closures outlive this call, so they hold a Ref and not the reference parameter.
    // BindDriven below ties the record to the transform's life, and the manager checks that life
    // before it runs the getter or the setter.
    Ref<Transform> ref(transform);
    const TweenId id = TweenDetail::CreateValue(
        kind, [ref, get] { return Pack(((*ref).*get)()); }, [ref, set](const Vector4& v) { ((*ref).*set)(Xyz(v)); }, Pack(end), duration);
    TweenDetail::BindDriven(id, transform);
    return Tween(id);
}

Tween LocalAxis(Transform& transform, int axis, float end, float duration) {
    Ref<Transform> ref(transform);
    const TweenId id = TweenDetail::CreateValue(
        ValueKind::Linear, [ref, axis] { return Pack(ref->LocalPosition()[axis]); },
        [ref, axis](const Vector4& v) {
            // The position is read afresh at each step and one component is replaced, so tweens on
            // different axes of the same transform can run side by side without undoing each
            // other.
            Vector3 p = ref->LocalPosition();
            p[axis] = v.x;
            ref->SetLocalPosition(p);
        },
        Pack(end), duration);
    TweenDetail::BindDriven(id, transform);
    return Tween(id);
}

Tween Rotate(Transform& transform, bool local, const Vector3& endEuler, float duration, RotateMode mode) {
    Tween tween =
        local
            ? Vector3Tween(transform, ValueKind::Linear, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, endEuler, duration)
            : Vector3Tween(transform, ValueKind::Linear, &Transform::EulerAngles, &Transform::SetEulerAngles, endEuler, duration);
    // Without this flag the angles run the plain difference: from 350 to 10 is 340 degrees
    // backwards, while Fast turns 20 degrees forwards.
    if (mode == RotateMode::Fast) TweenDetail::SetShortestAngles(tween.Id());
    return tween;
}

Tween Jump(Transform& transform, bool local, const Vector3& end, float jumpPower, int numJumps, float duration) {
    Tween tween = local ? Vector3Tween(transform, ValueKind::Jump, &Transform::LocalPosition, &Transform::SetLocalPosition, end, duration)
                        : Vector3Tween(transform, ValueKind::Jump, &Transform::Position, &Transform::SetPosition, end, duration);
    TweenDetail::SetJump(tween.Id(), jumpPower, numJumps);
    return tween;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float length = glm::length(v);
    // A vector within the limit comes back unchanged. The second test keeps a zero vector from
    // being divided by its own length when the limit is negative.
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

// At most this many swings, however long the shake: the path is allocated up front.
constexpr float kMaxSegments = 4096;

// Segment lengths: equal, or (for a fading shake and a punch) growing with the segment's
// number, scaled so they add up to the duration. A duration that is not a positive finite
// number makes a tween that ends at once (its record clamps it to 0), so two segments do.
std::vector<PathSegment> Segments(float& duration, int vibrato, bool growing) {
    // Written back through the reference, so the caller creates its tween with the same duration
    // the segments were made for. The negated comparison also catches NaN.
    if (!(duration > 0) || !std::isfinite(duration)) duration = 0;
    const float wanted = static_cast<float>(vibrato) * duration;  // compared as a float: it may exceed any int
    // The cap is tested before the cast, since a float beyond the int range must not be converted.
    // Two is the least that leaves one swing and one segment to return on.
    const int count = wanted >= kMaxSegments ? static_cast<int>(kMaxSegments) : std::max(2, static_cast<int>(wanted));
    std::vector<PathSegment> segments(static_cast<size_t>(count));
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        // With a duration of 1 and 4 growing segments the raw lengths are 0.25, 0.5, 0.75 and 1,
        // which add up to 2.5; the scaling below turns them into 0.1, 0.2, 0.3 and 0.4.
        const double d = growing ? duration * (i + 1.0) / count : static_cast<double>(duration) / count;
        segments[static_cast<size_t>(i)].duration = d;
        sum += d;
    }
    for (auto& s : segments) s.duration = sum > 0 ? s.duration * duration / sum : 0;
    return segments;
}

Vector3 FromAngle(float degrees, float magnitude) {
    const float radians = degrees * Mathf::Deg2Rad;
    return {magnitude * std::cos(radians), magnitude * std::sin(radians), 0};
}

template <class Get, class Set>
Tween Shake(Transform& transform, Get get, Set set, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    std::vector<PathSegment> segments = Segments(duration, vibrato, fadeOut);
    const int count = static_cast<int>(segments.size());
    const float decay = strength / static_cast<float>(count);
    float magnitude = strength;
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < count - 1; ++i) {
        // Turning by about 180 degrees sends the offset to the other side of the start value, so
        // the motion swings across it instead of wandering. With a randomness of 0 it goes back
        // and forth along one line.
        if (i > 0) angle = angle - 180 + Random::Range(-randomness, randomness);
        // FromAngle stays in the XY plane; this turn about the up axis gives the offset some
        // depth. A rotation keeps the length, so the offset stays at `magnitude`.
        const Quaternion turn = glm::angleAxis(Random::Range(-randomness, randomness) * Mathf::Deg2Rad, Vec3::Up);
        segments[static_cast<size_t>(i)].offset = turn * FromAngle(angle, magnitude);
        // With a strength of 1 and 10 segments, the nine random offsets shrink from 1 to 0.2 in
        // steps of 0.1, and the last segment covers the rest of the way to zero.
        if (fadeOut) magnitude -= decay;
    }
    segments.back().offset = Vec3::Zero;
    // A path tween does not use its end value, so zero is passed; the offsets are added to the
    // start value, and the zero offset at the back brings it home.
    Tween tween = Vector3Tween(transform, ValueKind::Path, get, set, Vec3::Zero, duration);
    TweenDetail::SetPath(tween.Id(), std::move(segments));
    return tween;
}

}  // namespace

Tween DOMove(Transform& transform, const Vector3& end, float duration) {
    return Vector3Tween(transform, ValueKind::Linear, &Transform::Position, &Transform::SetPosition, end, duration);
}

Tween DOLocalMove(Transform& transform, const Vector3& end, float duration) {
    return Vector3Tween(transform, ValueKind::Linear, &Transform::LocalPosition, &Transform::SetLocalPosition, end, duration);
}

Tween DOLocalMoveX(Transform& transform, float end, float duration) { return LocalAxis(transform, 0, end, duration); }
Tween DOLocalMoveY(Transform& transform, float end, float duration) { return LocalAxis(transform, 1, end, duration); }
Tween DOLocalMoveZ(Transform& transform, float end, float duration) { return LocalAxis(transform, 2, end, duration); }

Tween DOScale(Transform& transform, const Vector3& end, float duration) {
    return Vector3Tween(transform, ValueKind::Linear, &Transform::LocalScale, &Transform::SetLocalScale, end, duration);
}

Tween DOScale(Transform& transform, float end, float duration) { return DOScale(transform, Vector3(end), duration); }

Tween DORotate(Transform& transform, const Vector3& endEuler, float duration, RotateMode mode) {
    return Rotate(transform, false, endEuler, duration, mode);
}

Tween DOLocalRotate(Transform& transform, const Vector3& endEuler, float duration, RotateMode mode) {
    return Rotate(transform, true, endEuler, duration, mode);
}

Tween DOLocalRotateQuaternion(Transform& transform, const Quaternion& end, float duration) {
    Ref<Transform> ref(transform);
    // Interpolated as a quaternion and not as three angles, so the turn follows one arc between
    // the two rotations.
    const TweenId id = TweenDetail::CreateValue(
        ValueKind::Slerp, [ref] { return Pack(ref->LocalRotation()); },
        [ref](const Vector4& v) { ref->SetLocalRotation(TweenDetail::Unpack<Quaternion>(v)); }, Pack(end), duration);
    TweenDetail::BindDriven(id, transform);
    return Tween(id);
}

Tween DOJump(Transform& transform, const Vector3& end, float jumpPower, int numJumps, float duration) {
    return Jump(transform, false, end, jumpPower, numJumps, duration);
}

Tween DOLocalJump(Transform& transform, const Vector3& end, float jumpPower, int numJumps, float duration) {
    return Jump(transform, true, end, jumpPower, numJumps, duration);
}

Tween DOPunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato, float elasticity) {
    elasticity = Mathf::Clamp01(elasticity);
    std::vector<PathSegment> segments = Segments(duration, vibrato, true);
    const int count = static_cast<int>(segments.size());
    float strength = glm::length(punch);
    const float decay = strength / static_cast<float>(count);
    for (int i = 0; i < count - 1; ++i) {
        Vector3& offset = segments[static_cast<size_t>(i)].offset;
        // For a punch of length 2, 4 segments and an elasticity of 0.5, the offsets have length 2,
        // then 0.75 the opposite way (1.5 * 0.5), then 1, then zero.
        if (i == 0)
            offset = punch;
        else if (i % 2 != 0)
            offset = -ClampMagnitude(punch, strength * elasticity);
        else
            offset = ClampMagnitude(punch, strength);
        strength -= decay;
    }
    segments.back().offset = Vec3::Zero;
    Tween tween = Vector3Tween(transform, ValueKind::Path, &Transform::LocalScale, &Transform::SetLocalScale, Vec3::Zero, duration);
    TweenDetail::SetPath(tween.Id(), std::move(segments));
    return tween;
}

Tween DOShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, duration, strength, vibrato, randomness, fadeOut);
}

Tween DOShakeRotation(Transform& transform, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(transform, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, duration, strength, vibrato, randomness,
                 fadeOut);
}

Tween DOShakeScale(Transform& transform, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(transform, &Transform::LocalScale, &Transform::SetLocalScale, duration, strength, vibrato, randomness, fadeOut);
}

}  // namespace Engine::Tweens
