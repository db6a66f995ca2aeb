#include "sdk/haptics/LocalHapticsSdk.h"

#include <algorithm>

namespace Sdk {

void LocalHapticsSdk::PlayClip(std::string_view clipName, std::span<const int> patternMs) {
    // A negative duration means nothing to a motor; an empty clip plays the fallback preset.
    std::vector<int> pattern;
    for (int ms : patternMs) pattern.push_back(std::max(ms, 0));
    if (pattern.empty()) {
        const auto fallback = PresetPattern(_fallback);
        pattern.assign(fallback.begin(), fallback.end());
    }
    VibrateDevice(pattern);
    ++_count;
    _recent.push_back({std::string(clipName), std::move(pattern)});
    while (_recent.size() > kKeptPatterns) _recent.pop_front();
}

}  // namespace Sdk
