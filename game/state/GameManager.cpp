#include "game/state/GameManager.h"

#include <type_traits>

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

namespace {

// Runs steps one by one, each on its own, and keeps every failure, so one record that
// cannot be written or read never stops the others; the failures are reported together.
class FailureList {
public:
    template <class Step>
    void Attempt(Step&& step) {
        try {
            step();
        } catch (const std::exception& e) {
            _messages.emplace_back(e.what());
        }
    }
    bool Empty() const { return _messages.empty(); }
    // "<what> failed for 2 records: <first>; <second>"
    std::string Describe(const std::string& what) const {
        std::string text = what + " failed for " + std::to_string(_messages.size()) + (_messages.size() == 1 ? " record: " : " records: ");
        for (size_t i = 0; i < _messages.size(); ++i) text += (i ? "; " : "") + _messages[i];
        return text;
    }
    void ThrowIfAny(const std::string& what) const {
        if (!Empty()) throw SaveWriteError(Describe(what));
    }

private:
    std::vector<std::string> _messages;
};

}  // namespace

std::string GameManager::ButtonEconomyRemote() const { return KovrenGame::PublisherExtension::GetRemoteString(EconomyRemoteKey, ""); }

void GameManager::Construct() {
    KovrenCore::ReactiveMessageHelper::ClearSubs();
    Singleton::Remove<KovrenGame::Player>();
    MakeSingleton<GameManager>();
    ApplyRemoteCostOverrides();
    LoadAll();
    // Reported, never thrown on: the managers after this one must still start.
    try {
        SaveAllData();
    } catch (const SaveWriteError& e) {
        Engine::LogError(e.what());
    }
}

