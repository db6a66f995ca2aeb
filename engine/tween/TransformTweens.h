#pragma once
// Transform shortcuts. Each tween has the transform as its target (Tweens::Kill(transform)
// kills it) and dies, untouched, when the transform is destroyed. Start values are read when
// the tween starts; default ease OutQuad.
#include "engine/core/MathTypes.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Transform;

enum class RotateMode {
    Fast,           // each Euler angle takes the shorter way round (at most 180 degrees)
    FastBeyond360,  // the angles run straight to the given values (full turns included)
};

namespace Tweens {

Tween DOMove(Transform& transform, const Vector3& end, float duration);
Tween DOLocalMove(Transform& transform, const Vector3& end, float duration);
// One axis of the local position; the other two are left as they are at every step.
Tween DOLocalMoveX(Transform& transform, float end, float duration);
Tween DOLocalMoveY(Transform& transform, float end, float duration);
Tween DOLocalMoveZ(Transform& transform, float end, float duration);

Tween DOScale(Transform& transform, const Vector3& end, float duration);
Tween DOScale(Transform& transform, float end, float duration);

// Euler angles in degrees (applied Z, X, Y), world or local.
Tween DORotate(Transform& transform, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& transform, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotateQuaternion(Transform& transform, const Quaternion& end, float duration);

// `numJumps` arcs of `jumpPower` height on the way to `end` (world or local position). The
// tween's ease drives the whole path; the height of the base line follows a quadratic ease-out.
Tween DOJump(Transform& transform, const Vector3& end, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Transform& transform, const Vector3& end, float jumpPower, int numJumps, float duration);

// Springs the local scale towards start + punch and back, `vibrato` swings a second, each
// backswing `elasticity` (0..1) as far as the swing before; ends on the start scale.
Tween DOPunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);

// Shakes around the start value through random offsets of at most `strength` (shrinking to
// nothing with fadeOut), `vibrato` offsets a second, each turned up to `randomness` degrees
// away from the opposite of the last; ends on the start value. Uses Random's default stream.
// Punches and shakes make at most 4096 swings; a duration that is not a positive finite
// number gives a tween that ends on the start value at once.
Tween DOShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
// Local Euler angles, strength in degrees.
Tween DOShakeRotation(Transform& transform, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
Tween DOShakeScale(Transform& transform, float duration, float strength = 1, int vibrato = 10, float randomness = 90, bool fadeOut = true);

}  // namespace Tweens
}  // namespace Engine
