/*
 * Resets the core and ore records in memory and edits the list of equipped ore slots, where an
 * entry is found by the integer value of its part type. Nothing here writes to disk.
 */
#include "game/state/SaveData.h"

#include <algorithm>

namespace KovrenEssential {

void CoreSaveData::ResetValues() {
    IsPlayingRandomLevels = RatingPopupShown2 = RatingPopupShown = IsRandom = IsTutorialComplete = false;
    LastBossRetryCount = NoobTryCount = 0;
    HighScoreHeight = 0;
    LevelNumber = LevelIndex = 0;
    Score = PermanentScore = LastLevelPrice = 0;
    TotalSectorLevel = SectorLevel = BonusSectorLevel = BossSectorLevel = BossLevel = HardnessLevel = 0;
    AdRewardSaveList = {};
}

void OreSaveData::Reset() {
    LastMergedOfferLevel = BuyOreAdditionalPrice = OreBuyButtonClickedLevel = 0;
    TotalEarnedOreSlotsByLevelList = {};
    EquippedOreSlots = {};
}

void OreSaveData::AddEquippedOreSlot(KovrenGame::SwordPartsType partType, int level) {
    const int slot = static_cast<int>(partType);
    auto it = std::find_if(EquippedOreSlots.begin(), EquippedOreSlots.end(), [slot](const OreSlotSave& s) { return s.SlotIndex == slot; });
    // Erasing before appending keeps one entry per part: with slots 0, 1, 2 in the list, equipping
    // slot 1 again leaves the order 0, 2, 1.
    if (it != EquippedOreSlots.end()) EquippedOreSlots.erase(it);
    EquippedOreSlots.emplace_back(slot, level);
}

void OreSaveData::RemoveEquippedOreSlot(KovrenGame::SwordPartsType partType) {
    const int slot = static_cast<int>(partType);
    auto it = std::find_if(EquippedOreSlots.begin(), EquippedOreSlots.end(), [slot](const OreSlotSave& s) { return s.SlotIndex == slot; });
    // A level of 0 marks the slot empty, so the entry keeps its place in the list.
    if (it != EquippedOreSlots.end())
        it->OreLevel = 0;
    else
        EquippedOreSlots.emplace_back(slot, 0);
}

}  // namespace KovrenEssential
