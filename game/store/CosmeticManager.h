#pragma once
// CosmeticManager: what the player owns, has unlocked and wears of the three kinds of
// cosmetics. At start-up it merges the design records, the store save record and the remote
// strings, unlocks the level rewards the player has reached, and from then on answers the
// store's queries, records purchases, unlocks and the worn item of each kind, and adds the
// bonuses of the worn hand costume and accessory to every sword that is built.
//
// Ownership is never lost: rewriting an item's saved entry keeps every flag the save
// already had set, and money is taken only after the live money was checked.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Subscription.h"
#include "game/core/BaseEventBindings.h"
#include "game/core/ManagerBase.h"
#include "game/store/CosmeticContainers.h"
#include "game/store/CosmeticDictionary.h"

namespace KovrenEssential {
struct StoreSaveData;
}

namespace KovrenGame {

class SwordBase;

class CosmeticManager : public KovrenCore::ManagerBase {
public:
    // Design time.
    CosmeticResources* cosmeticResources = nullptr;

    // Each passes the newly worn record.
    Engine::Event<const CostumeData&> OnChangeCurrentCostume;
    Engine::Event<const HandCostumeData&> OnChangeCurrentHandCostume;
    Engine::Event<const AccessoryData&> OnChangeAccessoryCostume;

    CosmeticResources* Resources() const { return cosmeticResources; }

    void Construct() override;
    void StartInitialization() override;
    void OnDestroy() override;

    // The worn record, or null when the worn name is not a record of the kind.
    CostumeData* GetCurrentCostumeData();
    HandCostumeData* GetCurrentHandCostumeData();
    AccessoryData* GetCurrentAccessoryData();
    CostumeData* GetSpecificCostumeData(const std::string& name) { return _costumeDataDict.Find(name); }
    HandCostumeData* GetSpecificHandCostumeData(const std::string& name) { return _handCostumeDataDict.Find(name); }
    AccessoryData* GetSpecificAccessoryData(const std::string& name) { return _accessoryDataDict.Find(name); }

    // The store's lists: allowed items that are available or owned, in save order with the
    // saved flags copied in, the default first, then level rewards by level, then the rest.
    std::vector<CostumeData*> GetCostumeDataList();
    std::vector<HandCostumeData*> GetHandCostumeDataList();
    std::vector<AccessoryData*> GetAccessoryDataList();

    // Names that are not records of the kind change nothing and fire nothing.
    void ChangeCurrentCostume(const std::string& name);
    void ChangeCurrentHandCostume(const std::string& name);
    void ChangeCurrentAccessory(const std::string& name);

    // Marks the item owned, whichever way it was obtained.
    void PurchaseCostume(CosmeticData& record);
    void PurchaseHandCostume(CosmeticData& record);
    void PurchaseAccessory(CosmeticData& record);

    // Buys a priced item for money: true when the live money covered its cost, which is then
    // taken and the purchase saved; false (nothing changes) for an owned or unpriced item,
    // too little money or no score manager.
    bool BuyCostume(CosmeticData& record);
    bool BuyHandCostume(CosmeticData& record);
    bool BuyAccessory(CosmeticData& record);

    // Lifts the level lock; with `saveLast` the next level is remembered as the last unlock.
    void UnlockCostume(CosmeticData& record, bool saveLast);
    void UnlockHandCostume(CosmeticData& record, bool saveLast);
    void UnlockAccessory(CosmeticData& record, bool saveLast);

    // Replaces the item's saved entry with one made from `flags` and saves the store record.
    void SaveSpecificForCostume(const std::string& name, const CosmeticFlags& flags);
    void SaveSpecificForHandCostume(const std::string& name, const CosmeticFlags& flags);
    void SaveSpecificForAccessory(const std::string& name, const CosmeticFlags& flags);

    // The bonuses every new sword gets: the worn hand costume's, then the worn accessory's.
    std::vector<BonusContainer> WornSwordBonuses();
    // Adds them to `sword` and refreshes it; every built sword gets this.
    void AddBonusesTo(SwordBase& sword);

private:
    enum class Kind { Costume, HandCostume, Accessory };

    std::vector<std::string>& SaveList(Kind kind);
    std::string& WornName(Kind kind);
    CosmeticData* FindRecord(Kind kind, const std::string& name);
    template <class Record>
    std::vector<Record*> StoreList(CosmeticDictionary<Record>& dict, Kind kind, const std::string& defaultName);
    template <class Record>
    void MergeSave(CosmeticDictionary<Record>& dict, Kind kind);
    template <class Record>
    void ApplyRemote(CosmeticDictionary<Record>& dict, const char* key, const std::string& fallback, bool withEndGame);
    template <class Record>
    void UnlockReachedRewards(CosmeticDictionary<Record>& dict, Kind kind, int levelNumber);
    template <class Record>
    void Wear(CosmeticDictionary<Record>& dict, Kind kind, const std::string& name, Engine::Event<const Record&>& callback);
    void Purchase(Kind kind, CosmeticData& record);
    bool Buy(Kind kind, CosmeticData& record);
    void Unlock(Kind kind, CosmeticData& record, bool saveLast);
    void SaveSpecific(Kind kind, const std::string& name, const CosmeticFlags& flags);
    // `flags` with every flag the item's saved entry already has set.
    CosmeticFlags WithSavedFlags(Kind kind, const std::string& name, CosmeticFlags flags);
    void SaveStore();

    Engine::Subscription _swordBuiltSubscription;
    KovrenEssential::StoreSaveData* _saveData = nullptr;
    CosmeticDictionary<CostumeData> _costumeDataDict;
    CosmeticDictionary<HandCostumeData> _handCostumeDataDict;
    CosmeticDictionary<AccessoryData> _accessoryDataDict;
};

// The manager's designer-bound events need no wiring; the asset keeps the manager it found.
class CosmeticManagerEventBindings : public KovrenCore::BaseEventBindings {
public:
    void BindEvents() override;

    const Engine::Ref<CosmeticManager>& BoundManager() const { return _cosmeticManager; }

private:
    Engine::Ref<CosmeticManager> _cosmeticManager;
};

}  // namespace KovrenGame
