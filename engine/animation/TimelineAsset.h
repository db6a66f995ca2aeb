#pragma once
// TimelineAsset: a timeline's data, described in content code. Float tracks are keyframed
// curves or functions of time whose values go to setters bound by name; object tracks
// (TimelineTracks.h) animate the transforms, renderer values and active state of objects
// the director binds by name; signals are named markers at set times.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/TimelineTracks.h"
#include "engine/core/Object.h"

namespace Engine {

struct TimelineFloatTrack {
    std::string name;
    std::vector<TimelineKey> keys;       // sorted by time
    std::function<float(double)> curve;  // used instead of keys when set
    float Evaluate(double time) const;   // NaN reads the first key
    double End() const { return keys.empty() ? 0.0 : keys.back().time; }
};

struct TimelineSignal {
    double time = 0;
    std::string name;
};

class TimelineAsset : public Object {
public:
    using Object::Object;

    // The duration set, else the time of the last key or signal of any track.
    double Duration() const;
    void SetDuration(double seconds) { _duration = seconds; }

    TimelineFloatTrack& AddFloatTrack(std::string_view name, std::vector<TimelineKey> keys);
    TimelineFloatTrack& AddFloatTrack(std::string_view name, std::function<float(double)> curve);
    // Markers keep time order (equal times: the order they were added).
    void AddSignal(double time, std::string_view name);

    // Object tracks; `target` is "Binding" or "Binding/child/path" (see TimelineTracks.h).
    // Keys are sorted by time (equal times keep their order). The reference returned is
    // valid until the next track of the same kind is added.
    TimelineTransformTrack& AddTransformTrack(std::string_view target, TimelineTransformProperty property,
                                              std::vector<TimelineVectorKey> keys, TimelineSpace space = TimelineSpace::Local);
    TimelineRendererTrack& AddMaterialFloatTrack(std::string_view target, std::string_view property, std::vector<TimelineKey> keys,
                                                 int materialIndex = 0);
    TimelineRendererTrack& AddMaterialColorTrack(std::string_view target, std::string_view property, std::vector<TimelineColorKey> keys,
                                                 int materialIndex = 0);
    TimelineRendererTrack& AddBlendShapeTrack(std::string_view target, int shapeIndex, std::vector<TimelineKey> keys);
    TimelineActivationTrack& AddActivationTrack(std::string_view target, std::vector<TimelineActiveKey> keys);

    const std::vector<TimelineFloatTrack>& FloatTracks() const { return _tracks; }
    const std::vector<TimelineSignal>& Signals() const { return _signals; }
    const std::vector<TimelineTransformTrack>& TransformTracks() const { return _transformTracks; }
    const std::vector<TimelineRendererTrack>& RendererTracks() const { return _rendererTracks; }
    const std::vector<TimelineActivationTrack>& ActivationTracks() const { return _activationTracks; }

private:
    std::vector<TimelineFloatTrack> _tracks;
    std::vector<TimelineSignal> _signals;
    std::vector<TimelineTransformTrack> _transformTracks;
    std::vector<TimelineRendererTrack> _rendererTracks;
    std::vector<TimelineActivationTrack> _activationTracks;
    double _duration = -1;
};

}  // namespace Engine
