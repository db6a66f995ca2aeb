#pragma once
// The save file format: one compact JSON object per record, UTF-8 with a byte-order mark,
// one member per saved field, named as the field, in field order. Floats are written in
// their shortest form that reads back as the same 32-bit value (NaN and the infinities,
// which JSON cannot hold, as the strings "NaN", "Infinity", "-Infinity"); absent strings as "".
//
// Each record lists its saved fields once, in VisitSavedFields; the writer and the reader
// both walk that list.
#include <optional>
#include <string>
#include <string_view>

#include "game/state/SaveData.h"

namespace KovrenEssential {

template <class Visitor>
void VisitSavedFields(CoreSaveData& r, Visitor& v) {
    v("LevelNumber", r.LevelNumber);
    v("LevelIndex", r.LevelIndex);
    v("IsRandom", r.IsRandom);
    v("Score", r.Score);
    v("PermanentScore", r.PermanentScore);
    v("LastLevelPrice", r.LastLevelPrice);
    v("TotalSectorLevel", r.TotalSectorLevel);
    v("SectorLevel", r.SectorLevel);
    v("BonusSectorLevel", r.BonusSectorLevel);
    v("BossSectorLevel", r.BossSectorLevel);
    v("BossLevel", r.BossLevel);
    v("HardnessLevel", r.HardnessLevel);
    v("IsTutorialComplete", r.IsTutorialComplete);
    v("LastBossRetryCount", r.LastBossRetryCount);
    v("NoobTryCount", r.NoobTryCount);
    v("IsPlayingRandomLevels", r.IsPlayingRandomLevels);
    v("AdRewardSaveList", r.AdRewardSaveList);
    v("RatingPopupShown2", r.RatingPopupShown2);
    v("RatingPopupShown", r.RatingPopupShown);
    v("HighScoreHeight", r.HighScoreHeight);
}

template <class Visitor>
void VisitSavedFields(UpgradeSaveData& r, Visitor& v) {
    v("StartUpgradeSaveDataList", r.StartUpgradeSaveDataList);
}

template <class Visitor>
void VisitSavedFields(StoreSaveData& r, Visitor& v) {
    v("CostumeList", r.CostumeList);
    v("CurrentCostume", r.CurrentCostume);
    v("HandCostumeList", r.HandCostumeList);
    v("HandCurrentCostume", r.HandCurrentCostume);
    v("AccessoryList", r.AccessoryList);
    v("CurrentAccessory", r.CurrentAccessory);
    v("LastUnlockedCosmeticLevel", r.LastUnlockedCosmeticLevel);
    v("CosmeticOfferCounter", r.CosmeticOfferCounter);
}

template <class Visitor>
void VisitSavedFields(ZoneSaveData&, Visitor&) {}  // its list is not a saved type

template <class Visitor>
void VisitSavedFields(RemoteSaveData&, Visitor&) {}

template <class Visitor>
void VisitSavedFields(OreSaveData& r, Visitor& v) {
    v("EquippedOreSlots", r.EquippedOreSlots);
    v("TotalEarnedOreSlotsByLevelList", r.TotalEarnedOreSlotsByLevelList);
    v("BuyOreAdditionalPrice", r.BuyOreAdditionalPrice);
    v("LastMergedOfferLevel", r.LastMergedOfferLevel);
    v("OreBuyButtonClickedLevel", r.OreBuyButtonClickedLevel);
}

// The record as file text, byte-order mark included.
template <class T>
std::string ToSaveText(const T& record);

// Reads a record from file text (with or without the mark). nullopt when the text is not
// a JSON object or a member has the wrong type; `error` then says why.
template <class T>
std::optional<T> FromSaveText(std::string_view text, std::string* error = nullptr);

}  // namespace KovrenEssential