void GameManager::ApplyRemoteCostOverrides() {
    for (const std::string& item : KovrenCore::Split(ButtonEconomyRemote(), '/')) {
        if (KovrenCore::IsNullOrWhiteSpace(item)) continue;
        const auto parts = KovrenCore::Split(item, '#');
        if (parts.size() < 2) {
            Engine::LogWarning("The economy item " + Engine::QuoteInput(item) + " has no '#'; it is skipped.");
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

// A record that cannot be read starts from its defaults (a corrupt file is moved aside by
// the file manager). One whose loading fails outright starts from its defaults too, but keeps
// no file manager: what is on disk is never replaced by a record that was never loaded.
template <class T>
void GameManager::LoadSlot(SaveSlot<T>& slot) {
    slot.file.reset();
    slot.record = std::make_unique<T>();
    auto file = std::make_unique<LocalDiskSaveManager>(T::Rules.fileName);
    if (auto loaded = file->template Load<T>()) slot.record = std::move(loaded);
    slot.file = std::move(file);
}

void GameManager::LoadAll() {
    FailureList failures;
    ForEachSlot([&](auto& slot) { failures.Attempt([&] { LoadSlot(slot); }); });
    if (!failures.Empty())
        Engine::LogError(failures.Describe("Loading the saves") + " (they start from their defaults and are not written this session)");
    if (_slotCoreSaveData.file) RestoreMoneyFromCore();
}

// The money variables hold the loaded money from the moment the core record is loaded, so
// no later core save (the one in Construct, the one at quit) can copy money into the record
// that was never loaded, whether or not the score manager ever starts.
void GameManager::RestoreMoneyFromCore() {
    if (gameScore) gameScore->SetValue(CoreSaveData().Score);
    if (permanentScore) permanentScore->SetValue(CoreSaveData().PermanentScore);
}

// Every write of a record goes through here; the core record always takes the live money
// first, so every core save of every part carries it.
template <class T>
void GameManager::SaveSlotNow(SaveSlot<T>& slot) {
    if (!slot.record) return;
    if constexpr (std::is_same_v<T, struct CoreSaveData>) CopyMoneyIntoCore();
    if (!slot.file) return;
    // The core and ore files are written only once the tutorial is complete.
    if (T::Rules.waitsForTutorial && !(HasCoreSaveData() && CoreSaveData().IsTutorialComplete)) return;
    slot.file->Save(*slot.record);
}

void GameManager::SaveAllData() {
    FailureList failures;
    ForEachSlot([&](auto& slot) { failures.Attempt([&] { SaveSlotNow(slot); }); });
    failures.ThrowIfAny("Saving");
}

void GameManager::SaveCore() { SaveSlotNow(_slotCoreSaveData); }
void GameManager::SaveUpgrade() { SaveSlotNow(_slotUpgradeSaveData); }
void GameManager::SaveStore() { SaveSlotNow(_slotStoreSaveData); }
void GameManager::SaveZone() { SaveSlotNow(_slotZoneSaveData); }
void GameManager::SaveRemote() { SaveSlotNow(_slotRemoteSaveData); }
void GameManager::SaveOre() { SaveSlotNow(_slotOreSaveData); }

// Resetting writes a default record over the file; the record in memory stays as it is.
template <class T>
void GameManager::ResetFile() {
    LocalDiskSaveManager(T::Rules.fileName).Save(T{});
}

void GameManager::ResetAllSave() {
    FailureList failures;
#define KF_RESET_RECORD(T)               \
    if constexpr (T::Rules.resetWithAll) \
        failures.Attempt([] {            \
            ResetFile<struct T>();       \
            Engine::Log(#T);             \
        });
    KF_FOR_EACH_SAVE_RECORD(KF_RESET_RECORD)
#undef KF_RESET_RECORD
    failures.ThrowIfAny("Resetting");
}

void GameManager::ResetUpgradeSave() {
    ResetFile<struct UpgradeSaveData>();
    Engine::Log("UpgradeSaveData");
}

void GameManager::OnDisable() { OnGameInitialized.RemoveAll(); }

void GameManager::CopyMoneyIntoCore() {
    if (gameScore) CoreSaveData().Score = gameScore->Value();
    if (permanentScore) CoreSaveData().PermanentScore = permanentScore->Value();
}

// Records that were never loaded are skipped; the core record takes the live money.
void GameManager::OnApplicationQuit() { SaveAllData(); }

void GameManager::FireInitializeGame() { OnGameInitialized.Invoke(); }

void GameManager::SaveLevelIndex() {
    auto levelManager = Singleton::Get<LevelManager>();
    if (static_cast<int>(levelManager->LevelList().size()) == levelManager->CurrentLevelIndex() + 1 && !CoreSaveData().IsRandom) {
        CoreSaveData().IsRandom = true;
        levelManager->SetCurrentLevelIndex(-1);
        levelManager->SetIsRandom(true);
    }
    if (CoreSaveData().IsRandom) {
        levelManager->SetRandomLevelIndex();
        CoreSaveData().LevelIndex = levelManager->CurrentLevelIndex();
    } else {
        CoreSaveData().LevelIndex = levelManager->CurrentLevelIndex() + 1;
    }
}

void GameManager::ExecuteWinCaseSaveActions() {
    if (Singleton::Get<LevelManager>()) {
        SaveLevelIndex();
        CoreSaveData().LevelNumber += 1;
    }
    SaveCore();  // with the money
}

void GameManager::ExecuteFailCaseSaveActions() { SaveCore(); }

void GameManager::NextLevelButtonClicked() {
    // Later: the UI shell's fader starts its fade here.
    StartCoroutine(WaitForFadeAndLoadLevel());
}

void GameManager::RestartLevelClicked() {
    // Later: the UI shell's fader starts its fade here.
    StartCoroutine(WaitForFadeAndLoadLevel());
}

Engine::Routine GameManager::WaitForFadeAndLoadLevel() {
    // Later: this waits the UI shell fader's fadeInDuration instead.
    co_await Engine::WaitForSeconds(1.0f);
    if (auto levelManager = Singleton::Get<LevelManager>())
        levelManager->LoadLevel(levelManager->PlaySpecificLevel() ? levelManager->LevelToPlay() : CoreSaveData().LevelIndex);
}

void GameManager::LevelLoadFadeOut() { StartCoroutine(AfterLevelLoadFadeOut()); }

Engine::Routine GameManager::AfterLevelLoadFadeOut() {
    // Later: waits the UI shell fader's waitDuration, then fades out if it is faded in.
    co_return;
}

float GameManager::GetLevelPrice() {
    const int n = CoreSaveData().LevelNumber;
    if (n >= 0 && n < static_cast<int>(levelPriceList.size())) return levelPriceList[static_cast<size_t>(n)];
    if (levelPriceList.empty()) CoreSaveData().LastLevelPrice = 100;
    return CoreSaveData().LastLevelPrice * 1.25f;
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
    // The settings' stored switches go into its buttons and the two managers; the window closes.
    if (auto settings = Singleton::Get<KovrenGame::SettingsManager>()) {
        auto audio = Singleton::Get<KovrenGame::AudioManager>();
        auto haptics = Singleton::Get<KovrenGame::HapticManager>();
        if (audio && haptics) settings->SetButtonStatusOnInitialize(audio.Get(), haptics.Get());
        settings->CloseWindow();
    }
    if (!_gameManager->HasCoreSaveData()) return;
    const struct CoreSaveData& core = _gameManager->CoreSaveData();
    // The saved money becomes the live money.
    if (auto scoreManager = Singleton::Get<ScoreManager>()) scoreManager->SetScore(core.Score);
    // Later: the UI shell shows the money and colours the haptic button.
    // Then the level loads.
    if (auto levelManager = Singleton::Get<LevelManager>())
        levelManager->LoadLevel(levelManager->PlaySpecificLevel() ? levelManager->LevelToPlay() : core.LevelIndex);
}

void GameManagerEventBindings::LevelWinStarted() {
    // Later: the publisher's level-win event goes out here, before the save.
    if (_gameManager) _gameManager->ExecuteWinCaseSaveActions();
}

void GameManagerEventBindings::LevelWinEnded() {
    // Later: the UI shell shows the win screen.
}

void GameManagerEventBindings::LevelFailStarted() {
    if (_gameManager) _gameManager->ExecuteFailCaseSaveActions();
    // Later: the publisher's level-fail event goes out here, after the save.
}

void GameManagerEventBindings::LevelFailEnded() {
    // Later: the UI shell shows the fail screen.
}

struct CoreSaveData& BindingsHelper::GetCoreSaveData() {
    auto gameManager = Singleton::Get<GameManager>();
    if (!gameManager) throw std::runtime_error("Game Manager is not found");
    if (!gameManager->HasCoreSaveData()) throw std::runtime_error("Core save data is not found.");
    return gameManager->CoreSaveData();
}

}  // namespace KovrenEssential
