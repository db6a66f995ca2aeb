#pragma once
// The haptics library, as the game needs it: preset patterns, a fallback preset and clips
// played by name. One process-wide instance; by default the local SDK, which vibrates the
// phone in the browser (navigator.vibrate) and only records headless. Tests install a
// recording one.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Sdk {

// The library's preset patterns; the game uses the four impacts.
enum class HapticPreset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

const char* ToString(HapticPreset preset);
// The preset as a vibration pattern: milliseconds on, off, on... (never empty).
std::span<const int> PresetPattern(HapticPreset preset);

class IHapticsSdk {
public:
    virtual ~IHapticsSdk() = default;
    // What a clip falls back to where it cannot be played as it is (an empty pattern).
    virtual void SetFallbackPreset(HapticPreset preset) = 0;
    // Plays a clip: its pattern in milliseconds on, off, on...
    virtual void PlayClip(std::string_view clipName, std::span<const int> patternMs) = 0;
};

class Haptics {
public:
    static IHapticsSdk& Instance();
    // Replaces the process-wide SDK (start-up and tests); null restores a fresh local SDK.
    static void Install(std::unique_ptr<IHapticsSdk> sdk);
};

}  // namespace Sdk
