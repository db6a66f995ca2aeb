#pragma once
// GameManager: the first manager built. It clears the event bus, applies the remote cost
// overrides, loads the six save records and owns them; every other part reads and changes
// the records through it and asks it to save.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/BaseEventBindings.h"
#include "game/core/FloatVariable.h"
#include "game/core/IGameInitializer.h"
#include "game/core/ManagerBase.h"
#include "game/state/LocalDiskSaveManager.h"
#include "game/state/NewCostList.h"
#include "game/state/SaveData.h"

namespace KovrenEssential {

class GameManager : public KovrenCore::ManagerBase, public KovrenCore::IGameInitializer {
public:
    static constexpr const char* EconomyRemoteKey = "v3_purchase_ore_button_economy";

    // Design time.
    KovrenCore::FloatVariable* gameScore = nullptr;
    KovrenCore::FloatVariable* permanentScore = nullptr;
    std::vector<float> levelPriceList;
    std::vector<NewCostList*> costLists;

    // Designer-bound events, wired by GameManagerEventBindings.
    Engine::Event<> OnGameInitialized;
    Engine::Event<> OnLevelWinStarted;
    Engine::Event<> OnLevelWinEnded;
    Engine::Event<> OnLevelFailStarted;
    Engine::Event<> OnLevelFailEnded;
    Engine::Event<> OnLevelComplete;

    // Set by the first sector door; not saved.
    bool IsFirstSectorSet = false;

    // The records, the same objects for the life of the scene (from Construct on).
    struct CoreSaveData& CoreSaveData() {
        return Record(_slotCoreSaveData);
    }
    struct UpgradeSaveData& UpgradeSaveData() {
        return Record(_slotUpgradeSaveData);
    }
    struct StoreSaveData& StoreSaveData() {
        return Record(_slotStoreSaveData);
    }
    struct ZoneSaveData& ZoneSaveData() {
        return Record(_slotZoneSaveData);
    }
    struct RemoteSaveData& RemoteSaveData() {
        return Record(_slotRemoteSaveData);
    }
    struct OreSaveData& OreSaveData() {
        return Record(_slotOreSaveData);
    }
    bool HasCoreSaveData() const { return _slotCoreSaveData.record != nullptr; }

    // The remote economy string, read anew on every access.
    std::string ButtonEconomyRemote() const;

    void Construct() override;
    void EndInitialization() override {}
    void OnDisable() override;
    void OnApplicationQuit() override;

    void SaveAllData();
    void SaveCore();
    void SaveUpgrade();
    void SaveStore();
    void SaveZone();
    void SaveRemote();
    void SaveOre();
    void ResetAllSave();
    void ResetUpgradeSave();

    void FireInitializeGame() override;
    void ExecuteWinCaseSaveActions();
    void ExecuteFailCaseSaveActions();
    void NextLevelButtonClicked();
    void RestartLevelClicked();
    void LevelLoadFadeOut();
    float GetLevelPrice();

private:
    // One save record as the manager keeps it. `file` is set only once the record was
    // loaded: a record that was never loaded is never written over its file.
    template <class T>
    struct SaveSlot {
        std::unique_ptr<T> record;
        std::unique_ptr<LocalDiskSaveManager> file;
    };

    // Calls visit(slot) for every record, in load and save order.
    template <class Visit>
    void ForEachSlot(Visit&& visit) {
#define KF_VISIT_SLOT(T) visit(_slot##T);
        KF_FOR_EACH_SAVE_RECORD(KF_VISIT_SLOT)
#undef KF_VISIT_SLOT
    }
    template <class T>
    static T& Record(const SaveSlot<T>& slot) {
        if (!slot.record) throw std::logic_error("The save records are not loaded yet (the game manager was not constructed).");
        return *slot.record;
    }
    template <class T>
    void LoadSlot(SaveSlot<T>& slot);
    template <class T>
    void SaveSlotNow(SaveSlot<T>& slot);
    template <class T>
    static void ResetFile();

    void ApplyRemoteCostOverrides();
    void LoadAll();
    void RestoreMoneyFromCore();
    void CopyMoneyIntoCore();
    void SaveLevelIndex();
    Engine::Routine WaitForFadeAndLoadLevel();
    Engine::Routine AfterLevelLoadFadeOut();

    // The save table: one slot per record of the shared list.
#define KF_SAVE_SLOT(T) SaveSlot<struct T> _slot##T;
    KF_FOR_EACH_SAVE_RECORD(KF_SAVE_SLOT)
#undef KF_SAVE_SLOT
};

// Wires the game manager's events at start-up.
class GameManagerEventBindings : public KovrenCore::BaseEventBindings {
public:
    void BindEvents() override;

private:
    void GameInitialized();
    void LevelWinStarted();
    void LevelWinEnded();
    void LevelFailStarted();
    void LevelFailEnded();

    Engine::Ref<GameManager> _gameManager;
};

struct BindingsHelper {
    // The game manager's core record; throws when the manager or the record is missing.
    static struct CoreSaveData& GetCoreSaveData();
};

}  // namespace KovrenEssential
