#pragma once
// TimelineAsset: a timeline's data, described in content code. Float tracks are keyframed
// curves (linear between keys, held before the first and after the last) or functions of
// time; signals are named markers at set times. A PlayableDirector binds the track and
// signal names to setters and receivers on scene objects.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

struct TimelineKey {
    double time = 0;
    float value = 0;
};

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

    // The duration set, else the time of the last key or signal.
    double Duration() const;
    void SetDuration(double seconds) { _duration = seconds; }

    TimelineFloatTrack& AddFloatTrack(std::string_view name, std::vector<TimelineKey> keys);
    TimelineFloatTrack& AddFloatTrack(std::string_view name, std::function<float(double)> curve);
    // Markers keep time order (equal times: the order they were added).
    void AddSignal(double time, std::string_view name);

    const std::vector<TimelineFloatTrack>& FloatTracks() const { return _tracks; }
    const std::vector<TimelineSignal>& Signals() const { return _signals; }

private:
    std::vector<TimelineFloatTrack> _tracks;
    std::vector<TimelineSignal> _signals;
    double _duration = -1;
};

}  // namespace Engine
