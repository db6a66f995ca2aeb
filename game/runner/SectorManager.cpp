/*
 * Turns door, runner, boss and merge-area events into progress along a track of sectors. Awake
 * subscribes to the events; Start copies the saved counters into members, waits briefly and spawns
 * the first sector. After that a passed door or a reopened runner leads to LevelUpSector, where
 * one is due, and then to SpawnSector, in that order, because the template is chosen from the
 * total that the level-up raises. The members are the working copy of the counters, and
 * LevelUpSector carries them into the core record.
 */
#include "game/runner/SectorManager.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/util/MathUtil.h"
#include "game/analytics/PublisherEvents.h"
#include "game/analytics/PublisherExtension.h"
#include "game/combat/CombatLinks.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/WarnOnce.h"
#include "game/core/events/combat.h"
#include "game/core/events/forge.h"
#include "game/core/events/runner.h"
#include "game/core/events/ui.h"
#include "game/runner/SectorBase.h"
#include "game/runner/SectorDoor.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"

namespace KovrenGame {

using KovrenCore::ReactiveMessageHelper;

namespace {

// The remainder in [0, count) for any value, negative ones included.

bool IsSectorType(SectorTypes type) { return type == SectorTypes::Level || type == SectorTypes::Bonus || type == SectorTypes::Boss; }

}  // namespace

// Reads through to the manager at each call, so it holds no state that could go stale. A null
// sector counts as a plain Level one that is no vertical slice.
class SectorManager::CombatReader : public ISectorReader {
public:
    explicit CombatReader(const SectorManager& manager) : _manager(manager) {}
    SectorTypes SectorTypeOf(const Engine::Ref<SectorBase>& sector) const override {
        return sector ? sector->SectorType() : SectorTypes::Level;
    }
    bool IsVerticalSlice(const Engine::Ref<SectorBase>& sector) const override { return sector && sector->VerticalSlice(); }
    // Takes the type from the spawned sector itself, not from the manager's _currentSectorType,
    // which follows the doors. Empty means no sector stands yet, which a default of Level would
    // hide.
    std::optional<SectorTypes> CurrentSectorType() const override {
        if (const SectorBase* sector = _manager.CurrentSector()) return sector->SectorType();
        return std::nullopt;
    }
    int BossBattleTryCountMax() const override { return _manager.BossBattleTryCountMax(); }
    bool EnableNoobProtection() const override { return _manager.EnableNoobProtection(); }
    int NoobTryMaxCount() const override { return _manager.NoobTryMaxCount(); }
    float NoobMaxHelpValue() const override { return _manager.NoobMaxHelpValue(); }

private:
    const SectorManager& _manager;
};

SectorManager::SectorManager() : _combatReader(std::make_unique<CombatReader>(*this)) {}
// Defaulted here, where CombatReader is a complete type; the unique_ptr member could not delete it
// from the header.
SectorManager::~SectorManager() = default;

void SectorManager::OnEnable() { KovrenCore::Singleton::Get<CombatLinks>().PlugSectorReader(*this, *_combatReader); }

void SectorManager::OnDisable() { KovrenCore::Singleton::Get<CombatLinks>().UnplugSectorReader(*_combatReader); }

int SectorManager::NoobTryMaxCount() const { return PublisherExtension::GetRemoteInt(NoobTryMaxCountKey, 3); }
float SectorManager::NoobMaxHelpValue() const { return PublisherExtension::GetRemoteFloat(NoobMaxHelpValueKey, 1.5f); }
bool SectorManager::EnableNoobProtection() const { return PublisherExtension::GetRemoteBool(EnableNoobProtectionKey, true); }
int SectorManager::HardnessStartLevelCount() const { return PublisherExtension::GetRemoteInt(HardnessStartLevelKey, 40); }

float SectorManager::HardnessIncreaseLevelCount() const {
    const float count = PublisherExtension::GetRemoteFloat(HardnessIncreaseLevelCountKey, DefaultHardnessIncreaseLevelCount);
    // A divisor of 0 or below (or not a number) would send infinity into the rounding.
    if (std::isfinite(count) && count > 0) return count;
    // This runs at each level-up from the hardness start level on, so the warning is keyed by the
    // setting's name to be given once.
    KovrenCore::WarnOnce(HardnessIncreaseLevelCountKey, std::string("The remote value \"") + HardnessIncreaseLevelCountKey +
                                                            "\" must be above 0; the default of 5 levels per hardness step is used.");
    return DefaultHardnessIncreaseLevelCount;
}

// Null without a manager or a loaded record. Callers test for that and go on with the counters in
// memory alone.
KovrenEssential::CoreSaveData* SectorManager::Core() const {
    return _gameManager && _gameManager->HasCoreSaveData() ? &_gameManager->CoreSaveData() : nullptr;
}

// The game manager first copies the live money into the record, and it writes the core file only
// once the tutorial is complete. Until then a change made here lives in the record in memory.
void SectorManager::SaveCore() const {
    if (_gameManager) _gameManager->SaveCore();
}

void SectorManager::Awake() {
    _gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>();
    // Each handler below captures this Ref and tests it before touching the manager.
    Engine::Ref<SectorManager> self(this);
    // A door carries the type of the sector behind it, so _currentSectorType can differ from the
    // type of _currentSector.
    ReactiveMessageHelper::OnEvent<KovrenCore::OnSectorDoorBuiltREvent>().Subscribe([self](const KovrenCore::OnSectorDoorBuiltREvent& e) {
        if (self) self->_currentSectorType = e.SectorType();
    });
    ReactiveMessageHelper::OnEvent<KovrenCore::OnSectorDoorTriggeredREvent>().Subscribe(
        [self](const KovrenCore::OnSectorDoorTriggeredREvent& e) {
            if (self) self->OnDoorTriggered(e.SectorType(), e.DelayDuration);
        });
    ReactiveMessageHelper::OnEvent<KovrenCore::OnBossBattleStartedREvent>().Subscribe([self](const KovrenCore::OnBossBattleStartedREvent&) {
        if (self) self->_isBossFightActive = true;
    });
    // A win clears the tries, so LastBossRetryCount covers only the failures since the last boss
    // death.
    ReactiveMessageHelper::OnEvent<KovrenCore::OnBossDeathREvent>().Subscribe([self](const KovrenCore::OnBossDeathREvent&) {
        if (!self) return;
        if (auto* core = self->Core()) core->LastBossRetryCount = 0;
        self->SaveCore();
    });
    ReactiveMessageHelper::OnEvent<KovrenCore::OnRunnerOpenedREvent>().DelayFrame(1).Subscribe(
        [self](const KovrenCore::OnRunnerOpenedREvent&) {
            if (!self) return;
            // The manager is tested again inside the call, because it may be gone once the delay
            // has run out.
            Engine::Tweens::DelayedCall(RespawnDelay, [self] {
                if (self) self->RespawnSector();
            });
        });
    ReactiveMessageHelper::OnEvent<KovrenCore::OnMergeAreaOpenedREvent>().Subscribe([self](const KovrenCore::OnMergeAreaOpenedREvent&) {
        if (self) self->OnMergeAreaOpened();
    });
}

void SectorManager::Start() { StartCoroutine(StartRoutine()); }

Engine::Routine SectorManager::StartRoutine() {
    if (auto* core = Core()) {
        _currentSectorLevel = core->SectorLevel;
        _currentBonusSectorLevel = core->BonusSectorLevel;
        _currentBossSectorLevel = core->BossSectorLevel;
        _totalSectorLevel = core->TotalSectorLevel;
        _currentHardnessLevel = core->HardnessLevel;
        // _trackOffset is still 0 here, so the total is the track index. With 3 tutorial and 10
        // regular sectors, index 13 is the first random one.
        core->IsPlayingRandomLevels = _totalSectorLevel >= RegularCount() + TutorialCount();
    }
    co_await Engine::WaitForSeconds(StartDelay);
    // Must come before the spawn: it may set _trackOffset and switch off spawnSpecificSector, and
    // both decide which template SpawnSector gets.
    StartTrackAtSpecificSector();
    _currentSector = Engine::Ref<SectorBase>(SpawnSector());
}

void SectorManager::StartTrackAtSpecificSector() {
    if (!spawnSpecificSector || !specificSectorStartsTrack || !specificSectorTemplate) return;
    const std::string& name = specificSectorTemplate.Name();
    int index = 0;
    // The index runs on across the three lists in track order, and the first match by name wins.
    // With 3 tutorial sectors, the third regular one has index 5; a saved total of 20 then gives
    // an offset of -15, and the next level-up moves the track to 6.
    for (const auto* list : {&tutorialSectorList, &sectorTemplateList, &randomSectorTemplateList}) {
        for (const auto& prefab : *list) {
            if (prefab.Name() == name) {
                _trackOffset = index - _totalSectorLevel;
                spawnSpecificSector = false;
                if (auto* core = Core()) core->IsPlayingRandomLevels = TrackIndex() >= RegularCount() + TutorialCount();
                return;
            }
            ++index;
        }
    }
    KovrenCore::WarnOnce("SectorManager.specificSectorStartsTrack",
                         "The specific sector \"" + name + "\" is in no sector list; every sector spawned is that one.");
}

const Engine::Prefab<SectorBase>* SectorManager::GetSpawnSector(int targetLevel) const {
    if (spawnSpecificSector && specificSectorTemplate) return &specificSectorTemplate;
    const int t = TutorialCount(), r = RegularCount(), n = static_cast<int>(randomSectorTemplateList.size());
    // A level below zero (a hand-edited save) wraps into the first list that has entries.
    if (t > 0 && targetLevel < t) return &tutorialSectorList[Engine::Mathf::WrapIndex(targetLevel, static_cast<size_t>(t))];
    // With 3 tutorial, 10 regular and 4 random sectors, index 7 gives regular entry 4. Index 18
    // gives d = 15, then 15 - 10 = 5, which wraps to random entry 1.
    const int d = targetLevel - t;
    if (targetLevel < t + r) return &sectorTemplateList[Engine::Mathf::WrapIndex(d, static_cast<size_t>(r))];
    if (n == 0) {
        KovrenCore::WarnOnce("SectorManager.randomSectorTemplateList",
                             "The track has reached the random sector list, but it is empty; no sector is spawned for index " +
                                 std::to_string(targetLevel) + ".");
        return nullptr;
    }
    return &randomSectorTemplateList[Engine::Mathf::WrapIndex(d - r, static_cast<size_t>(n))];
}

SectorBase* SectorManager::SpawnSector() {
    const Engine::Prefab<SectorBase>* prefab = GetSpawnSector(TrackIndex());
    // Leaves before the old sectors are scheduled for removal, so the one in place stays when
    // there is nothing to follow it.
    if (!prefab || !*prefab) return _currentSector.Get();

    // The old sectors linger for OldSectorLifetime but leave the list at once, so the list holds
    // just the newest one after a spawn.
    for (auto& sector : _spawnedSectorList)
        if (sector) Engine::Destroy(&sector->GetGameObject(), OldSectorLifetime);
    _spawnedSectorList.clear();

    SectorBase& sector = Engine::Instantiate(*prefab, sectorSpawnRoot.Get());
    sector.BuildSector();
    // Looks one place ahead and reads the type from the template, without spawning it. With no
    // next template the door is left as BuildSector made it.
    if (const Engine::Prefab<SectorBase>* next = GetSpawnSector(TrackIndex() + 1); next && *next)
        sector.SetSectorDoor(next->Template().SectorType());
    _spawnedSectorList.emplace_back(&sector);
    // _currentSector still points to the previous sector while both notices go out, since the
    // callers assign it from the return value. Listeners must take the new sector from the event
    // or the spawned list.
    OnCurrentSectorLevelChanged.Invoke(_totalSectorLevel);
    ReactiveMessageHelper::Publish(KovrenCore::OnSectorSpawnedREvent(Engine::Ref<SectorBase>(&sector)));
    return &sector;
}

void SectorManager::RespawnSector() {
    // Comes before the spawn so that a sector of this kind is followed by the next template. Any
    // other sector is built again from the same track index.
    if (_currentSector && _currentSector->LevelUpOnBreak()) {
        LevelUpSector(_currentSectorType);
        // Held in memory only; the next level-up of type Level writes the higher value.
        _currentSectorLevel += 1;
    }
    // Removed without the grace period that SpawnSector gives; clearing the list leaves
    // SpawnSector nothing to schedule a second time.
    for (auto& sector : _spawnedSectorList)
        if (sector) Engine::Destroy(&sector->GetGameObject());
    _spawnedSectorList.clear();
    _currentSector = Engine::Ref<SectorBase>(SpawnSector());
}

void SectorManager::LevelUpSector() { LevelUpSector(_currentSectorType); }

void SectorManager::LevelUpSector(SectorTypes targetType) {
    // Checked before anything changes, so a bad type leaves the record as it was.
    if (!IsSectorType(targetType))
        throw std::out_of_range("targetType: " + std::to_string(static_cast<int>(targetType)) + " is not a sector type.");
    KovrenEssential::CoreSaveData* core = Core();
    if (core && _currentSectorLevel > 0 && core->TotalSectorLevel <= 0) {
        core->TotalSectorLevel = _currentSectorLevel;
        core->LevelNumber = _currentSectorLevel;
    }
    // LevelNumber counts from 0 and the events from 1: a stored 4 reports level 5 as completed
    // and, once raised to 5, level 6 as started.
    PublisherEvents::LevelCompleted((core ? core->LevelNumber : 0) + 1);
    _totalSectorLevel += 1;
    if (core) {
        core->TotalSectorLevel = _totalSectorLevel;
        core->LevelNumber += 1;
    }
    PublisherEvents::LevelStarted((core ? core->LevelNumber : 0) + 1);

    // Uses the sector level from before the switch below raises it. With a start of 40 and 5
    // levels per step, level 39 gives 0, level 40 gives 1, and level 43 gives 3 / 5 = 0.6, rounded
    // to 1, plus 1 = 2.
    const int hardnessStart = HardnessStartLevelCount();
    int hardness = 0;
    if (_currentSectorLevel >= hardnessStart) {
        const double steps = static_cast<double>(_currentSectorLevel - hardnessStart) / HardnessIncreaseLevelCount();
        hardness = Engine::Mathf::RoundToInt(steps) + 1;
        _currentHardnessLevel = hardness;
    }
    if (core) {
        core->HardnessLevel = hardness;
        // The total has already been raised, so this describes the sector about to be entered.
        core->IsPlayingRandomLevels = TrackIndex() >= TutorialCount() + RegularCount();
    }

    // No default is needed, as other values were refused at the top. One counter by type goes up,
    // while the total has gone up for any type.
    switch (targetType) {
        case SectorTypes::Level:
            _currentSectorLevel += 1;
            if (core) core->SectorLevel = _currentSectorLevel;
            break;
        case SectorTypes::Bonus:
            _currentBonusSectorLevel += 1;
            if (core) core->BonusSectorLevel = _currentBonusSectorLevel;
            break;
        case SectorTypes::Boss:
            _currentBossSectorLevel += 1;
            if (core) core->BossSectorLevel = _currentBossSectorLevel;
            break;
    }
    SaveCore();
}

// The total stays as it is, so this does not move the track.
void SectorManager::RaiseBonusSectorLevel() {
    _currentBonusSectorLevel += 1;
    if (auto* core = Core()) core->BonusSectorLevel = _currentBonusSectorLevel;
    SaveCore();
}

void SectorManager::OnDoorTriggered(SectorTypes type, float delay) {
    // Stored at once, but the level-up after the delay reads the member again. The counter raised
    // is that of the sector behind the door, not of the one being left.
    _currentSectorType = type;
    if (auto* core = Core()) core->NoobTryCount = 0;
    SaveCore();
    Engine::Ref<SectorManager> self(this);
    Engine::Tweens::DelayedCall(delay, [self] {
        if (!self) return;
        self->LevelUpSector();
        self->_currentSector = Engine::Ref<SectorBase>(self->SpawnSector());
    });
}

void SectorManager::OnMergeAreaOpened() {
    KovrenEssential::CoreSaveData* core = Core();
    if (_currentSector && _currentSector->SectorType() == SectorTypes::Boss && core) {
        core->LastBossRetryCount += 1;
        // With a maximum of 3, the first three openings after a boss sector only count; the fourth
        // makes 4 > 3 and moves the track past the boss. Nothing is spawned here, so the new index
        // shows at the next spawn.
        if (core->LastBossRetryCount > _bossBattleTryCountMax) {
            LevelUpSector();
            // Reset after LevelUpSector has saved, so it reaches the file through the save at the
            // end.
            core->LastBossRetryCount = 0;
        }
    }
    _isBossFightActive = false;
    // Counts openings after any type of sector; passing a door sets it back to 0.
    if (core) core->NoobTryCount += 1;
    SaveCore();
}

}  // namespace KovrenGame
