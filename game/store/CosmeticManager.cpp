/*
 * Holds the cosmetic records of three kinds and reconciles them with the player's save and the
 * remote configuration. StartInitialization fills the dictionaries, merges the save, applies the
 * remote values and unlocks the rewards already reached; until it succeeds `_saveData` is null and
 * the queries and changes do nothing. Afterwards the public calls for each kind go through shared
 * private methods that take a Kind, change the record and the save list together and write the
 * store. Wearing an item also raises its kind's event, and a newly built sword receives the
 * bonuses of the worn hand costume and accessory.
 */
#include "game/store/CosmeticManager.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "game/analytics/PublisherExtension.h"
#include "game/combat/SwordBase.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/combat.h"
#include "game/state/GameManager.h"
#include "game/state/ScoreManager.h"
#include "game/store/CosmeticEncoder.h"
#include "game/store/CosmeticRemoteKeys.h"

namespace KovrenGame {
namespace {

// Sort rank of items that are not level rewards. They all share it, so a stable sort leaves them
// in save order behind the rewards with lower orders.
constexpr int kUnrankedOrder = 999999999;

// The name an entry of a save list is about (the text before its first ",").
std::string_view EntryName(std::string_view entry) { return entry.substr(0, entry.find(CosmeticEncoder::ValueSeparator)); }

void RemoveEntriesOf(std::vector<std::string>& list, const std::string& name) {
    // Compares the whole name, not a prefix: removing "Red" leaves "Red2,1,0,1/" in place.
    std::erase_if(list, [&](const std::string& entry) { return EntryName(entry) == name; });
}

// The names of a save list's entries in save order, each once.
std::vector<std::string> SavedNames(const std::vector<std::string>& list) {
    // Decoded entry by entry because DecodeSaved returns a map sorted by name; decoding the joined
    // list at once would lose the save order.
    std::vector<std::string> names;
    for (const std::string& entry : list)
        for (const auto& [name, flags] : CosmeticEncoder::DecodeSaved(entry))
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    return names;
}

// Only warns and corrects nothing. It is called before the save and the remote values are applied,
// so it judges the design-time flags.
template <class Record>
void CheckDefault(const Record& record, const char* kindTitle) {
    if (!record.flags.purchased) Engine::LogWarning(std::string("Default ") + kindTitle + " must be purchased");
    if (!record.flags.unlocked) Engine::LogWarning(std::string("Default ") + kindTitle + " must be unlocked");
}

template <class Record>
void WearDefaultWhenMissing(const CosmeticDictionary<Record>& dict, std::string& wornName, const Record& defaultRecord,
                            const char* kindTitle) {
    // A saved name whose item is no longer in the kind's list counts as missing too. `wornName`
    // refers into the save data, so the assignment below changes the save itself.
    if (!wornName.empty() && dict.Contains(wornName)) return;
    wornName = defaultRecord.cosmeticName;
    if (!defaultRecord.flags.available)
        Engine::LogWarning(std::string("Default ") + kindTitle + " must be available: " + defaultRecord.cosmeticName);
}

}  // namespace

void CosmeticManager::Construct() {
    MakeSingleton<CosmeticManager>();
    _swordBuiltSubscription = KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::SwordBuiltREvent>().Subscribe(
        [self = Engine::Ref<CosmeticManager>(this)](const KovrenCore::SwordBuiltREvent& built) {
            // The Ref is tested because the event may arrive after this manager is gone.
            if (self && built.Sword()) self->AddBonusesTo(*built.Sword());
        });
}

void CosmeticManager::AddBonusesTo(SwordBase& sword) {
    // The worn items' bonuses are passed on one by one, without summing those of the same type;
    // the refresh comes once, after the last of them.
    for (const BonusContainer& bonus : WornSwordBonuses()) sword.IncreaseSwordPartValue(bonus.bonusType, bonus.actualPercentageValue);
    sword.RefreshSword();
}

// The order of the steps matters: the dictionaries must be filled before names are looked up in
// them, and the rewards are tested last because the remote text can change their order.
void CosmeticManager::StartInitialization() {
    auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>();
    if (!gameManager) {
        Engine::LogWarning("The cosmetic manager found no game manager; the store stays empty.");
        return;
    }
    if (!cosmeticResources || !cosmeticResources->costumeContainer || !cosmeticResources->handCostumeContainer ||
        !cosmeticResources->accessoryContainer) {
        Engine::LogWarning("The cosmetic manager has no cosmetic resources; the store stays empty.");
        return;
    }
    // Set only after both checks have passed, so a null pointer marks a store that is not
    // initialized. The data belongs to the game manager and is not copied, so changes made through
    // this pointer are changes to its save.
    _saveData = &gameManager->StoreSaveData();
    CostumeContainer& costumes = *cosmeticResources->costumeContainer;
    HandCostumeContainer& handCostumes = *cosmeticResources->handCostumeContainer;
    AccessoryContainer& accessories = *cosmeticResources->accessoryContainer;

    CheckDefault(costumes.defaultCostumeData, "Costume");
    CheckDefault(handCostumes.defaultHandCostumeData, "Hand Costume");
    CheckDefault(accessories.defaultAccessoryData, "Accessory");

    _costumeDataDict.Fill(costumes.costumeDataList);
    _handCostumeDataDict.Fill(handCostumes.handCostumeDataList);
    _accessoryDataDict.Fill(accessories.accessoryDataList);

    WearDefaultWhenMissing(_costumeDataDict, _saveData->CurrentCostume, costumes.defaultCostumeData, "Costume");
    WearDefaultWhenMissing(_handCostumeDataDict, _saveData->HandCurrentCostume, handCostumes.defaultHandCostumeData, "Hand Costume");
    WearDefaultWhenMissing(_accessoryDataDict, _saveData->CurrentAccessory, accessories.defaultAccessoryData, "Accessory");

    // Runs before the remote values are applied, so the `allowed` flag tested in the merge is the
    // design-time one.
    MergeSave(_costumeDataDict, Kind::Costume);
    MergeSave(_handCostumeDataDict, Kind::HandCostume);
    MergeSave(_accessoryDataDict, Kind::Accessory);

    // The local texts serve as fallbacks for the remote strings. Accessories take no level rewards
    // from the remote text and keep their design-time reward values.
    ApplyRemote(_costumeDataDict, CosmeticRemoteKeys::CostumeKey, costumes.SetAndGetLocalRemoteKey(), true);
    ApplyRemote(_handCostumeDataDict, CosmeticRemoteKeys::HandCostumeKey, handCostumes.SetAndGetLocalRemoteKey(), true);
    ApplyRemote(_accessoryDataDict, CosmeticRemoteKeys::AccessoryKey, accessories.SetAndGetLocalRemoteKey(), false);

    // Writes the worn names and merged entries in one go; the merge itself does not save.
    SaveStore();

    const int levelNumber = gameManager->CoreSaveData().LevelNumber;
    // Runs on each start, so a reward whose order was lowered remotely is unlocked for a player
    // who is already past that level.
    UnlockReachedRewards(_costumeDataDict, Kind::Costume, levelNumber);
    UnlockReachedRewards(_handCostumeDataDict, Kind::HandCostume, levelNumber);
    UnlockReachedRewards(_accessoryDataDict, Kind::Accessory, levelNumber);
}

void CosmeticManager::OnDestroy() {
    _swordBuiltSubscription.Dispose();
    OnChangeCurrentCostume.RemoveAll();
    OnChangeCurrentHandCostume.RemoveAll();
    OnChangeAccessoryCostume.RemoveAll();
}

template <class Record>
void CosmeticManager::MergeSave(CosmeticDictionary<Record>& dict, Kind kind) {
    std::vector<std::string>& list = SaveList(kind);
    // Decoded once into a separate map, so the changes made to `list` in the loop do not disturb
    // the lookups.
    const auto saved = CosmeticEncoder::DecodeSaved(CosmeticEncoder::Join(list));
    for (Record& record : dict.Records()) {
        const auto it = saved.find(record.cosmeticName);
        if (it == saved.end()) {
            // An item the save does not know yet enters it with its design-time flags.
            list.push_back(CosmeticEncoder::EncodeSaved(record.cosmeticName, record.flags));
            continue;
        }
        const CosmeticFlags& savedFlags = it->second;
        // A purchased item keeps its entry untouched, as does one the design does not allow. The
        // record is not updated either; StoreList copies the saved flags into it when it lists the
        // item.
        if (!record.flags.allowed || savedFlags.purchased) continue;
        // A flag set on either side stays set: a record with only `unlocked` set and the saved
        // entry "Red,0,1,0/" give "Red,0,1,1/". The value of `purchased` comes from the record,
        // since the saved one is false here.
        record.flags.showed = record.flags.showed || savedFlags.showed;
        record.flags.unlocked = record.flags.unlocked || savedFlags.unlocked;
        RemoveEntriesOf(list, record.cosmeticName);
        // Adding the entry again moves it to the end, so rewritten and new entries end up in the
        // dictionary's order behind the untouched ones.
        list.push_back(CosmeticEncoder::EncodeSaved(record.cosmeticName, record.flags));
    }
}

template <class Record>
void CosmeticManager::ApplyRemote(CosmeticDictionary<Record>& dict, const char* key, const std::string& fallback, bool withEndGame) {
    const auto remote = CosmeticEncoder::DecodeRemote(PublisherExtension::GetRemoteString(key, fallback));
    for (const auto& [name, flags] : remote.flags) {
        Record* record = dict.Find(name);
        // Remote names that this kind does not have are ignored, and records the remote text does
        // not mention keep their design-time values.
        if (!record) continue;
        // Replaces these flags outright, on or off. The three flags kept in the save (`purchased`,
        // `showed`, `unlocked`) are not touched, because the remote text does not carry them.
        record->flags.allowed = flags.allowed;
        record->flags.eventBased = flags.eventBased;
        record->flags.available = flags.available;
        record->flags.free = flags.free;
        record->flags.rewarded = flags.rewarded;
        record->flags.priced = flags.priced;
        // The lookup cannot fail, because DecodeRemote adds a cost for each name it adds flags
        // for.
        record->cost = remote.costs.at(name);
    }
    if (!withEndGame) return;
    // Costumes and hand costumes read the same reward text, so each pass skips the names that
    // belong only to the other kind.
    const auto endGame = CosmeticEncoder::DecodeEndGame(
        PublisherExtension::GetRemoteString(CosmeticRemoteKeys::EndGameRewardKey, cosmeticResources->SetAndGetLocalEndGameRemoteKey()));
    for (const auto& [name, reward] : endGame.rewards) {
        Record* record = dict.Find(name);
        if (!record) continue;
        record->endGameReward = reward;
        record->endGameRewardOrder = endGame.orders.at(name);
    }
}

template <class Record>
void CosmeticManager::UnlockReachedRewards(CosmeticDictionary<Record>& dict, Kind kind, int levelNumber) {
    for (Record& record : dict.Records())
        // Compared as "order <= level" so the last level number cannot overflow the comparison.
        if (record.endGameReward && record.endGameRewardOrder <= levelNumber) Unlock(kind, record, false);
}

// Needs `_saveData` to be set, as does WornName; the methods that call them run after it is set or
// test it first. The accessory case leaves the switch, so the final return serves it.
std::vector<std::string>& CosmeticManager::SaveList(Kind kind) {
    switch (kind) {
        case Kind::Costume:
            return _saveData->CostumeList;
        case Kind::HandCostume:
            return _saveData->HandCostumeList;
        case Kind::Accessory:
            break;
    }
    return _saveData->AccessoryList;
}

std::string& CosmeticManager::WornName(Kind kind) {
    switch (kind) {
        case Kind::Costume:
            return _saveData->CurrentCostume;
        case Kind::HandCostume:
            return _saveData->HandCurrentCostume;
        case Kind::Accessory:
            break;
    }
    return _saveData->CurrentAccessory;
}

// Gives the dictionary's own record, or null when the kind has no item of that name.
CosmeticData* CosmeticManager::FindRecord(Kind kind, const std::string& name) {
    switch (kind) {
        case Kind::Costume:
            return _costumeDataDict.Find(name);
        case Kind::HandCostume:
            return _handCostumeDataDict.Find(name);
        case Kind::Accessory:
            break;
    }
    return _accessoryDataDict.Find(name);
}

// Null before initialization, and also when the worn name is not in the dictionary. The pointer
// refers to the dictionary's record, not to a copy.
CostumeData* CosmeticManager::GetCurrentCostumeData() { return _saveData ? _costumeDataDict.Find(_saveData->CurrentCostume) : nullptr; }
HandCostumeData* CosmeticManager::GetCurrentHandCostumeData() {
    return _saveData ? _handCostumeDataDict.Find(_saveData->HandCurrentCostume) : nullptr;
}
AccessoryData* CosmeticManager::GetCurrentAccessoryData() {
    return _saveData ? _accessoryDataDict.Find(_saveData->CurrentAccessory) : nullptr;
}

// Builds the store's list from the save entries, not from the dictionary, so an item without an
// entry is not listed; the merge at start-up gives each record one.
template <class Record>
std::vector<Record*> CosmeticManager::StoreList(CosmeticDictionary<Record>& dict, Kind kind, const std::string& defaultName) {
    std::vector<Record*> out;
    if (!_saveData) return out;
    const std::vector<std::string>& list = SaveList(kind);
    const auto saved = CosmeticEncoder::DecodeSaved(CosmeticEncoder::Join(list));
    for (const std::string& name : SavedNames(list)) {
        Record* record = dict.Find(name);
        const auto it = saved.find(name);
        if (!record || it == saved.end()) continue;
        // An owned item stays listed after `available` is turned off, but one that is not allowed
        // is left out even when owned.
        if (!record->flags.allowed || !(record->flags.available || it->second.purchased)) continue;
        // Listing has a side effect: the saved flags replace those in the dictionary's record, so
        // the returned pointers show the state in the save.
        record->flags.purchased = it->second.purchased;
        record->flags.showed = it->second.showed;
        record->flags.unlocked = it->second.unlocked;
        out.push_back(record);
    }
    // With a default item, rewards of order 5 and 3, and plain items A and B saved in that order,
    // the result is the default, 3, 5, A, B.
    const auto rank = [&](const Record* record) {
        if (record->cosmeticName == defaultName) return 0;
        return record->endGameReward ? record->endGameRewardOrder : kUnrankedOrder;
    };
    std::stable_sort(out.begin(), out.end(), [&](const Record* a, const Record* b) { return rank(a) < rank(b); });
    return out;
}

std::vector<CostumeData*> CosmeticManager::GetCostumeDataList() {
    const std::string defaultName = cosmeticResources ? cosmeticResources->costumeContainer->defaultCostumeData.cosmeticName : "";
    return StoreList(_costumeDataDict, Kind::Costume, defaultName);
}
std::vector<HandCostumeData*> CosmeticManager::GetHandCostumeDataList() {
    const std::string defaultName = cosmeticResources ? cosmeticResources->handCostumeContainer->defaultHandCostumeData.cosmeticName : "";
    return StoreList(_handCostumeDataDict, Kind::HandCostume, defaultName);
}
std::vector<AccessoryData*> CosmeticManager::GetAccessoryDataList() {
    const std::string defaultName = cosmeticResources ? cosmeticResources->accessoryContainer->defaultAccessoryData.cosmeticName : "";
    return StoreList(_accessoryDataDict, Kind::Accessory, defaultName);
}

// An unknown name changes nothing and raises no event. Whether the player owns the item is left to
// the caller.
template <class Record>
void CosmeticManager::Wear(CosmeticDictionary<Record>& dict, Kind kind, const std::string& name, Engine::Event<const Record&>& callback) {
    Record* record = dict.Find(name);
    if (!record || !_saveData) return;
    // The name is stored before the event is raised, so a listener that asks for the current item
    // already gets the new one.
    WornName(kind) = name;
    callback.Invoke(*record);
    SaveStore();
}

void CosmeticManager::ChangeCurrentCostume(const std::string& name) { Wear(_costumeDataDict, Kind::Costume, name, OnChangeCurrentCostume); }
void CosmeticManager::ChangeCurrentHandCostume(const std::string& name) {
    Wear(_handCostumeDataDict, Kind::HandCostume, name, OnChangeCurrentHandCostume);
}
void CosmeticManager::ChangeCurrentAccessory(const std::string& name) {
    Wear(_accessoryDataDict, Kind::Accessory, name, OnChangeAccessoryCostume);
}

// Adds what the save knows to the caller's flags and never clears one. The flags that are not
// saved pass through unchanged, and an item without an entry gets its own flags back.
CosmeticFlags CosmeticManager::WithSavedFlags(Kind kind, const std::string& name, CosmeticFlags flags) {
    const auto saved = CosmeticEncoder::DecodeSaved(CosmeticEncoder::Join(SaveList(kind)));
    if (const auto it = saved.find(name); it != saved.end()) {
        flags.purchased = flags.purchased || it->second.purchased;
        flags.showed = flags.showed || it->second.showed;
        flags.unlocked = flags.unlocked || it->second.unlocked;
    }
    return flags;
}

void CosmeticManager::Purchase(Kind kind, CosmeticData& record) {
    if (!_saveData) return;
    record.flags.purchased = true;
    // The caller may hold a copy of the record, so the dictionary's own record is found by name
    // and marked as well.
    CosmeticData* own = FindRecord(kind, record.cosmeticName);
    if (own && own != &record) own->flags.purchased = true;
    SaveSpecific(kind, record.cosmeticName, WithSavedFlags(kind, record.cosmeticName, record.flags));
}

// Returns false without changing anything when the item is not for sale, is already owned, or
// cannot be paid for. The tests all come before the money is taken.
bool CosmeticManager::Buy(Kind kind, CosmeticData& record) {
    if (!_saveData || !record.flags.priced || record.cost < 0) return false;
    // The save is consulted as well as the record, so an outdated copy cannot lead to paying twice
    // for the same item.
    if (WithSavedFlags(kind, record.cosmeticName, record.flags).purchased) return false;
    auto scoreManager = KovrenCore::Singleton::Get<KovrenEssential::ScoreManager>();
    if (!scoreManager || !scoreManager->GameScore()) return false;
    // The money may have changed since the store drew its button: check it now.
    if (scoreManager->GameScore()->Value() < static_cast<float>(record.cost)) return false;
    // An exact match is enough: a cost of 100 is refused at a score of 99 and accepted at 100,
    // leaving 0.
    scoreManager->DecreaseScore(static_cast<float>(record.cost));
    Purchase(kind, record);
    // Purchase has written only the store, so the core data is saved separately after the payment.
    if (auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>()) gameManager->SaveCore();
    return true;
}

void CosmeticManager::Unlock(Kind kind, CosmeticData& record, bool saveLast) {
    if (!_saveData) return;
    record.flags.unlocked = true;
    CosmeticData* own = FindRecord(kind, record.cosmeticName);
    // As in Purchase, a copy held by the caller must not leave the dictionary's record behind.
    if (own && own != &record) own->flags.unlocked = true;
    if (saveLast)
        if (auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>()) {
            const int level = gameManager->CoreSaveData().LevelNumber;
            // Stores the level after the current one, so level 7 gives 8; at INT_MAX the level is
            // kept, because adding one would overflow.
            _saveData->LastUnlockedCosmeticLevel = level < INT_MAX ? level + 1 : level;
        }
    // The entry keeps what the save already had (a purchase, a showing) besides the unlock.
    CosmeticFlags flags = record.flags;
    const auto saved = CosmeticEncoder::DecodeSaved(CosmeticEncoder::Join(SaveList(kind)));
    if (const auto it = saved.find(record.cosmeticName); it != saved.end()) {
        // A purchase counts from either side, while `showed` is taken from the save alone once
        // there is an entry. If the save has "Red,1,0,0/", the new entry is "Red,1,0,1/" even when
        // the record is not marked as purchased.
        flags.purchased = it->second.purchased || flags.purchased;
        flags.showed = it->second.showed;
    }
    SaveSpecific(kind, record.cosmeticName, flags);
}

// Removes the old entries before adding the new one, which keeps one entry per name and moves it
// to the end of the list. It writes the store on each call.
void CosmeticManager::SaveSpecific(Kind kind, const std::string& name, const CosmeticFlags& flags) {
    if (!_saveData) return;
    std::vector<std::string>& list = SaveList(kind);
    RemoveEntriesOf(list, name);
    list.push_back(CosmeticEncoder::EncodeSaved(name, flags));
    SaveStore();
}

// These wrappers only fix the kind. They accept the base type, so the caller must match the record
// to the method: the name goes into that kind's save list whatever the record really is.
void CosmeticManager::PurchaseCostume(CosmeticData& record) { Purchase(Kind::Costume, record); }
void CosmeticManager::PurchaseHandCostume(CosmeticData& record) { Purchase(Kind::HandCostume, record); }
void CosmeticManager::PurchaseAccessory(CosmeticData& record) { Purchase(Kind::Accessory, record); }
bool CosmeticManager::BuyCostume(CosmeticData& record) { return Buy(Kind::Costume, record); }
bool CosmeticManager::BuyHandCostume(CosmeticData& record) { return Buy(Kind::HandCostume, record); }
bool CosmeticManager::BuyAccessory(CosmeticData& record) { return Buy(Kind::Accessory, record); }
void CosmeticManager::UnlockCostume(CosmeticData& record, bool saveLast) { Unlock(Kind::Costume, record, saveLast); }
void CosmeticManager::UnlockHandCostume(CosmeticData& record, bool saveLast) { Unlock(Kind::HandCostume, record, saveLast); }
void CosmeticManager::UnlockAccessory(CosmeticData& record, bool saveLast) { Unlock(Kind::Accessory, record, saveLast); }
// Writes the given flags as they are, without merging in the saved ones and without updating the
// dictionary's record.
void CosmeticManager::SaveSpecificForCostume(const std::string& name, const CosmeticFlags& flags) {
    SaveSpecific(Kind::Costume, name, flags);
}
void CosmeticManager::SaveSpecificForHandCostume(const std::string& name, const CosmeticFlags& flags) {
    SaveSpecific(Kind::HandCostume, name, flags);
}
void CosmeticManager::SaveSpecificForAccessory(const std::string& name, const CosmeticFlags& flags) {
    SaveSpecific(Kind::Accessory, name, flags);
}

// The worn costume adds nothing here; the hand costume's bonuses come first, then the accessory's.
// An item that is missing, or not known yet before initialization, is simply passed over.
std::vector<BonusContainer> CosmeticManager::WornSwordBonuses() {
    std::vector<BonusContainer> bonuses;
    if (const HandCostumeData* hand = GetCurrentHandCostumeData())
        bonuses.insert(bonuses.end(), hand->bonusContainerList.begin(), hand->bonusContainerList.end());
    if (const AccessoryData* accessory = GetCurrentAccessoryData())
        bonuses.insert(bonuses.end(), accessory->bonusContainerList.begin(), accessory->bonusContainerList.end());
    return bonuses;
}

void CosmeticManager::SaveStore() {
    // Without a game manager nothing is written, and the changes stay in memory.
    if (auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>()) gameManager->SaveStore();
}

// The manager is looked up once and kept, so Construct must have registered it before the events
// are bound.
void CosmeticManagerEventBindings::BindEvents() { _cosmeticManager = KovrenCore::Singleton::Get<CosmeticManager>(); }

}  // namespace KovrenGame
