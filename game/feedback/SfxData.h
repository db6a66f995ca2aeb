#pragma once
// SfxData: a design-time sound cue for the scene to bind (a button, an animation event):
// one clip, or one drawn at random from a list, with its haptic preset and pitch rule.
// SfxPlayer is the scene component that plays one.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "sdk/haptics/HapticsSdk.h"

namespace KovrenGame {

struct SfxClipData {
    Engine::Ref<Engine::AudioClip> sfxClip;
    Sdk::HapticPreset hapticType = Sdk::HapticPreset::RigidImpact;
    bool changePitch = false;
};

class SfxData : public Engine::Object {
public:
    bool useRandomSfxClip = false;
    std::vector<SfxClipData> sfxClipList;
    Engine::Ref<Engine::AudioClip> sfxClip;
    Sdk::HapticPreset hapticType = Sdk::HapticPreset::RigidImpact;
    bool changePitch = false;

    bool UseRandomSfxClip() const { return useRandomSfxClip; }
    const std::vector<SfxClipData>& SfxClipList() const { return sfxClipList; }
    Engine::AudioClip* SfxClip() const { return sfxClip.Get(); }
    Sdk::HapticPreset HapticType() const { return hapticType; }
    bool ChangePitch() const { return changePitch; }

    // An empty random list plays nothing (warned once).
    void PlaySfx() const;
};

class SfxPlayer : public Engine::Behaviour {
public:
    Engine::Ref<SfxData> sfxData;

    void PlaySfx() const {
        if (sfxData) sfxData->PlaySfx();
    }
};

}  // namespace KovrenGame
