#include "engine/animation/TimelineAsset.h"

#include <algorithm>

namespace Engine {

float TimelineFloatTrack::Evaluate(double time) const {
    if (curve) return curve(time);
    if (keys.empty()) return 0.0f;
    // NaN compares false with every key and would search past the last one.
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto after = std::upper_bound(keys.begin(), keys.end(), time, [](double t, const TimelineKey& k) { return t < k.time; });
    const TimelineKey& b = *after;
    const TimelineKey& a = *(after - 1);
    const double span = b.time - a.time;
    const double f = span > 0 ? (time - a.time) / span : 1.0;
    return static_cast<float>(a.value + (b.value - a.value) * f);
}

double TimelineAsset::Duration() const {
    if (_duration >= 0) return _duration;
    double end = 0;
    for (const auto& t : _tracks) end = std::max(end, t.End());
    for (const auto& s : _signals) end = std::max(end, s.time);
    return end;
}

TimelineFloatTrack& TimelineAsset::AddFloatTrack(std::string_view name, std::vector<TimelineKey> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const TimelineKey& a, const TimelineKey& b) { return a.time < b.time; });
    _tracks.push_back({std::string(name), std::move(keys), {}});
    return _tracks.back();
}

TimelineFloatTrack& TimelineAsset::AddFloatTrack(std::string_view name, std::function<float(double)> curve) {
    _tracks.push_back({std::string(name), {}, std::move(curve)});
    return _tracks.back();
}

void TimelineAsset::AddSignal(double time, std::string_view name) {
    const auto at = std::upper_bound(_signals.begin(), _signals.end(), time, [](double t, const TimelineSignal& s) { return t < s.time; });
    _signals.insert(at, {time, std::string(name)});
}

}  // namespace Engine
