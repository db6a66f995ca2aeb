#include "game/feedback/HapticManager.h"

#include "game/core/Singleton.h"
#include "game/feedback/OnceWarnings.h"

namespace KovrenGame {

void HapticManager::Construct() { MakeSingleton<HapticManager>(); }

bool HapticManager::SetEnableHaptic() {
    if (!_canGive) return false;
    _canGive = false;
    Invoke("SetCanGiveTrue", kHapticInterval, [this] { SetCanGiveTrue(); });
    return true;
}

void HapticManager::GiveHaptic(Sdk::HapticPreset hapticType) {
    if (_isDisable) return;
    if (!SetEnableHaptic()) return;
    auto& sdk = Sdk::Haptics::Instance();
    sdk.SetFallbackPreset(hapticType);
    auto it = hapticClipDict.find(hapticType);
    if (it == hapticClipDict.end() || !it->second) it = hapticClipDict.find(Sdk::HapticPreset::SoftImpact);
    // A cue must never fail inside gameplay: without a clip there is simply no vibration.
    if (it == hapticClipDict.end() || !it->second) {
        KovrenCore::Singleton::Get<OnceWarnings>().Warn(
            std::string("haptic:") + Sdk::ToString(hapticType),
            std::string("The haptic manager has no clip for ") + Sdk::ToString(hapticType) + " and no soft-impact clip; no vibration.");
        return;
    }
    sdk.PlayClip(it->second->Name(), it->second->patternMs);
}

}  // namespace KovrenGame
