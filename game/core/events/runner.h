#pragma once
// Records of the runner world: sectors and their doors, the pattern-cut zones, the
// high-score finale and the pick-ups.
// Published by: SectorManager, SectorDoor, MeltDoor, ChunkGroupPatternCut,
// PlayerMoveDirectionChanger, ChunkHighScore, InfiniteMainTarget, CollectableBase.
// Listened to by: the runner itself (SectorManager, RoadLooper, InfiniteMainTarget,
// HeatManager), the combat subsystem (Player, PlayerHand, SwordBase), OreController,
// StartUpgradeManager, UIManager, MainCameraUtility, SwordStatsUIController and
// AudioManager. Each record names its own listeners below.
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/core/ReactiveGameEvent.h"
#include "game/core/types/SectorTypes.h"

namespace Engine {
class Material;
}  // namespace Engine

namespace KovrenGame {
class SectorBase;
class SectorDoor;
class ChunkHighScore;
class CollectableBase;
}  // namespace KovrenGame

namespace KovrenCore {

// SectorManager: a sector was created and built.
// -> SectorManager, Player, PlayerHand, SwordBase, InfiniteMainTarget (2 frames later),
//    UIManager, MainCameraUtility, SwordStatsUIController.
class OnSectorSpawnedREvent : public ReactiveGameEvent {
public:
    OnSectorSpawnedREvent() = default;
    explicit OnSectorSpawnedREvent(Engine::Ref<KovrenGame::SectorBase> sector) : _sector(std::move(sector)) {}

    const Engine::Ref<KovrenGame::SectorBase>& Sector() const { return _sector; }

private:
    Engine::Ref<KovrenGame::SectorBase> _sector;
};

// SectorDoor: the first door built while the game manager's IsFirstSectorSet is false.
// -> SectorManager, RoadLooper.
class OnSectorDoorBuiltREvent : public ReactiveGameEvent {
public:
    OnSectorDoorBuiltREvent() = default;
    OnSectorDoorBuiltREvent(float delayDuration, KovrenGame::SectorTypes sectorType, Engine::Ref<Engine::Material> selectedRoadMaterial,
                            Engine::Ref<KovrenGame::SectorDoor> door)
        : DelayDuration(delayDuration),
          _sectorType(sectorType),
          _selectedRoadMaterial(std::move(selectedRoadMaterial)),
          _door(std::move(door)) {}

    KovrenGame::SectorTypes SectorType() const { return _sectorType; }
    const Engine::Ref<Engine::Material>& SelectedRoadMaterial() const { return _selectedRoadMaterial; }
    const Engine::Ref<KovrenGame::SectorDoor>& Door() const { return _door; }
    float DelayDuration{0.25f};

private:
    KovrenGame::SectorTypes _sectorType{KovrenGame::SectorTypes::Level};
    Engine::Ref<Engine::Material> _selectedRoadMaterial;
    Engine::Ref<KovrenGame::SectorDoor> _door;
};

// SectorDoor: the player passes the door.
// -> SectorManager, RoadLooper, Player, HeatManager, StartUpgradeManager, UIManager.
class OnSectorDoorTriggeredREvent : public ReactiveGameEvent {
public:
    OnSectorDoorTriggeredREvent() = default;
    OnSectorDoorTriggeredREvent(float delayDuration, KovrenGame::SectorTypes sectorType, Engine::Ref<Engine::Material> selectedRoadMaterial,
                                Engine::Ref<KovrenGame::SectorDoor> door)
        : DelayDuration(delayDuration),
          _sectorType(sectorType),
          _selectedRoadMaterial(std::move(selectedRoadMaterial)),
          _door(std::move(door)) {}

    KovrenGame::SectorTypes SectorType() const { return _sectorType; }
    const Engine::Ref<Engine::Material>& SelectedRoadMaterial() const { return _selectedRoadMaterial; }
    const Engine::Ref<KovrenGame::SectorDoor>& Door() const { return _door; }
    float DelayDuration{0.25f};

private:
    KovrenGame::SectorTypes _sectorType{KovrenGame::SectorTypes::Level};
    Engine::Ref<Engine::Material> _selectedRoadMaterial;
    Engine::Ref<KovrenGame::SectorDoor> _door;
};

// MeltDoor: the player passes a melt door. -> Player.
class OnMeltDoorTriggeredREvent : public ReactiveGameEvent {
public:
};

// ChunkGroupPatternCut: the player enters the pattern-cut zone (every entry).
// -> InfiniteMainTarget, PlayerHand.
class OnPatternCutPlayerTriggerEnterREvent : public ReactiveGameEvent {
public:
};

// ChunkGroupPatternCut: the slicer first enters the zone (once per zone).
// -> InfiniteMainTarget, PlayerHand.
class OnPatternCutTriggerEnterREvent : public ReactiveGameEvent {
public:
};

// ChunkGroupPatternCut: the player first leaves the zone (once per zone).
// -> InfiniteMainTarget, PlayerHand.
class OnPatternCutTriggerExitREvent : public ReactiveGameEvent {
public:
};

// PlayerMoveDirectionChanger: the player enters it. -> InfiniteMainTarget.
class MoveDirectionChangerEnterREvent : public ReactiveGameEvent {
public:
    MoveDirectionChangerEnterREvent() = default;
    explicit MoveDirectionChangerEnterREvent(Engine::Vector3 direction) : direction(direction) {}

    Engine::Vector3 direction{Engine::Vector3(0, 0, 0)};
};

// ChunkHighScore: the player enters the high-score stretch.
// -> Player, PlayerHand, InfiniteMainTarget, MainCameraUtility, SwordStatsUIController.
class ChunkHighScoreEnterREvent : public ReactiveGameEvent {
public:
    ChunkHighScoreEnterREvent() = default;
    explicit ChunkHighScoreEnterREvent(Engine::Ref<KovrenGame::ChunkHighScore> chunkHighScore)
        : chunkHighScore(std::move(chunkHighScore)) {}

    Engine::Ref<KovrenGame::ChunkHighScore> chunkHighScore;
};

// InfiniteMainTarget: the high-score finale ended. -> PlayerHand, HeatManager, UIManager.
class OnHighScoreEndedREvent : public ReactiveGameEvent {
public:
};

// CollectableBase: collected. -> AudioManager.
class OnCollectableCollected : public ReactiveGameEvent {
public:
    OnCollectableCollected() = default;
    explicit OnCollectableCollected(Engine::Ref<KovrenGame::CollectableBase> collectable) : _collectable(std::move(collectable)) {}

    const Engine::Ref<KovrenGame::CollectableBase>& Collectable() const { return _collectable; }

private:
    Engine::Ref<KovrenGame::CollectableBase> _collectable;
};

// CollectableBase: an ore collectable was collected, before OnCollectableCollected.
// -> OreController.
class OnOreCollectedREvent : public ReactiveGameEvent {
public:
    OnOreCollectedREvent() = default;
    explicit OnOreCollectedREvent(int oreLevel) : _oreLevel(oreLevel) {}

    int OreLevel() const { return _oreLevel; }

private:
    int _oreLevel{0};
};

}  // namespace KovrenCore
