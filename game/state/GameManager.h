#pragma once
// GameManager: the first manager built. It clears the event bus, applies the remote cost
// overrides, loads the six save records and owns them; every other part reads and changes
// the records through it and asks it to save.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/BaseEventBindings.h"
#include "game/core/FloatVariable.h"
#include "game/core/ManagerBase.h"
#include "game/state/LocalDiskSaveManager.h"
#include "game/state/NewCostList.h"
#include "game/state/SaveData.h"

namespace KovrenEssential {

class GameManager : public KovrenCore::ManagerBase {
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

    // The records, the same objects for the life of the scene.
    struct CoreSaveData& CoreSaveData() {
        return *_coreSaveData;
    }
    struct UpgradeSaveData& UpgradeSaveData() {
        return *_upgradeSaveData;
    }
    struct StoreSaveData& StoreSaveData() {
        return *_storeSaveData;
    }
    struct ZoneSaveData& ZoneSaveData() {
        return *_zoneSaveData;
    }
    struct RemoteSaveData& RemoteSaveData() {
        return *_remoteSaveData;
    }
    struct OreSaveData& OreSaveData() {
        return *_oreSaveData;
    }
    bool HasCoreSaveData() const { return _coreSaveData != nullptr; }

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

    void FireInitializeGame();
    void ExecuteWinCaseSaveActions();
    void ExecuteFailCaseSaveActions();
    void NextLevelButtonClicked();
    void RestartLevelClicked();
    void LevelLoadFadeOut();
    float GetLevelPrice();

private:
    void ApplyRemoteCostOverrides();
    void LoadAll();
    template <class T>
    void LoadRecord(const char* path, std::unique_ptr<LocalDiskSaveManager>& manager, std::unique_ptr<T>& record);
    template <class T>
    void ResetRecord(const char* path, const char* typeName);
    void CopyScoresIntoCore();
    void SaveLevelIndex();
    Engine::Routine WaitForFadeAndLoadLevel();
    Engine::Routine AfterLevelLoadFadeOut();

    std::unique_ptr<struct CoreSaveData> _coreSaveData;
    std::unique_ptr<struct UpgradeSaveData> _upgradeSaveData;
    std::unique_ptr<struct StoreSaveData> _storeSaveData;
    std::unique_ptr<struct ZoneSaveData> _zoneSaveData;
    std::unique_ptr<struct RemoteSaveData> _remoteSaveData;
    std::unique_ptr<struct OreSaveData> _oreSaveData;
    std::unique_ptr<LocalDiskSaveManager> _coreSaveManager;
    std::unique_ptr<LocalDiskSaveManager> _upgradeSaveManager;
    std::unique_ptr<LocalDiskSaveManager> _storeSaveManager;
    std::unique_ptr<LocalDiskSaveManager> _zoneSaveManager;
    std::unique_ptr<LocalDiskSaveManager> _remoteSaveManager;
    std::unique_ptr<LocalDiskSaveManager> _oreSaveManager;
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
