#pragma once
// SectorManager: decides which sector template comes next on the track, places it, and
// keeps the progress counters: the sectors passed by type and in total (the total is also
// the sector's index on the track), the hardness step that softens target growth late in
// the game, and the failed-try counters behind the beginner and boss help. Every change of
// a counter is written into the core record and saved at once.
//
// The track runs once through the tutorial list, once through the regular list, and then
// cycles through the random list in order.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/ManagerBase.h"
#include "game/core/types/SectorTypes.h"

namespace Engine {
class Transform;
}

namespace KovrenEssential {
class GameManager;
struct CoreSaveData;
}  // namespace KovrenEssential

namespace KovrenGame {

class SectorBase;

class SectorManager : public KovrenCore::ManagerBase {
public:
    SectorManager();
    ~SectorManager() override;

    static constexpr const char* NoobTryMaxCountKey = "v1_max_noob_try_count";
    static constexpr const char* NoobMaxHelpValueKey = "v1_max_noob_try_helper_value";
    static constexpr const char* HardnessStartLevelKey = "v1_hardness_start_level";
    static constexpr const char* HardnessIncreaseLevelCountKey = "v1_hardness_increase_level_count";
    static constexpr const char* EnableNoobProtectionKey = "v1_enable_noob_protection";
    static constexpr float DefaultHardnessIncreaseLevelCount = 5;
    static constexpr float StartDelay = 0.2f;
    static constexpr float OldSectorLifetime = 5;
    static constexpr float RespawnDelay = 0.5f;

    // Design time.
    std::vector<Engine::Prefab<SectorBase>> tutorialSectorList;
    std::vector<Engine::Prefab<SectorBase>> sectorTemplateList;
    std::vector<Engine::Prefab<SectorBase>> randomSectorTemplateList;
    Engine::Ref<Engine::Transform> sectorSpawnRoot;
    bool spawnSpecificSector = false;
    Engine::Prefab<SectorBase> specificSectorTemplate;
    int fakeSectorLevel = -1;
    // Test setting: with spawnSpecificSector on, the specific template only starts the track.
    // It is looked up by name in the three lists when the first sector spawns; the track is
    // put at its place there (the saved counters stay as they are) and goes on in list order,
    // so spawnSpecificSector is switched off. A name in no list leaves the plain test setting.
    bool specificSectorStartsTrack = false;

    // Told the track index of every sector spawned.
    Engine::Event<int> OnCurrentSectorLevelChanged;

    int CurrentSectorLevel() const { return _currentSectorLevel; }
    int TotalSectorLevel() const { return _totalSectorLevel; }
    int CurrentBonusSectorLevel() const { return _currentBonusSectorLevel; }
    int CurrentBossSectorLevel() const { return _currentBossSectorLevel; }
    int CurrentHardnessLevel() const { return _currentHardnessLevel; }
    SectorTypes CurrentSectorType() const { return _currentSectorType; }
    SectorBase* CurrentSector() const { return _currentSector.Get(); }
    int BossBattleTryCountMax() const { return _bossBattleTryCountMax; }
    bool IsBossFightActive() const { return _isBossFightActive; }
    const std::vector<Engine::Ref<SectorBase>>& SpawnedSectorList() const { return _spawnedSectorList; }

    // Remote values, read at each use.
    int NoobTryMaxCount() const;
    float NoobMaxHelpValue() const;
    bool EnableNoobProtection() const;
    // fakeSectorLevel while spawnSpecificSector is on, else -1.
    int FakeSectorLevel() const { return spawnSpecificSector ? fakeSectorLevel : -1; }

    // The template for track index `targetLevel`; null (with one warning) when the list
    // that index falls in is empty.
    const Engine::Prefab<SectorBase>* GetSpawnSector(int targetLevel) const;
    void LevelUpSector();
    void LevelUpSector(SectorTypes targetType);
    // One more bonus sector counted outside a level-up (the end of a high-score finale), in
    // memory and in the core record alike, saved; so a later bonus level-up keeps it.
    void RaiseBonusSectorLevel();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // What the sword and the player read of the track, plugged into the combat links while
    // the manager is enabled.
    class CombatReader;
    KovrenEssential::CoreSaveData* Core() const;
    void SaveCore() const;
    int HardnessStartLevelCount() const;
    float HardnessIncreaseLevelCount() const;
    Engine::Routine StartRoutine();
    // Spawns the next sector, returns it (the current one when no template could be found).
    SectorBase* SpawnSector();
    void RespawnSector();
    void OnDoorTriggered(SectorTypes type, float delay);
    void OnMergeAreaOpened();
    // Puts the track at the specific template's place (specificSectorStartsTrack).
    void StartTrackAtSpecificSector();
    // The index on the track of the sector the counters stand at.
    int TrackIndex() const { return _totalSectorLevel + _trackOffset; }
    int TutorialCount() const { return static_cast<int>(tutorialSectorList.size()); }
    int RegularCount() const { return static_cast<int>(sectorTemplateList.size()); }

    Engine::Ref<KovrenEssential::GameManager> _gameManager;
    int _currentSectorLevel = 0;
    int _totalSectorLevel = 0;
    int _trackOffset = 0;  // track index less TotalSectorLevel: 0 unless a test setting starts the track elsewhere
    int _currentBonusSectorLevel = 0;
    int _currentBossSectorLevel = 0;
    int _currentHardnessLevel = 0;
    SectorTypes _currentSectorType = SectorTypes::Level;
    Engine::Ref<SectorBase> _currentSector;
    int _bossBattleTryCountMax = 3;
    bool _isBossFightActive = false;
    std::vector<Engine::Ref<SectorBase>> _spawnedSectorList;
    std::unique_ptr<CombatReader> _combatReader;
};

}  // namespace KovrenGame
