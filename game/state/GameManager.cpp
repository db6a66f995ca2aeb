#include "game/state/GameManager.h"

#include "engine/core/Log.h"
#include "game/analytics/PublisherExtension.h"
#include "game/combat/Player.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/TextHelpers.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/SettingsManager.h"
#include "game/state/LevelManager.h"
#include "game/state/SavePathHelper.h"
#include "game/state/ScoreManager.h"

namespace KovrenEssential {

using KovrenCore::Singleton;

std::string GameManager::ButtonEconomyRemote() const { return KovrenGame::PublisherExtension::GetRemoteString(EconomyRemoteKey, ""); }

void GameManager::Construct() {
    KovrenCore::ReactiveMessageHelper::ClearSubs();
    Singleton::Remove<KovrenGame::Player>();
    MakeSingleton<GameManager>();
    ApplyRemoteCostOverrides();
    LoadAll();
    SaveAllData();
}

void GameManager::ApplyRemoteCostOverrides() {
    for (const std::string& item : KovrenCore::Split(ButtonEconomyRemote(), '/')) {
        if (KovrenCore::IsNullOrWhiteSpace(item)) continue;
        const auto parts = KovrenCore::Split(item, '#');
        if (parts.size() < 2) {
            Engine::LogWarning("The economy item '" + item + "' has no '#'; it is skipped.");
            continue;
        }
        for (NewCostList* list : costLists) {
            if (!list || list->id != parts[0]) continue;
            // A malformed override must not stop the start-up: that list keeps its
            // design-time prices (the pass below initializes it from them).
            try {
                list->Init(parts[1]);
            } catch (const std::exception& e) {
                Engine::LogWarning("The economy override for '" + list->id + "' cannot be read (" + e.what() +
                                   "); it keeps its design-time prices.");
            }
            break;
        }
    }
    for (NewCostList* list : costLists)
        if (list) list->Init("");
}

template <class T>
void GameManager::LoadRecord(const char* path, std::unique_ptr<LocalDiskSaveManager>& manager, std::unique_ptr<T>& record) {
    manager = std::make_unique<LocalDiskSaveManager>(path);
    auto loaded = manager->Load<T>();
    record = loaded ? std::move(loaded) : std::make_unique<T>();
}

void GameManager::LoadAll() {
    LoadRecord(SavePathHelper::CorePath, _coreSaveManager, _coreSaveData);
    LoadRecord(SavePathHelper::UpgradePath, _upgradeSaveManager, _upgradeSaveData);
    LoadRecord(SavePathHelper::StorePath, _storeSaveManager, _storeSaveData);
    LoadRecord(SavePathHelper::ZonePath, _zoneSaveManager, _zoneSaveData);
    LoadRecord(SavePathHelper::RemotePath, _remoteSaveManager, _remoteSaveData);
    LoadRecord(SavePathHelper::OrePath, _oreSaveManager, _oreSaveData);
}

void GameManager::SaveAllData() {
    SaveCore();
    SaveUpgrade();
    SaveStore();
    SaveZone();
    SaveRemote();
    SaveOre();
}

// The core and ore files are written only once the tutorial is complete.
void GameManager::SaveCore() {
    if (_coreSaveData && _coreSaveData->IsTutorialComplete && _coreSaveManager) _coreSaveManager->Save(*_coreSaveData);
}

void GameManager::SaveOre() {
    if (_coreSaveData && _coreSaveData->IsTutorialComplete && _oreSaveManager && _oreSaveData) _oreSaveManager->Save(*_oreSaveData);
}

void GameManager::SaveUpgrade() {
    if (_upgradeSaveManager && _upgradeSaveData) _upgradeSaveManager->Save(*_upgradeSaveData);
}

void GameManager::SaveStore() {
    if (_storeSaveManager && _storeSaveData) _storeSaveManager->Save(*_storeSaveData);
}

void GameManager::SaveZone() {
    if (_zoneSaveManager && _zoneSaveData) _zoneSaveManager->Save(*_zoneSaveData);
}

void GameManager::SaveRemote() {
    if (_remoteSaveManager && _remoteSaveData) _remoteSaveManager->Save(*_remoteSaveData);
}

template <class T>
void GameManager::ResetRecord(const char* path, const char* typeName) {
    LocalDiskSaveManager(path).Save(T{});
    Engine::Log(typeName);
}

void GameManager::ResetAllSave() {
    ResetRecord<struct CoreSaveData>(SavePathHelper::CorePath, "CoreSaveData");
    ResetUpgradeSave();
    ResetRecord<struct StoreSaveData>(SavePathHelper::StorePath, "StoreSaveData");
    ResetRecord<struct ZoneSaveData>(SavePathHelper::ZonePath, "ZoneSaveData");
    ResetRecord<struct RemoteSaveData>(SavePathHelper::RemotePath, "RemoteSaveData");
}

void GameManager::ResetUpgradeSave() { ResetRecord<struct UpgradeSaveData>(SavePathHelper::UpgradePath, "UpgradeSaveData"); }

void GameManager::OnDisable() { OnGameInitialized.RemoveAll(); }

void GameManager::CopyScoresIntoCore() {
    if (gameScore) _coreSaveData->Score = gameScore->Value();
    if (permanentScore) _coreSaveData->PermanentScore = permanentScore->Value();
}

void GameManager::OnApplicationQuit() {
    if (!_coreSaveData) return;
    CopyScoresIntoCore();
    SaveAllData();
}

void GameManager::FireInitializeGame() { OnGameInitialized.Invoke(); }

void GameManager::SaveLevelIndex() {
    auto levelManager = Singleton::Get<LevelManager>();
    if (static_cast<int>(levelManager->LevelList().size()) == levelManager->CurrentLevelIndex() + 1 && !_coreSaveData->IsRandom) {
        _coreSaveData->IsRandom = true;
        levelManager->SetCurrentLevelIndex(-1);
        levelManager->SetIsRandom(true);
    }
    if (_coreSaveData->IsRandom) {
        levelManager->SetRandomLevelIndex();
        _coreSaveData->LevelIndex = levelManager->CurrentLevelIndex();
    } else {
        _coreSaveData->LevelIndex = levelManager->CurrentLevelIndex() + 1;
    }
}

void GameManager::ExecuteWinCaseSaveActions() {
    if (Singleton::Get<LevelManager>()) {
        SaveLevelIndex();
        CopyScoresIntoCore();
        _coreSaveData->LevelNumber += 1;
    }
    SaveCore();
}

void GameManager::ExecuteFailCaseSaveActions() {
    if (Singleton::Get<LevelManager>()) CopyScoresIntoCore();
    SaveCore();
}

void GameManager::NextLevelButtonClicked() {
    // With the UI shell: start its fader's fade here.
    StartCoroutine(WaitForFadeAndLoadLevel());
}

void GameManager::RestartLevelClicked() {
    // With the UI shell: start its fader's fade here.
    StartCoroutine(WaitForFadeAndLoadLevel());
}

Engine::Routine GameManager::WaitForFadeAndLoadLevel() {
    // With the UI shell alive this waits its fader's fadeInDuration instead.
    co_await Engine::WaitForSeconds(1.0f);
    if (auto levelManager = Singleton::Get<LevelManager>())
        levelManager->LoadLevel(levelManager->PlaySpecificLevel() ? levelManager->LevelToPlay() : _coreSaveData->LevelIndex);
}

void GameManager::LevelLoadFadeOut() { StartCoroutine(AfterLevelLoadFadeOut()); }

Engine::Routine GameManager::AfterLevelLoadFadeOut() {
    // With the UI shell: wait its fader's waitDuration, then fade out if it is faded in.
    co_return;
}

float GameManager::GetLevelPrice() {
    const int n = _coreSaveData->LevelNumber;
    if (n >= 0 && n < static_cast<int>(levelPriceList.size())) return levelPriceList[static_cast<size_t>(n)];
    if (levelPriceList.empty()) _coreSaveData->LastLevelPrice = 100;
    return _coreSaveData->LastLevelPrice * 1.25f;
}

// ---------------------------------------------------------------------------------------

void GameManagerEventBindings::BindEvents() {
    _gameManager = Singleton::Get<GameManager>();
    if (!_gameManager) return;
    _gameManager->OnGameInitialized.Add([this] { GameInitialized(); });
    _gameManager->OnLevelWinStarted.Add([this] { LevelWinStarted(); });
    _gameManager->OnLevelWinEnded.Add([this] { LevelWinEnded(); });
    _gameManager->OnLevelFailStarted.Add([this] { LevelFailStarted(); });
    _gameManager->OnLevelFailEnded.Add([this] { LevelFailEnded(); });
    _gameManager->OnLevelComplete.Add([] {});
}

void GameManagerEventBindings::GameInitialized() {
    // The listeners hang on _gameManager's own events, so it is the manager that fired.
    if (!_gameManager) return;
    // 1. The settings' stored switches into its buttons and the two managers, then the window closes.
    if (auto settings = Singleton::Get<KovrenGame::SettingsManager>()) {
        auto audio = Singleton::Get<KovrenGame::AudioManager>();
        auto haptics = Singleton::Get<KovrenGame::HapticManager>();
        if (audio && haptics) settings->SetButtonStatusOnInitialize(audio.Get(), haptics.Get());
        settings->CloseWindow();
    }
    const struct CoreSaveData& core = _gameManager->CoreSaveData();
    // 2. Money.
    if (auto scoreManager = Singleton::Get<ScoreManager>()) scoreManager->SetScore(core.Score);
    // 3-4. UI shell: the money text and the haptic button colour (UI shell issue).
    // 5. The level.
    if (auto levelManager = Singleton::Get<LevelManager>())
        levelManager->LoadLevel(levelManager->PlaySpecificLevel() ? levelManager->LevelToPlay() : core.LevelIndex);
}

void GameManagerEventBindings::LevelWinStarted() {
    // Publisher events: the level-win case comes first (publisher events issue).
    if (_gameManager) _gameManager->ExecuteWinCaseSaveActions();
}

void GameManagerEventBindings::LevelWinEnded() {
    // UI shell: ShowWinCase (UI shell issue).
}

void GameManagerEventBindings::LevelFailStarted() {
    if (_gameManager) _gameManager->ExecuteFailCaseSaveActions();
    // Publisher events: the level-fail case comes after the save (publisher events issue).
}

void GameManagerEventBindings::LevelFailEnded() {
    // UI shell: ShowFailCase (UI shell issue).
}

struct CoreSaveData& BindingsHelper::GetCoreSaveData() {
    auto gameManager = Singleton::Get<GameManager>();
    if (!gameManager) throw std::runtime_error("Game Manager is not found");
    if (!gameManager->HasCoreSaveData()) throw std::runtime_error("Core save data is not found.");
    return gameManager->CoreSaveData();
}

}  // namespace KovrenEssential
