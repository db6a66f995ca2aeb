#pragma once
// The local haptics SDK: a clip's pattern (or, for an empty one, the fallback preset's) goes
// to the device's vibration motor; in the browser that is navigator.vibrate, headless there
// is no motor and the vibration is only recorded. The record keeps the number of vibrations
// and the last few patterns, so a long run does not grow it.
#include <deque>
#include <string>
#include <vector>

#include "sdk/haptics/HapticsSdk.h"

namespace Sdk {

class LocalHapticsSdk : public IHapticsSdk {
public:
    static constexpr size_t kKeptPatterns = 16;

    struct Vibration {
        std::string clip;
        std::vector<int> patternMs;
    };

    void SetFallbackPreset(HapticPreset preset) override { _fallback = preset; }
    void PlayClip(std::string_view clipName, std::span<const int> patternMs) override;

    HapticPreset FallbackPreset() const { return _fallback; }
    long long VibrationCount() const { return _count; }
    // The latest vibrations, oldest first (at most kKeptPatterns).
    const std::deque<Vibration>& Recent() const { return _recent; }

private:
    HapticPreset _fallback = HapticPreset::SoftImpact;
    long long _count = 0;
    std::deque<Vibration> _recent;
};

// Drives the device's motor with a pattern; returns false where there is none (headless).
bool VibrateDevice(std::span<const int> patternMs);

}  // namespace Sdk
