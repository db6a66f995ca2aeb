/*
 * Swaps the level object in the scene and keeps the load history that goes into the core save
 * record. StartInitialization needs the game manager's records to be loaded, since the starting
 * index, random flag and history come from them. Loads end in LoadLevel(int), which runs the
 * before-listeners, retires the old level, instantiates a template and runs the after-listeners.
 * The static handlers at the end tie those two events to scores, audio, input and the level
 * look-up.
 */
#include "game/state/LevelManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/util/Random.h"
#include "game/core/Singleton.h"
#include "game/feedback/AudioManager.h"
#include "game/input/InputManager.h"
#include "game/state/GameManager.h"
#include "game/state/Level.h"
#include "game/state/ScoreManager.h"

namespace KovrenEssential {

using KovrenCore::Singleton;

void LevelManager::Construct() { MakeSingleton<LevelManager>(); }

void LevelManager::StartInitialization() {
    auto gameManager = Singleton::Get<GameManager>();
    if (!gameManager) return;
    // The address stays valid because the game manager keeps the same record objects for the life
    // of the scene. Without a game manager it stays null, and LoadLevel works from the fields here
    // alone.
    _coreSaveData = &gameManager->CoreSaveData();
    _isRandom = _coreSaveData->IsRandom;
    previousLevelList = _coreSaveData->PreviousLevelIndexList;
    _currentLevelIndex = _coreSaveData->LevelIndex;
}

void LevelManager::OnDisable() {
    OnBeforeLevelLoad.RemoveAll();
    OnAfterLevelLoad.RemoveAll();
}

void LevelManager::LoadLevel() { LoadLevel(playSpecificLevel ? levelToPlay : _currentLevelIndex); }

void LevelManager::LoadLevel(int levelIndex) {
    // The recent-level queue: up to previousLevelCount distinct indices, newest last.
    auto contains = [&](int index) {
        return std::find(previousLevelList.begin(), previousLevelList.end(), index) != previousLevelList.end();
    };
    const auto count = static_cast<int>(previousLevelList.size());
    // With previousLevelCount 3 and a history of 4, 5, 6, loading 7 drops 4 and leaves 5, 6, 7.
    // Loading 5 changes nothing, as it is already in the queue.
    if (count >= previousLevelCount && !contains(levelIndex) && !previousLevelList.empty()) previousLevelList.pop_front();
    if (static_cast<int>(previousLevelList.size()) <= previousLevelCount && !contains(levelIndex) && previousLevelCount != 0)
        previousLevelList.push_back(levelIndex);

    // Listeners before the load.
    OnBeforeLevelLoad.Invoke();
    // Read after the before-listeners, so a change they make to the saved index counts here. The
    // argument levelIndex is not affected.
    if (_coreSaveData) {
        _currentLevelIndex = _coreSaveData->LevelIndex;
        _coreSaveData->SetPreviousLevelList(previousLevelList);
    }

    // The old level goes. Destruction waits for the end of the frame; deactivating it now
    // keeps the look-up after the load from registering the old level instead of the new one.
    if (_currentLevel) {
        _currentLevel->GetGameObject().SetActive(false);
        Engine::Destroy(_currentLevel->GetGameObject());
    }

    // The template: from the random list when the levels are random, clamped to the list.
    const Engine::Prefab<LevelMono>* chosen = nullptr;
    // This branch goes by _currentLevelIndex and lowers the field itself when it is too high; the
    // other goes by the argument and leaves the field alone. In a list of 5, index 7 picks entry 4
    // and -1 picks entry 0.
    if (_isRandom && !randomLevelList.empty()) {
        const int last = static_cast<int>(randomLevelList.size()) - 1;
        if (_currentLevelIndex > last) _currentLevelIndex = last;
        chosen = &randomLevelList.at(static_cast<size_t>(std::max(0, _currentLevelIndex)));
    } else {
        if (levelList.empty()) throw std::out_of_range("The level list is empty.");
        const int index = std::min(levelIndex, static_cast<int>(levelList.size()) - 1);
        chosen = &levelList.at(static_cast<size_t>(std::max(0, index)));
    }

    // A copy at the origin.
    _currentLevel = Engine::Ref<LevelMono>(&Engine::Instantiate(*chosen, Engine::Vec3::Zero, Engine::IdentityRotation()));

    // Listeners after the load.
    OnAfterLevelLoad.Invoke();
}

void LevelManager::LoadNextLevel() {
    if (playSpecificLevel) return LoadLevel(levelToPlay);
    const int index = _currentLevelIndex + 1;
    // Checked before the assignment, so a failed call leaves the index as it was. With 5 levels,
    // index 3 moves on to 4, and a call at 4 throws.
    if (index >= static_cast<int>(levelList.size())) throw std::invalid_argument("There is no next level.");
    _currentLevelIndex = index;
    LoadLevel(index);
}

void LevelManager::LoadRandom() { LoadLevel(playSpecificLevel ? levelToPlay : RandomizeLevelIndex()); }

void LevelManager::SetRandomLevelIndex() { _currentLevelIndex = RandomizeLevelIndex(); }

int LevelManager::RandomizeLevelIndex() {
    if (!randomLevelList.empty()) {
        // Steps through the list in order and wraps: with 4 entries, 2 gives 3 and 3 gives 0.
        const int next = _currentLevelIndex + 1 < static_cast<int>(randomLevelList.size()) ? _currentLevelIndex + 1 : 0;
        _currentLevelIndex = next;
        return next;
    }
    if (levelList.size() > 1) return Engine::Random::Range(tutorialLevelCount, static_cast<int>(levelList.size()));
    return _currentLevelIndex;
}

// ---------------------------------------------------------------------------------------

void LevelManagerEventBindings::BindEvents() {
    auto levelManager = Singleton::Get<LevelManager>();
    if (!levelManager) return;
    levelManager->OnBeforeLevelLoad.Add(&BeforeLevelLoad);
    levelManager->OnAfterLevelLoad.Add(&AfterLevelLoad);
}

void LevelManagerEventBindings::BeforeLevelLoad() {
    auto gameManager = Singleton::Get<GameManager>();
    // Later: the UI shell shows the level number (LevelNumber + 1) and the money.
    if (auto scoreManager = Singleton::Get<ScoreManager>(); scoreManager && gameManager) {
        // The running scores are set from the core record, so whatever must survive a level change
        // has to be in the record before the load starts.
        scoreManager->SetScore(gameManager->CoreSaveData().Score);
        scoreManager->SetPermanentScore(gameManager->CoreSaveData().PermanentScore);
    }
    if (auto scoreManager = Singleton::Get<ScoreManager>()) scoreManager->ResetLevelScore();
    // Drops the old level's registration, so that the last look-up in AfterLevelLoad registers the
    // new level.
    Singleton::Remove<Level>();
}

void LevelManagerEventBindings::AfterLevelLoad() {
    if (auto audio = Singleton::Get<KovrenGame::AudioManager>()) audio->ResetPitch();
    // Later: the UI shell shows the in-game UI.
    if (auto gameManager = Singleton::Get<GameManager>()) gameManager->LevelLoadFadeOut();
    if (auto input = Singleton::Get<KovrenGame::InputManager>()) input->SetFirstTouchEnabled(false);
    (void)Singleton::Get<Level>();
}

}  // namespace KovrenEssential
