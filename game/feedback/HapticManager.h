#pragma once
// HapticManager: plays a haptic clip per preset through the haptics library, at most one
// every 0.1 s of game time; a request inside that window is dropped, not queued. The
// settings' haptic switch turns it off (IsDisable).
#include <map>

#include "engine/core/Ref.h"
#include "game/core/BaseEventBindings.h"
#include "game/core/ManagerBase.h"
#include "game/feedback/HapticClip.h"
#include "sdk/haptics/HapticsSdk.h"

namespace KovrenGame {

class HapticManager : public KovrenCore::ManagerBase {
public:
    static constexpr float kHapticInterval = 0.1f;

    // Design time: the clip of each preset; a preset without one plays the soft-impact clip.
    std::map<Sdk::HapticPreset, Engine::Ref<HapticClip>> hapticClipDict;

    bool IsDisable() const { return _isDisable; }
    void SetIsDisable(bool disable) { _isDisable = disable; }

    void Construct() override;

    void GiveHaptic(Sdk::HapticPreset hapticType);
    // Opens the 0.1 s window; false while one is open (the request is then dropped).
    bool SetEnableHaptic();
    void SetCanGiveTrue() { _canGive = true; }

private:
    bool _isDisable = false;
    bool _canGive = true;
};

// Binds nothing: the haptic manager announces no events.
class HapticManagerEventBindings : public KovrenCore::BaseEventBindings {
public:
    void BindEvents() override {}
};

}  // namespace KovrenGame
