#pragma once
// SectorBase: one stretch of the track, made from a template: a row of chunk groups that pop
// in one after another, and a door at the far end that leads into the next sector.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/types/SectorTypes.h"

namespace KovrenGame {

class ChunkGroupBase;
class SectorDoor;

class SectorBase : public Engine::Behaviour {
public:
    static constexpr float GroupPopInInterval = 0.2f;

    // Design time.
    std::vector<Engine::Ref<ChunkGroupBase>> chunkGroupList;  // parts of the template, in pop-in order
    float roadLenght = 0;                                     // the sector's road length (a layout aid)
    Engine::Ref<SectorDoor> sectorDoor;
    float distanceToPlayer = 10;
    SectorTypes sectorType = SectorTypes::Level;
    bool levelUpOnBreak = false;
    bool verticalSlice = false;

    SectorTypes SectorType() const { return sectorType; }
    bool LevelUpOnBreak() const { return levelUpOnBreak; }
    bool VerticalSlice() const { return verticalSlice; }
    const Engine::Sequence& SpawnSequence() const { return _spawnSequence; }

    // Placed in front of the player, then its groups pop in: group k at 0.2 x (k + 1) s.
    virtual void BuildSector();
    // Labels and colours the door for the type of the sector that follows.
    virtual void SetSectorDoor(SectorTypes type);

    void OnDisable() override;

protected:
    virtual void PlacePlayer();
    virtual void SpawnGroups();

    Engine::Sequence _spawnSequence;
};

}  // namespace KovrenGame
