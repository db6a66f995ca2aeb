#pragma once
// The six save records. Each is stored as one JSON file in the persistent data folder
// (see LocalDiskSaveManager for the format). Defaults are the records' constructors.
#include <deque>
#include <string>
#include <vector>

#include "game/core/types/SwordPartsType.h"
#include "game/state/SavePathHelper.h"

namespace KovrenEssential {

struct BaseSaveData {};

// How the game manager keeps a record: its file, whether the file waits until the
// tutorial is complete, and whether ResetAllSave rewrites it.
struct SaveRecordRules {
    const char* fileName;
    bool waitsForTutorial;
    bool resetWithAll;
};

struct CoreSaveData : BaseSaveData {
    static constexpr SaveRecordRules Rules{SavePathHelper::CorePath, true, true};
    int LevelNumber = 0;
    int LevelIndex = 0;
    bool IsRandom = false;
    std::deque<int> PreviousLevelIndexList;  // not saved: empty after every load
    float Score = 0;
    float PermanentScore = 0;
    float LastLevelPrice = 0;
    int TotalSectorLevel = 0;
    int SectorLevel = 0;
    int BonusSectorLevel = 0;
    int BossSectorLevel = 0;
    int BossLevel = 0;
    int HardnessLevel = 0;
    bool IsTutorialComplete = false;
    int LastBossRetryCount = 0;
    int NoobTryCount = 0;
    bool IsPlayingRandomLevels = false;
    std::vector<std::string> AdRewardSaveList;
    bool RatingPopupShown2 = false;
    bool RatingPopupShown = false;
    float HighScoreHeight = 0;

    void ResetValues();
    void SetIsRandom(bool isRandom) { IsRandom = isRandom; }
    void SetPreviousLevelList(const std::deque<int>& list) { PreviousLevelIndexList = list; }
};

struct UpgradeSaveData : BaseSaveData {
    static constexpr SaveRecordRules Rules{SavePathHelper::UpgradePath, false, true};
    // "<level>#<flag>$<flag>$<flag>" per sector level at which start upgrades were offered.
    std::vector<std::string> StartUpgradeSaveDataList;
};

struct StoreSaveData : BaseSaveData {
    static constexpr SaveRecordRules Rules{SavePathHelper::StorePath, false, true};
    std::vector<std::string> CostumeList;
    std::string CurrentCostume;
    std::vector<std::string> HandCostumeList;
    std::string HandCurrentCostume;
    std::vector<std::string> AccessoryList;
    std::string CurrentAccessory;
    int LastUnlockedCosmeticLevel = 0;
    int CosmeticOfferCounter = 1;
};

struct ZoneSaveData : BaseSaveData {
    static constexpr SaveRecordRules Rules{SavePathHelper::ZonePath, false, true};
    // Nothing reads or fills it; it is not saved.
    std::vector<ZoneSaveData> ZoneSaveDataList;
};

struct RemoteSaveData : BaseSaveData {
    static constexpr SaveRecordRules Rules{SavePathHelper::RemotePath, false, true};
};

struct OreSlotSave {
    int SlotIndex = 0;  // the sword part type of the slot
    int OreLevel = 0;   // 0 for an empty slot
    OreSlotSave() = default;
    OreSlotSave(int slotIndex, int oreLevel) : SlotIndex(slotIndex), OreLevel(oreLevel) {}
    bool operator==(const OreSlotSave&) const = default;
};

struct OreSaveData : BaseSaveData {
    static constexpr SaveRecordRules Rules{SavePathHelper::OrePath, true, false};
    std::vector<OreSlotSave> EquippedOreSlots;
    std::vector<int> TotalEarnedOreSlotsByLevelList;
    int BuyOreAdditionalPrice = 0;
    int LastMergedOfferLevel = 0;
    int OreBuyButtonClickedLevel = 0;

    void Reset();
    // Moves the part's entry (if any) to the end with the new level.
    void AddEquippedOreSlot(KovrenGame::SwordPartsType partType, int level);
    // Empties the part's entry in place, or appends an empty one.
    void RemoveEquippedOreSlot(KovrenGame::SwordPartsType partType);
};

// Calls X(Record) for each of the six records, in load and save order. The file format,
// the file manager and the game manager's table all walk this list: a new record is a
// struct with its Rules and its saved fields, and one line here.
#define KF_FOR_EACH_SAVE_RECORD(X) \
    X(CoreSaveData)                \
    X(UpgradeSaveData)             \
    X(StoreSaveData)               \
    X(ZoneSaveData)                \
    X(RemoteSaveData)              \
    X(OreSaveData)

}  // namespace KovrenEssential
