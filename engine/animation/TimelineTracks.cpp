/*
 * Splits target text into a binding name and child path, joins them again, and answers for the end
 * of renderer tracks and the state of activation tracks at a given time.
 */
#include "engine/animation/TimelineTracks.h"

namespace Engine {

TimelineTarget TimelineTarget::Parse(std::string_view text) {
    TimelineTarget target;
    bool first = true;
    while (!text.empty()) {
        const size_t slash = text.find('/');
        const std::string_view part = text.substr(0, slash);
        // Only a part with text uses up the binding's turn, so "/Door//Handle" gives the binding
        // "Door" and the path "Handle".
        if (!part.empty()) {
            if (first)
                target.binding = std::string(part);
            else
                target.path.emplace_back(part);
            first = false;
        }
        if (slash == std::string_view::npos) break;
        text.remove_prefix(slash + 1);
    }
    return target;
}

std::string TimelineTarget::Text() const {
    std::string text = binding;
    for (const std::string& part : path) text += "/" + part;
    return text;
}

double TimelineRendererTrack::End() const {
    const double floats = floatKeys.empty() ? 0.0 : floatKeys.back().time;
    const double colors = colorKeys.empty() ? 0.0 : colorKeys.back().time;
    return floats > colors ? floats : colors;
}

bool TimelineActivationTrack::Evaluate(double time) const {
    if (keys.empty()) return true;
    bool active = keys.front().active;
    if (!(time >= keys.front().time)) return active;  // before the first key, or NaN
    for (const TimelineActiveKey& key : keys) {
        // Stopping at the first later key relies on sorted keys. Of several keys at the same time,
        // the last in the list wins.
        if (key.time > time) break;
        active = key.active;
    }
    return active;
}

}  // namespace Engine
