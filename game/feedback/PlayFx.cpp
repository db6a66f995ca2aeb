#include "game/feedback/PlayFx.h"

#include <array>

#include "game/core/Singleton.h"
#include "game/core/TextHelpers.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/OnceWarnings.h"

namespace KovrenGame {
namespace {

using KovrenCore::Singleton;
using Sdk::HapticPreset;

constexpr HapticPreset kRigid = HapticPreset::RigidImpact;
constexpr HapticPreset kHeavy = HapticPreset::HeavyImpact;
constexpr HapticPreset kMedium = HapticPreset::MediumImpact;

// The cue table, in the order of the cue operations.
enum CueIndex {
    kSampleFX,
    kStoreButtonClick,
    kStorePurchase,
    kStoreSelect,
    kOreDrop,
    kOreMerge,
    kOreHold,
    kOreSnap,
    kOrePurchased,
    kOreThrow,
    kUIClick,
    kBambooHit,
    kBasicHit,
    kHardHit,
    kKnightHit,
    kMediumHit,
    kObstacle,
    kObstacle2,
    kPaintDeath,
    kSoda,
    kSoftHit,
    kCollect,
    kCollect2,
    kOrbCrack,
    kMelt,
    kSwordDrop,
    kPop,
    kIce1,
    kConfetti,
    kCueCount
};

constexpr std::array<PlayFx::Cue, kCueCount> kCues{{
    {"SampleFX", kRigid, "SFX_ClipSample"},
    {"StoreButtonClick", kRigid, "SFX_ClipSample"},
    {"StorePurchase", kRigid, nullptr},
    {"StoreSelect", kRigid, nullptr},
    {"OreDrop", kRigid, "SFX_Drop"},
    {"OreMerge", kRigid, "SFX_Merge"},
    {"OreHold", kRigid, "SFX_Hold"},
    {"OreSnap", kRigid, "SFX_Snap"},
    {"OrePurchased", kRigid, "SFX_Purchase"},
    {"OreThrow", kRigid, "SFX_Throw"},
    {"UIClick", kRigid, "SFX_ButtonClick"},
    {"BambooHit", kRigid, "SFX_BambooHit"},
    {"BasicHit", kRigid, "SFX_BasicHit"},
    {"HardHit", kRigid, "SFX_HardHit"},
    {"KnightHit", kHeavy, "SFX_KnightHit"},
    {"MediumHit", kRigid, "SFX_MediumHit"},
    {"Obstacle", kHeavy, "SFX_Obstacle"},
    {"Obstacle2", kHeavy, "SFX_Obstacle2"},
    {"PaintDeath", kRigid, "SFX_PaintDeath"},
    {"Soda", kRigid, "SFX_Soda"},
    {"SoftHit", kRigid, "SFX_SoftHit"},
    {"Collect", kRigid, "SFX_Collect"},
    {"Collect2", kRigid, "SFX_Collect2"},
    {"OrbCrack", kRigid, "SFX_OrbCrack"},
    {"Melt", kMedium, "SFX_Melt"},
    {"SwordDrop", kMedium, "SFX_SwordDrop"},
    {"Pop", kRigid, "SFX_Pop"},
    {"Ice1", kMedium, "SFX_Ice1"},
    {"Confetti", kMedium, "SFX_Confetti"},
}};

// SfxTypes 8 to 30 in order of their numbers.
constexpr std::array<CueIndex, 23> kNumberedCues{kOreDrop,  kOreMerge,  kOreHold,    kOreSnap,   kOrePurchased, kOreThrow,
                                                 kUIClick,  kBambooHit, kBasicHit,   kHardHit,   kKnightHit,    kMediumHit,
                                                 kObstacle, kObstacle2, kPaintDeath, kSoda,      kSoftHit,      kCollect,
                                                 kCollect2, kOrbCrack,  kMelt,       kSwordDrop, kPop};

}  // namespace

const PlayFx::Cue* PlayFx::CueOf(SfxTypes type) {
    const int value = static_cast<int>(type);
    switch (value) {
        case 1:
            return &kCues[kStoreButtonClick];
        case 2:
            return &kCues[kStorePurchase];
        case 3:
            return &kCues[kStoreSelect];
        default:
            break;
    }
    if (value >= 8 && value <= 30) return &kCues[kNumberedCues[static_cast<size_t>(value - 8)]];
    return nullptr;
}

std::span<const PlayFx::Cue> PlayFx::AllCues() { return kCues; }

void PlayFx::PlayHaptic(Sdk::HapticPreset hapticType) {
    if (auto haptics = Singleton::Get<HapticManager>()) haptics->GiveHaptic(hapticType);
}

void PlayFx::PlaySfx(const std::string& sfxName, bool changePitch) {
    if (KovrenCore::IsNullOrWhiteSpace(sfxName)) return;
    auto audio = Singleton::Get<AudioManager>();
    if (!audio) return;
    if (changePitch)
        audio->PlaySfxAudioWithPitch(sfxName);
    else
        audio->PlaySfxAudio(sfxName);
}

void PlayFx::PlaySfx(Engine::AudioClip* sfxClip, bool changePitch) {
    if (!sfxClip) return;
    auto audio = Singleton::Get<AudioManager>();
    if (!audio) return;
    if (changePitch)
        audio->PlaySfxAudioWithPitch(sfxClip);
    else
        audio->PlaySfxAudio(sfxClip);
}

void PlayFx::PlaySfx(const std::string& sfxName, Sdk::HapticPreset hapticType, bool changePitch) {
    PlayHaptic(hapticType);
    PlaySfx(sfxName, changePitch);
}

void PlayFx::PlaySfx(Engine::AudioClip* sfxClip, Sdk::HapticPreset hapticType, bool changePitch) {
    PlayHaptic(hapticType);
    PlaySfx(sfxClip, changePitch);
}

void PlayFx::PlaySfx(SfxTypes targetType, bool changePitch) {
    const int value = static_cast<int>(targetType);
    if (const Cue* cue = CueOf(targetType)) {
        Play(*cue, changePitch);
        return;
    }
    // None and the sample values play nothing by design; any other number is a fault of the
    // data that carries it, and is told once rather than raised inside a hit or a death.
    if (value >= 0 && value <= 7) return;
    Singleton::Get<OnceWarnings>().Warn("sfx-type:" + std::to_string(value),
                                        "The sound cue number " + std::to_string(value) + " is not a known cue; nothing plays.");
}

void PlayFx::KillSfx() {
    if (auto audio = Singleton::Get<AudioManager>()) audio->StopSfx();
}

void PlayFx::Play(const Cue& cue, bool changePitch) {
    PlayHaptic(cue.haptic);
    if (cue.sound) PlaySfx(std::string(cue.sound), changePitch);
}

void PlayFx::SampleFX(bool changePitch) { Play(kCues[kSampleFX], changePitch); }
void PlayFx::StoreButtonClick(bool changePitch) { Play(kCues[kStoreButtonClick], changePitch); }
void PlayFx::StorePurchase(bool changePitch) { Play(kCues[kStorePurchase], changePitch); }
void PlayFx::StoreSelect(bool changePitch) { Play(kCues[kStoreSelect], changePitch); }
void PlayFx::OreDrop(bool changePitch) { Play(kCues[kOreDrop], changePitch); }
void PlayFx::OreMerge(bool changePitch) { Play(kCues[kOreMerge], changePitch); }
void PlayFx::OreHold(bool changePitch) { Play(kCues[kOreHold], changePitch); }
void PlayFx::OreSnap(bool changePitch) { Play(kCues[kOreSnap], changePitch); }
void PlayFx::OrePurchased(bool changePitch) { Play(kCues[kOrePurchased], changePitch); }
void PlayFx::OreThrow(bool changePitch) { Play(kCues[kOreThrow], changePitch); }
void PlayFx::UIClick(bool changePitch) { Play(kCues[kUIClick], changePitch); }
void PlayFx::BambooHit(bool changePitch) { Play(kCues[kBambooHit], changePitch); }
void PlayFx::BasicHit(bool changePitch) { Play(kCues[kBasicHit], changePitch); }
void PlayFx::HardHit(bool changePitch) { Play(kCues[kHardHit], changePitch); }
void PlayFx::KnightHit(bool changePitch) { Play(kCues[kKnightHit], changePitch); }
void PlayFx::MediumHit(bool changePitch) { Play(kCues[kMediumHit], changePitch); }
void PlayFx::Obstacle(bool changePitch) { Play(kCues[kObstacle], changePitch); }
void PlayFx::Obstacle2(bool changePitch) { Play(kCues[kObstacle2], changePitch); }
void PlayFx::PaintDeath(bool changePitch) { Play(kCues[kPaintDeath], changePitch); }
void PlayFx::Soda(bool changePitch) { Play(kCues[kSoda], changePitch); }
void PlayFx::SoftHit(bool changePitch) { Play(kCues[kSoftHit], changePitch); }
void PlayFx::Collect(bool changePitch) { Play(kCues[kCollect], changePitch); }
void PlayFx::Collect2(bool changePitch) { Play(kCues[kCollect2], changePitch); }
void PlayFx::OrbCrack(bool changePitch) { Play(kCues[kOrbCrack], changePitch); }
void PlayFx::Melt(bool changePitch) { Play(kCues[kMelt], changePitch); }
void PlayFx::SwordDrop(bool changePitch) { Play(kCues[kSwordDrop], changePitch); }
void PlayFx::Pop(bool changePitch) { Play(kCues[kPop], changePitch); }
void PlayFx::Ice1(bool changePitch) { Play(kCues[kIce1], changePitch); }
void PlayFx::Confetti(bool changePitch) { Play(kCues[kConfetti], changePitch); }

}  // namespace KovrenGame
