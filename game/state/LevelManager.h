/*
 * Holds the level templates and the load state: the current level, its index, the random flag and
 * the recent history. StartInitialization fills that state from the core record, and later loads
 * update it. The two events fire around the swap, so their listeners must be bound before the
 * first load.
 */
#pragma once
// LevelManager: makes the level object from the design-time templates and announces
// each load through its designer-bound events.
#include <deque>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/core/BaseEventBindings.h"
#include "game/core/ManagerBase.h"
#include "game/state/LevelMono.h"

namespace KovrenEssential {

struct CoreSaveData;

class LevelManager : public KovrenCore::ManagerBase {
public:
    // Design time.
    bool playSpecificLevel = false;
    std::vector<Engine::Prefab<LevelMono>> levelList;
    std::vector<Engine::Prefab<LevelMono>> randomLevelList;
    // Replaces the saved, next or random index while playSpecificLevel is set; LoadLevel(int)
    // itself looks at neither.
    int levelToPlay = 0;
    int tutorialLevelCount = 0;
    // Upper size for growing the history; at 0 no index is added.
    int previousLevelCount = 0;

    Engine::Event<> OnBeforeLevelLoad;
    Engine::Event<> OnAfterLevelLoad;

    bool PlaySpecificLevel() const { return playSpecificLevel; }
    const std::vector<Engine::Prefab<LevelMono>>& LevelList() const { return levelList; }
    int LevelToPlay() const { return levelToPlay; }
    const std::deque<int>& PreviousLevelList() const { return previousLevelList; }
    int CurrentLevelIndex() const { return _currentLevelIndex; }
    // Changes the field only. LoadLevel(int) overwrites it from the core record when there is one.
    void SetCurrentLevelIndex(int index) { _currentLevelIndex = index; }
    bool IsRandom() const { return _isRandom; }
    void SetIsRandom(bool isRandom) { _isRandom = isRandom; }
    const Engine::Ref<LevelMono>& CurrentLevel() const { return _currentLevel; }

    void Construct() override;
    void StartInitialization() override;
    void OnDisable() override;

    void LoadLevel();
    void LoadLevel(int levelIndex);
    void LoadNextLevel();
    void LoadRandom();
    void SetRandomLevelIndex();
    void SetPreviousLevelList(const std::deque<int>& list) { previousLevelList = list; }

private:
    int RandomizeLevelIndex();

    std::deque<int> previousLevelList;
    Engine::Ref<LevelMono> _currentLevel;
    // Not owned: it points into the game manager's record and is null until StartInitialization
    // finds that manager.
    CoreSaveData* _coreSaveData = nullptr;
    int _currentLevelIndex = 0;
    bool _isRandom = false;
};

class LevelManagerEventBindings : public KovrenCore::BaseEventBindings {
public:
    void BindEvents() override;

private:
    static void BeforeLevelLoad();
    static void AfterLevelLoad();
};

}  // namespace KovrenEssential
