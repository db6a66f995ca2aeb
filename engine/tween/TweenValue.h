#pragma once
// How tweened values travel inside the tween engine: every value type is packed into a
// Vector4 (float, Vector2, Vector3, Color as r g b a, Quaternion as x y z w), so one record
// type and one setter signature serve them all.
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace Engine::TweenDetail {

// How a record turns its eased fraction into a value.
enum class ValueKind : std::uint8_t {
    None,      // no value: intervals and delayed calls
    Linear,    // start + change * eased, per component (float, vectors, colours, Euler angles)
    Slerp,     // quaternion slerp from start to end
    Jump,      // arcs from start to end (x, y, z of a position)
    Path,      // segments through offsets from the start (punch, shake)
    Sequence,  // a timeline of records and callbacks
};

using Getter = std::function<Vector4()>;
using Setter = std::function<void(const Vector4&)>;

template <class T>
inline constexpr bool kTweenable = std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                                   std::is_same_v<T, Color> || std::is_same_v<T, Quaternion>;

inline Vector4 Pack(float v) { return {v, 0, 0, 0}; }
inline Vector4 Pack(const Vector2& v) { return {v.x, v.y, 0, 0}; }
inline Vector4 Pack(const Vector3& v) { return {v.x, v.y, v.z, 0}; }
inline Vector4 Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }
inline Vector4 Pack(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

template <class T>
T Unpack(const Vector4& v) {
    if constexpr (std::is_same_v<T, float>)
        return v.x;
    else if constexpr (std::is_same_v<T, Vector2>)
        return {v.x, v.y};
    else if constexpr (std::is_same_v<T, Vector3>)
        return {v.x, v.y, v.z};
    else if constexpr (std::is_same_v<T, Color>)
        return {v.x, v.y, v.z, v.w};
    else
        return Quaternion(v.w, v.x, v.y, v.z);
}

// A value tween (Linear or Slerp here; the shortcuts use the other kinds) in the current
// runtime's manager. The getter is read when the tween starts.
TweenId CreateValue(ValueKind kind, Getter get, Setter set, const Vector4& end, float duration);
// Makes `driven` the tween's target and binds the tween's life to it.
void BindDriven(TweenId id, const Object& driven);

}  // namespace Engine::TweenDetail
