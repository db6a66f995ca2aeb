#pragma once
// OreController: the forge's economy and bookkeeping. It owns the list of ores present
// (loose or in a slot), the buy button's price on its cost curve, the level the rewarded
// button offers and its periodic re-roll, the merge of two ores into the next level, the
// merge offer that follows a new best merge, and the refill of the slots from the save.
//
// What persists is the forge's save record: the levels of all owned ores, the price and the
// purchase count, and the best merge that opened the offer. Every change is saved at once.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace KovrenCore {
class FloatVariable;
class MergeUIBuildREvent;
class MergeUIOpenedREvent;
class OnBuyOreButtonClickedREvent;
class OnBuyOreRewardedButtonClickedREvent;
class OnOreCollectedREvent;
class OnOreLoadedFromSaveREvent;
class OnOresMergedREvent;
}  // namespace KovrenCore

namespace KovrenEssential {
class NewCostList;
struct OreSaveData;
}  // namespace KovrenEssential

namespace KovrenGame {

class MergeUI;
class OreBase;
class OreSpawner;

class OreController : public Engine::Behaviour {
public:
    static constexpr const char* MaxButtonPriceKey = "v1_ore_button_price_max_value";
    static constexpr int kDefaultMaxButtonPrice = 1500;
    static constexpr const char* MaxOrbLevelKey = "v1_max_purchase_ore_level";
    static constexpr const char* SectorLevelToIncreaseOrbLevelKey = "v1_purchase_ore_level_up_count";
    static constexpr const char* RewardedOreChangeRateKey = "v2_rewarded_ore_change_rate";
    static constexpr int kDefaultRewardedOreChangeRate = 30;
    static constexpr const char* RewardedOreMaxLevelKey = "v2_rewarded_ore_purchased_max_level";
    static constexpr int kDefaultRewardedOreMaxLevel = 10;
    static constexpr const char* OreOfferStartLevelKey = "v2_ore_offer_start_level";
    static constexpr int kDefaultOreOfferStartLevel = 4;
    static constexpr const char* PurchaseOreRewardName = "RW_Purchase_Ore";
    static constexpr const char* LevelLabelPrefix = "等级.";
    static constexpr const char* MergeOfferDescriptionPrefix = "关卡";
    static constexpr const char* ShowroomLayerName = "Showroom";
    // The first re-roll of the rewarded level, in seconds after creation.
    static constexpr float kFirstRewardedRoll = 1;
    // The rewarded label's shake on a re-roll.
    static constexpr float kRewardedShakeDuration = 0.25f;
    static constexpr float kRewardedShakeStrength = 0.05f;
    static constexpr int kRewardedShakeVibrato = 10;
    static constexpr float kRewardedShakeRandomness = 90;
    static constexpr int kMagnetRounds = 100;
    static constexpr int kMagnetLevelSpan = 9;

    // Design time.
    KovrenEssential::NewCostList* costList = nullptr;
    std::vector<Engine::Prefab<OreBase>> oreTemplateList;  // one per ore level
    Engine::Ref<OreSpawner> oreSpawner;
    Engine::Prefab<Engine::ParticleSystem> oreMergeParticleTemplate;
    float oreMergeParticleScale = 0.5f;
    int startPrice = 10;
    int sectorLevelToIncreaseOrbLevel = 7;
    int maxOrbLevel = 4;
    std::vector<int> oreLevelsExample;  // the ores a new player starts with

    // Every ore present in the forge, loose or in a slot.
    const std::vector<Engine::Ref<OreBase>>& SpawnedOreList() const { return _spawnedOreList; }
    int CurrentButtonPrice() const { return _currentButtonPrice; }
    class MergeUI* MergeUI() const {
        return _mergeUI.Get();
    }
    // Price mode: the cost curve's price of the next purchase count instead of the running
    // price. Nothing in the game sets it.
    bool UseButtonClickLevel() const { return _useButtonClickLevel; }
    void SetUseButtonClickLevel(bool use) { _useButtonClickLevel = use; }
    int RewardedLevel() const { return _rewardedLevel; }
    int ButtonClickedCount() const { return _buttonClickedCount; }
    int LastPurchasedRewardedButtonLevel() const { return _lastPurchasedRewardedButtonLevel; }

    // Remote values, read at each use.
    int MaxButtonPrice() const;
    int MaxOrbLevel() const;
    int SectorLevelToIncreaseOrbLevel() const;
    int RewardedOreMaxLevel() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The level the buy button gives: one more for every SectorLevelToIncreaseOrbLevel
    // sector levels, at most MaxOrbLevel.
    int MinimumOreLevel() const;
    int GetRewardedOreLevel() const;
    // The template of that level; above the last level, the last template.
    Engine::Prefab<OreBase> GetOreTemplate(int level) const;
    int GetCurrentButtonPrice();
    void IncreaseCurrentButtonPrice();
    void RandomizeRewardedLevel();

    // Gives the rewarded ore (the reward of the rewarded video, or at once without ads).
    void ClaimRewardedOreButton();
    // Development operations: one ore of a level; bulk merges of pairs up to `maxLevel`.
    void SpawnOre(int level);
    void Magnet(int maxLevel);

    // The merge of two ores into one of the next level.
    void MergeOres(OreBase& mainOre, OreBase& otherOre);
    void CheckMergeOffer(int level);
    // Replaces every ore below the minimum level by one of that level.
    void CheckLevelUpOres();

private:
    void OnOresMerged(const KovrenCore::OnOresMergedREvent& record);
    void OnMergeUIBuild(const KovrenCore::MergeUIBuildREvent& record);
    void OnBuyOre(const KovrenCore::OnBuyOreButtonClickedREvent& record);
    void OnBuyOreRewarded(const KovrenCore::OnBuyOreRewardedButtonClickedREvent& record);
    void OnOreCollected(const KovrenCore::OnOreCollectedREvent& record);
    void OnMergeUIOpened(const KovrenCore::MergeUIOpenedREvent& record);
    void OnOreLoadedFromSave(const KovrenCore::OnOreLoadedFromSaveREvent& record);

    // An ore of that level from the spawner, added to the list (and, with `owned`, to the
    // save list and saved).
    OreBase* AddNewOre(int level, bool owned);
    // Marks the offer of `level` as taken when it is due; true when it is.
    bool TakeMergeOffer(int level);
    void OpenMergeOffer(int level);
    void RefreshPanelTexts();
    void RefreshBuyButton();
    void WatchMoney();
    void SaveOre() const;
    KovrenEssential::OreSaveData* OreSave() const;
    KovrenCore::FloatVariable* Money() const;
    bool IsInList(const OreBase& ore) const;
    // A remote value that must be at least 1 (a divisor, a period, a cap); anything else
    // falls back to the call site's default, with one warning per key.
    int PositiveRemoteInt(const char* key, int fallback) const;

    std::map<int, Engine::Prefab<OreBase>> _oreDict;
    int _lastDictLevel = 0;
    std::vector<Engine::Ref<OreBase>> _spawnedOreList;
    std::vector<Engine::Ref<OreBase>> _snappedOreList;
    Engine::Ref<class MergeUI> _mergeUI;
    std::string _rewardedLevelStr;
    int _currentButtonPrice = 0;
    int _rewardedLevel = 0;
    int _buttonClickedCount = 0;
    int _lastPurchasedRewardedButtonLevel = 0;
    bool _useButtonClickLevel = false;
    KovrenCore::FloatVariable* _watchedMoney = nullptr;
    mutable std::set<std::string> _warnedRemoteKeys;
};

}  // namespace KovrenGame
