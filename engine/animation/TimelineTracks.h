#pragma once
// The tracks of a TimelineAsset that animate scene objects: transforms, renderer values
// (material colours and floats, blend-shape weights) and the active state.
//
// A track names its target as "Binding" or "Binding/child/grandchild": the first part is a
// name in the director's binding table (PlayableDirector::SetBinding), the rest is a path of
// child names below that object.
//
// Keyframed values hold the first key's value before it and the last key's after it;
// between two keys the value moves from the first to the second along the first key's ease
// (Ease::Linear unless set). Rotations are keyed as Euler angles in degrees and blended angle
// by angle, so a key of 360 after one of 0 turns a full circle.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/tween/Ease.h"

namespace Engine {

template <class T>
struct TimelineCurveKey {
    double time = 0;
    T value{};
    Ease ease = Ease::Linear;  // of the stretch from this key to the next
};
using TimelineKey = TimelineCurveKey<float>;
using TimelineVectorKey = TimelineCurveKey<Vector3>;
using TimelineColorKey = TimelineCurveKey<Color>;

namespace TimelineDetail {
inline float Blend(float a, float b, float f) { return a + (b - a) * f; }
inline Vector3 Blend(const Vector3& a, const Vector3& b, float f) { return a + (b - a) * f; }
inline Color Blend(const Color& a, const Color& b, float f) {
    return {Blend(a.r, b.r, f), Blend(a.g, b.g, f), Blend(a.b, b.b, f), Blend(a.a, b.a, f)};
}
}  // namespace TimelineDetail

// The curve's value at `time` (keys sorted by time; the default value when there are none).
// NaN reads the first key.
template <class T>
T EvaluateCurve(const std::vector<TimelineCurveKey<T>>& keys, double time) {
    if (keys.empty()) return T{};
    // NaN compares false with every key and would search past the last one.
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto after = std::upper_bound(keys.begin(), keys.end(), time, [](double t, const TimelineCurveKey<T>& k) { return t < k.time; });
    const TimelineCurveKey<T>& from = *(after - 1);
    const TimelineCurveKey<T>& to = *after;
    const double span = to.time - from.time;
    const auto f = static_cast<float>(span > 0 ? (time - from.time) / span : 1.0);
    return TimelineDetail::Blend(from.value, to.value, EvaluateEase(from.ease, f));
}

// Where a track's values go.
struct TimelineTarget {
    std::string binding;            // the name in the director's binding table
    std::vector<std::string> path;  // child names below the bound object, outermost first

    // "Binding/child/grandchild"; empty parts are skipped.
    static TimelineTarget Parse(std::string_view text);
    std::string Text() const;
};

enum class TimelineTransformProperty { Position, Rotation, Scale };
enum class TimelineSpace { Local, World };

struct TimelineTransformTrack {
    TimelineTarget target;
    TimelineTransformProperty property = TimelineTransformProperty::Position;
    // World scale is set through the parents' scale (a parent scaled to 0 on an axis
    // leaves that axis as it is).
    TimelineSpace space = TimelineSpace::Local;
    std::vector<TimelineVectorKey> keys;
    double End() const { return keys.empty() ? 0.0 : keys.back().time; }
};

enum class TimelineRendererProperty { MaterialFloat, MaterialColor, BlendShapeWeight };

// A value of the target's renderer. Material values go to the renderer's own copy of the
// material in slot `index` (other renderers sharing the material are not touched); a
// blend-shape weight goes to shape `index` of the target's skinned renderer.
struct TimelineRendererTrack {
    TimelineTarget target;
    TimelineRendererProperty property = TimelineRendererProperty::MaterialFloat;
    std::string name;  // the material property ("_Filler", "_BaseColor"...)
    int index = 0;
    std::vector<TimelineKey> floatKeys;  // floats and blend-shape weights
    std::vector<TimelineColorKey> colorKeys;
    double End() const;
};

struct TimelineActiveKey {
    double time = 0;
    bool active = true;
};

// The target's active state: each key's state holds from its time to the next key (the
// first key's state before it).
struct TimelineActivationTrack {
    TimelineTarget target;
    std::vector<TimelineActiveKey> keys;
    bool Evaluate(double time) const;
    double End() const { return keys.empty() ? 0.0 : keys.back().time; }
};

}  // namespace Engine
