/*
 * Stores each clip exactly as it was passed, without the clamping and the fallback substitution
 * that LocalHapticsSdk applies, so an empty pattern stays empty.
 */
#pragma once
// A haptics SDK for tests: every call recorded, nothing vibrates.
#include <string>
#include <vector>

#include "sdk/haptics/HapticsSdk.h"

namespace Sdk {

class RecordingHapticsSdk : public IHapticsSdk {
public:
    struct Play {
        std::string clip;
        std::vector<int> patternMs;
        // The preset in force when the clip was played; later changes do not alter it.
        HapticPreset fallback;
    };

    void SetFallbackPreset(HapticPreset preset) override {
        fallback = preset;
        fallbackCalls.push_back(preset);
    }
    void PlayClip(std::string_view clipName, std::span<const int> patternMs) override {
        plays.push_back({std::string(clipName), std::vector<int>(patternMs.begin(), patternMs.end()), fallback});
    }

    HapticPreset fallback = HapticPreset::SoftImpact;
    std::vector<HapticPreset> fallbackCalls;
    std::vector<Play> plays;
};

}  // namespace Sdk
