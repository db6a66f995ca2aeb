#pragma once
// SfxTypes: a sound cue by number, as slice targets (their hit and death sounds) and
// collectables carry it in design data. PlayFx::PlaySfx(SfxTypes, changePitch) plays it;
// None and the four sample values play nothing.
namespace KovrenGame {

enum class SfxTypes : int {
    None = 0,
    SfxStoreButtonClick = 1,
    SfxStorePurchase = 2,
    SfxSelectCostume = 3,
    SfxClipSample = 4,
    SfxContinuousClipSample = 5,
    UIClipSample = 6,
    StrClipSample = 7,
    SfxDrop = 8,
    SfxMerge = 9,
    SfxHold = 10,
    SfxSnap = 11,
    SfxPurchase = 12,
    SfxThrow = 13,
    SfxButtonClick = 14,
    SfxBambooHit = 15,
    SfxBasicHit = 16,
    SfxHardHit = 17,
    SfxKnightHit = 18,
    SfxMediumHit = 19,
    SfxObstacle = 20,
    SfxObstacle2 = 21,
    SfxPaintDeath = 22,
    SfxSoda = 23,
    SfxSoftHit = 24,
    SfxCollect = 25,
    SfxCollect2 = 26,
    SfxOrbCrack = 27,
    SfxMelt = 28,
    SwordDrop = 29,
    SfxPop = 30,
};

}  // namespace KovrenGame
