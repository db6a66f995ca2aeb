/*
 * Implements scalar math helpers and a keyframed curve. The integer conversions go through one
 * saturating cast, and the angle functions build on Repeat by way of DeltaAngle. AnimationCurve
 * keeps its keys sorted by time from construction through every insertion, because Evaluate and
 * AddKey find their place by binary search.
 */
#include "engine/util/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace Mathf {
namespace {

// Casting a double outside the int range, or NaN, is undefined behaviour, so those cases are
// settled before the cast.
int SaturateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

double RoundToEven(double value) {
    if (!std::isfinite(value)) return value;
    const double down = std::floor(value);
    const double fraction = value - down;  // exact: value and floor share their high bits
    if (fraction > 0.5) return down + 1.0;
    if (fraction < 0.5) return down;
    // An exact half goes to whichever neighbour is even: -2.5 has down = -3, which is odd, so the
    // result is -2.
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

int RoundToInt(double value) { return SaturateToInt(RoundToEven(value)); }
float Round(float value) { return static_cast<float>(RoundToEven(value)); }
float Floor(float value) { return std::floor(value); }
float Ceil(float value) { return std::ceil(value); }
int FloorToInt(float value) { return SaturateToInt(std::floor(static_cast<double>(value))); }
int CeilToInt(float value) { return SaturateToInt(std::ceil(static_cast<double>(value))); }

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// Also works with a above b: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75. The equality test
// avoids dividing by zero.
float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// The comparison is strict, so the Epsilon term is what lets two zeros count as equal.
bool Approximately(float a, float b) { return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// floor rounds down for negative t too, so Repeat(-90, 360) is -90 + 360 = 270. The clamp catches
// rounding that lands just outside the range.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

// Wraps over a double length, then folds the second half back: PingPong(5, 3) gives 3 - |5 - 3| =
// 1.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// From 10 to 350 the wrapped difference is 340, which becomes -20, the shorter way round.
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // The target is re-expressed next to current so the step takes the short way: from 350 towards
    // 10 by 5 heads for 370 and gives 355. The result is not wrapped.
    return MoveTowards(current, current + delta, maxDelta);
}

}  // namespace Mathf

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // A stable sort keeps keys with equal times in the order given, matching AddKey, which inserts
    // after its equals.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    // With both inner tangents equal to the slope, the cubic in Evaluate reduces to a straight
    // line.
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) { return Linear(t0, value, t1, value); }

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    // NaN compares false with every key and would search past the last one: it reads the first.
    if (!(time > _keys.front().time)) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // First key strictly after `time`; the segment is [next - 1, next].
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // The two early returns leave time strictly between the first and last key, so next is neither
    // begin nor end, and k0.time <= time < k1.time keeps dt above zero.
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the segment. Halfway along, the
    // values weigh 0.5 each and the tangents 0.125 and -0.125.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

std::size_t AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    const auto inserted = _keys.insert(at, key);  // may reallocate: take begin() afterwards
    return static_cast<std::size_t>(inserted - _keys.begin());
}

void AnimationCurve::RemoveKey(std::size_t index) {
    // An index past the end is ignored.
    if (index < _keys.size()) _keys.erase(_keys.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace Engine
