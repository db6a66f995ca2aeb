#pragma once
// PlayFx: the sound and haptic cues the game plays. Each cue gives its haptic preset to the
// haptic manager, then plays its effect sound by name on the audio manager; with either
// manager absent that half does nothing. None of them fails inside gameplay: an unknown
// cue number or clip name is warned about once and plays nothing.
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/feedback/SfxTypes.h"
#include "sdk/haptics/HapticsSdk.h"

namespace KovrenGame {

class PlayFx {
public:
    // One cue of the table: its haptic preset and its effect sound (nullptr: vibration only).
    struct Cue {
        const char* name;
        Sdk::HapticPreset haptic;
        const char* sound;
    };
    // The cue a number plays; nullptr for None, the sample values and unknown numbers.
    static const Cue* CueOf(SfxTypes type);
    // Every named cue (the table's rows), for the content that generates their sounds.
    static std::span<const Cue> AllCues();

    static void PlaySfx(const std::string& sfxName, Sdk::HapticPreset hapticType, bool changePitch);
    static void PlaySfx(Engine::AudioClip* sfxClip, Sdk::HapticPreset hapticType, bool changePitch);
    static void PlaySfx(SfxTypes targetType, bool changePitch);
    static void KillSfx();

    static void SampleFX(bool changePitch);
    static void StoreButtonClick(bool changePitch);
    static void StorePurchase(bool changePitch);
    static void StoreSelect(bool changePitch);
    static void OreDrop(bool changePitch);
    static void OreMerge(bool changePitch);
    static void OreHold(bool changePitch);
    static void OreSnap(bool changePitch);
    static void OrePurchased(bool changePitch);
    static void OreThrow(bool changePitch);
    static void UIClick(bool changePitch);
    static void BambooHit(bool changePitch);
    static void BasicHit(bool changePitch);
    static void HardHit(bool changePitch);
    static void KnightHit(bool changePitch);
    static void MediumHit(bool changePitch);
    static void Obstacle(bool changePitch);
    static void Obstacle2(bool changePitch);
    static void PaintDeath(bool changePitch);
    static void Soda(bool changePitch);
    static void SoftHit(bool changePitch);
    static void Collect(bool changePitch);
    static void Collect2(bool changePitch);
    static void OrbCrack(bool changePitch);
    static void Melt(bool changePitch);
    static void SwordDrop(bool changePitch);
    static void Pop(bool changePitch);
    static void Ice1(bool changePitch);
    static void Confetti(bool changePitch);

    // Hooks the offers, upgrades and drag code call; they have no cue in this game.
    static void Drag() {}
    static void Drop() {}
    static void OfferClick() {}
    static void Purchase() {}
    static void OfferPurchase() {}
    static void TouchScreen() {}

private:
    static void Play(const Cue& cue, bool changePitch);
    static void PlayHaptic(Sdk::HapticPreset hapticType);
    static void PlaySfx(const std::string& sfxName, bool changePitch);
    static void PlaySfx(Engine::AudioClip* sfxClip, bool changePitch);
};

}  // namespace KovrenGame
