/*
 * Gives each haptic preset a name and a vibration pattern, and holds the one haptics SDK the whole
 * process shares. The patterns are constants with static storage, so a span handed out stays valid
 * for the life of the program. The SDK lives in a function-local static that starts as the local
 * one, so Instance has an object to return before any Install.
 */
#include "sdk/haptics/HapticsSdk.h"

#include <array>

#include "sdk/haptics/LocalHapticsSdk.h"

namespace Sdk {
namespace {

// Short taps for impacts (a phone motor has no strength setting, so weight is length),
// rhythms for the notification presets.
constexpr std::array<int, 1> kSelection{8};
// A tap of 18 ms, a pause of 70 and a tap of 28: 116 ms in all.
constexpr std::array<int, 3> kSuccess{18, 70, 28};
constexpr std::array<int, 3> kWarning{30, 60, 30};
constexpr std::array<int, 5> kFailure{40, 50, 40, 50, 60};
constexpr std::array<int, 1> kLight{12};
constexpr std::array<int, 1> kMedium{24};
constexpr std::array<int, 1> kHeavy{45};
constexpr std::array<int, 1> kRigid{10};
constexpr std::array<int, 3> kSoft{14, 20, 10};

std::unique_ptr<IHapticsSdk>& Slot() {
    static std::unique_ptr<IHapticsSdk> sdk = std::make_unique<LocalHapticsSdk>();
    return sdk;
}

}  // namespace

const char* ToString(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return "Selection";
        case HapticPreset::Success:
            return "Success";
        case HapticPreset::Warning:
            return "Warning";
        case HapticPreset::Failure:
            return "Failure";
        case HapticPreset::LightImpact:
            return "LightImpact";
        case HapticPreset::MediumImpact:
            return "MediumImpact";
        case HapticPreset::HeavyImpact:
            return "HeavyImpact";
        case HapticPreset::RigidImpact:
            return "RigidImpact";
        case HapticPreset::SoftImpact:
            return "SoftImpact";
    }
    // Reached only by a value cast from outside the enum, since each enumerator returns above.
    return "Unknown";
}

std::span<const int> PresetPattern(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return kSelection;
        case HapticPreset::Success:
            return kSuccess;
        case HapticPreset::Warning:
            return kWarning;
        case HapticPreset::Failure:
            return kFailure;
        case HapticPreset::LightImpact:
            return kLight;
        case HapticPreset::MediumImpact:
            return kMedium;
        case HapticPreset::HeavyImpact:
            return kHeavy;
        case HapticPreset::RigidImpact:
            return kRigid;
        case HapticPreset::SoftImpact:
            return kSoft;
    }
    // Still a non-empty pattern, because LocalHapticsSdk plays this result when a clip is empty.
    return kSoft;
}

IHapticsSdk& Haptics::Instance() { return *Slot(); }

// The previous SDK is destroyed here, so a reference taken from Instance must not be kept across
// an Install.
void Haptics::Install(std::unique_ptr<IHapticsSdk> sdk) { Slot() = sdk ? std::move(sdk) : std::make_unique<LocalHapticsSdk>(); }

}  // namespace Sdk
