/*
 * Builds a timeline's lists of tracks and signals and works out how long it runs. The keyed Add
 * methods sort their keys by time, append a track to the vector of its kind and hand back a
 * reference to it; object tracks also have their target text parsed. Evaluation and the End
 * methods take the front and back keys as the earliest and latest, so they depend on that sorting.
 * Duration looks across all five lists unless a length was set.
 */
#include "engine/animation/TimelineAsset.h"

#include <algorithm>

namespace Engine {
namespace {

// Two keys at one time make a jump, and stability decides its direction: with keys at 0, 1, 1 the
// curve heads for the first key at 1 and reads the second from time 1 on. Key times must not be
// NaN, which has no place in the ordering.
template <class Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

// A function gets the time unchanged, NaN included. Without one, a track with no keys reads 0.
float TimelineFloatTrack::Evaluate(double time) const { return curve ? curve(time) : EvaluateCurve(keys, time); }

double TimelineAsset::Duration() const {
    // Zero counts as a set length; a negative one, such as the initial -1, means it is worked out
    // below.
    if (_duration >= 0) return _duration;
    // Starting from 0 keeps the result from going negative. A float track made from a function has
    // no keys and so adds nothing here.
    double end = 0;
    for (const auto& t : _tracks) end = std::max(end, t.End());
    for (const auto& t : _transformTracks) end = std::max(end, t.End());
    for (const auto& t : _rendererTracks) end = std::max(end, t.End());
    for (const auto& t : _activationTracks) end = std::max(end, t.End());
    for (const auto& s : _signals) end = std::max(end, s.time);
    return end;
}

TimelineFloatTrack& TimelineAsset::AddFloatTrack(std::string_view name, std::vector<TimelineKey> keys) {
    SortByTime(keys);
    // Appending may move the vector's storage, so references to earlier float tracks must not be
    // used after this.
    _tracks.push_back({std::string(name), std::move(keys), {}});
    return _tracks.back();
}

TimelineFloatTrack& TimelineAsset::AddFloatTrack(std::string_view name, std::function<float(double)> curve) {
    _tracks.push_back({std::string(name), {}, std::move(curve)});
    return _tracks.back();
}

void TimelineAsset::AddSignal(double time, std::string_view name) {
    // Finds the place after signals of equal time: with signals at 1, 2, 2, 3 a new one at 2 goes
    // in at index 3. The search needs a sorted list, which holds because signals are added only
    // here.
    const auto at = std::upper_bound(_signals.begin(), _signals.end(), time, [](double t, const TimelineSignal& s) { return t < s.time; });
    _signals.insert(at, {time, std::string(name)});
}

TimelineTransformTrack& TimelineAsset::AddTransformTrack(std::string_view target, TimelineTransformProperty property,
                                                         std::vector<TimelineVectorKey> keys, TimelineSpace space) {
    SortByTime(keys);
    _transformTracks.push_back({TimelineTarget::Parse(target), property, space, std::move(keys)});
    return _transformTracks.back();
}

TimelineRendererTrack& TimelineAsset::AddMaterialFloatTrack(std::string_view target, std::string_view property,
                                                            std::vector<TimelineKey> keys, int materialIndex) {
    SortByTime(keys);
    _rendererTracks.push_back({TimelineTarget::Parse(target),
                               TimelineRendererProperty::MaterialFloat,
                               std::string(property),
                               materialIndex,
                               std::move(keys),
                               {}});
    return _rendererTracks.back();
}

TimelineRendererTrack& TimelineAsset::AddMaterialColorTrack(std::string_view target, std::string_view property,
                                                            std::vector<TimelineColorKey> keys, int materialIndex) {
    SortByTime(keys);
    // The float keys stay empty here; the track's End takes the later of its two key lists.
    _rendererTracks.push_back({TimelineTarget::Parse(target),
                               TimelineRendererProperty::MaterialColor,
                               std::string(property),
                               materialIndex,
                               {},
                               std::move(keys)});
    return _rendererTracks.back();
}

TimelineRendererTrack& TimelineAsset::AddBlendShapeTrack(std::string_view target, int shapeIndex, std::vector<TimelineKey> keys) {
    SortByTime(keys);
    // A blend shape is picked by number, so the name stays empty and the index field holds the
    // shape rather than a material slot.
    _rendererTracks.push_back(
        {TimelineTarget::Parse(target), TimelineRendererProperty::BlendShapeWeight, {}, shapeIndex, std::move(keys), {}});
    return _rendererTracks.back();
}

TimelineActivationTrack& TimelineAsset::AddActivationTrack(std::string_view target, std::vector<TimelineActiveKey> keys) {
    SortByTime(keys);
    _activationTracks.push_back({TimelineTarget::Parse(target), std::move(keys)});
    return _activationTracks.back();
}

}  // namespace Engine
