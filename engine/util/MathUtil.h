#pragma once
// Scalar helpers (Mathf: clamps, lerps, rounding, angles, smoothing) with the edge cases
// spelt out at each, and keyframed curves.
#include <cstddef>
#include <limits>
#include <type_traits>
#include <vector>

namespace Engine {
namespace Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
// The smallest positive float: a denormal, not the machine epsilon.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

// Nearest whole number, halves to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
// Independent of the floating-point rounding mode.
double RoundToEven(double value);
// RoundToEven as an int; saturates at the int limits, NaN gives 0.
int RoundToInt(double value);
float Round(float value);  // halves to even
float Floor(float value);
float Ceil(float value);
int FloorToInt(float value);
int CeilToInt(float value);

// Works for any mix of arithmetic types (Clamp(0.5f, 0, 1) is a float clamp).
template <class V, class L, class H>
constexpr std::common_type_t<V, L, H> Clamp(V value, L min, H max) {
    using T = std::common_type_t<V, L, H>;
    const T v = static_cast<T>(value);
    if (v < static_cast<T>(min)) return static_cast<T>(min);
    if (v > static_cast<T>(max)) return static_cast<T>(max);
    return v;
}

float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
// Hermite ease between from and to on the clamped t.
float SmoothStep(float from, float to, float t);
// Equal within a relative 1e-6 (or 8 * Epsilon near zero).
bool Approximately(float a, float b);
// Steps current towards target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
// t wrapped into [0, length).
float Repeat(float t, float length);
// An index into a list of `count` entries (count > 0) taken from any whole number, negative
// ones included: value modulo count in [0, count).
inline std::size_t WrapIndex(long long value, std::size_t count) {
    const long long n = static_cast<long long>(count);
    return static_cast<std::size_t>(((value % n) + n) % n);
}
// t bounced back and forth in [0, length].
float PingPong(float t, float length);
// 1 for zero and positive values, -1 for negative ones.
float Sign(float value);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);

}  // namespace Mathf

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at this key
    float outTangent = 0;  // slope leaving this key
    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_, float inTangent_ = 0, float outTangent_ = 0)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
    bool operator==(const Keyframe&) const = default;
};

// A curve through keyframes: cubic Hermite between neighbouring keys, the end values outside
// them. An infinite tangent makes that segment a step holding the left key's value.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1); one key when t0 == t1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends (zero tangents); one key when t0 == t1.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // `value` from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);

    // 0 for an empty curve; NaN reads the first key's value.
    float Evaluate(float time) const;

    // Inserts in time order (after any key with the same time); returns its index.
    std::size_t AddKey(const Keyframe& key);
    std::size_t AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void RemoveKey(std::size_t index);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    std::size_t Length() const { return _keys.size(); }

private:
    std::vector<Keyframe> _keys;  // sorted by time
};

}  // namespace Engine
