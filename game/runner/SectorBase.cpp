/*
 * Places a sector ahead of the player, pops its chunk groups in on a timed sequence and sets up
 * the door at its end. BuildSector moves the sector before scheduling the groups. SetSectorDoor is
 * a separate call that gives the door its type, has it built and then writes the label.
 */
#include "game/runner/SectorBase.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/combat/Player.h"
#include "game/core/Singleton.h"
#include "game/runner/ChunkGroupBase.h"
#include "game/runner/SectorDoor.h"
#include "game/runner/SectorManager.h"

namespace KovrenGame {

void SectorBase::BuildSector() {
    PlacePlayer();
    SpawnGroups();
}

void SectorBase::PlacePlayer() {
    auto player = KovrenCore::Singleton::Get<Player>();
    if (!player) return;
    Engine::Transform& self = GetTransform();
    const Engine::Vector3 position = self.Position();
    // Only z follows the player: with the player at z 50 and a distance of 10, the sector moves to
    // z 60.
    self.SetPosition({position.x, position.y, player->GetTransform().Position().z + distanceToPlayer});
}

void SectorBase::SpawnGroups() {
    _spawnSequence.Kill();
    _spawnSequence = Engine::Tweens::Sequence();
    for (auto& group : chunkGroupList) {
        // The interval is added even for a missing group, so the groups after it keep their times.
        _spawnSequence.AppendInterval(GroupPopInInterval);
        _spawnSequence.AppendCallback([group] {
            if (group) group->Build();
        });
    }
}

void SectorBase::SetSectorDoor(SectorTypes type) {
    std::string label;
    switch (type) {
        case SectorTypes::Boss:
            if (sectorDoor) sectorDoor->SetSectorType(SectorTypes::Boss);
            label = "BOSS BATTLE";
            break;
        case SectorTypes::Bonus:
            if (sectorDoor) {
                sectorDoor->SetSectorType(SectorTypes::Bonus);
                sectorDoor->OpenBonusDoor();
            }
            label = "奖励关卡";
            break;
        case SectorTypes::Level: {
            if (sectorDoor) sectorDoor->SetSectorType(SectorTypes::Level);
            auto manager = KovrenCore::Singleton::Get<SectorManager>();
            // A current level of 0, or no manager at all, gives the number 2.
            label = "关卡" + std::to_string((manager ? manager->CurrentSectorLevel() : 0) + 2);
            if (sectorDoor) sectorDoor->OpenLevelDoor();
            break;
        }
        default:
            throw std::out_of_range("sectorType: " + std::to_string(static_cast<int>(type)) + " is not a sector type.");
    }
    if (!sectorDoor) return;
    // BuildDoor chooses its materials from the type stored on the door, so SetSectorType has to
    // run before it.
    sectorDoor->BuildDoor();
    if (Engine::Text* text = sectorDoor->NameTextField()) text->SetText(label);
}

// Stops the groups still waiting in the sequence from being built after the sector is disabled.
void SectorBase::OnDisable() { _spawnSequence.Kill(); }

}  // namespace KovrenGame
