/*
 * Chooses a door's road and door materials by sector type and announces the door to the rest of
 * the game. BuildDoor stores the road material, which both events then carry, so it has to run
 * before the door is triggered for the event to hold the chosen colour. Opening a level or bonus
 * door is separate and only switches which door root is active.
 */
#include "game/runner/SectorDoor.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/util/MathUtil.h"
#include "game/combat/RigidMaterialSetter.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/WarnOnce.h"
#include "game/core/events/runner.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"

namespace KovrenGame {

using KovrenCore::ReactiveMessageHelper;

void SectorDoor::BuildDoor() {
    auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>();
    Engine::Ref<Engine::Material> doorMaterial;
    switch (_sectorType) {
        case SectorTypes::Boss:
            _selectedRoadMaterial = bossRoadMaterial;
            doorMaterial = bossDoorMaterial;
            break;
        case SectorTypes::Bonus:
            _selectedRoadMaterial = bonusRoadMaterial;
            doorMaterial = bonusDoorMaterial;
            break;
        case SectorTypes::Level: {
            // An empty static list gives the reference something lasting to bind to when there is
            // no material setter.
            static const std::vector<Engine::Ref<Engine::Material>> none;
            const auto& doorColours = materialSetter ? materialSetter->TargetMaterialList() : none;
            const int roads = static_cast<int>(roadMaterialList.size());
            const int level = gameManager && gameManager->HasCoreSaveData() ? gameManager->CoreSaveData().SectorLevel : 0;
            // A level below zero (a hand-edited save) still lands on an entry of the list.
            const int i = roads > 0 ? static_cast<int>(Engine::Mathf::WrapIndex(level, static_cast<size_t>(roads))) : 0;
            // Road and door colours are matched by index. If the index has no door colour, both
            // fall back to entry 0 so that they still match: index 2 with three door colours uses
            // entry 2 in both lists, while index 3 uses entry 0 in both.
            const bool paired = roads > 0 && i < static_cast<int>(doorColours.size());
            if (roads > 0)
                _selectedRoadMaterial = roadMaterialList[static_cast<size_t>(paired ? i : 0)];
            else
                KovrenCore::WarnOnce("SectorDoor.roadMaterialList", "A level door has no road materials; the road keeps its colour.");
            if (!doorColours.empty())
                doorMaterial = doorColours[static_cast<size_t>(paired ? i : 0)];
            else
                KovrenCore::WarnOnce("SectorDoor.doorColours",
                                     "A level door's material setter has no door colours; the door keeps its colour.");
            break;
        }
        default:
            throw std::out_of_range("sectorType: " + std::to_string(static_cast<int>(_sectorType)) + " is not a sector type.");
    }
    if (materialSetter && doorMaterial) materialSetter->SetSpecificMaterial(doorMaterial.Get());

    // The flag lives on the game manager, so only the first door built while it is clear publishes
    // the built event. It is set before publishing, so a door built by a handler would not publish
    // a second one.
    if (gameManager && !gameManager->IsFirstSectorSet) {
        gameManager->IsFirstSectorSet = true;
        ReactiveMessageHelper::Publish(
            KovrenCore::OnSectorDoorBuiltREvent(DoorEventDelay, _sectorType, _selectedRoadMaterial, Engine::Ref<SectorDoor>(this)));
    }
}

void SectorDoor::OpenDoorRoot(int index) {
    // Activates the root at the given index and deactivates the others; an index outside the list
    // turns them all off.
    for (size_t i = 0; i < doorRootsList.size(); ++i)
        if (doorRootsList[i]) doorRootsList[i]->GetGameObject().SetActive(static_cast<int>(i) == index);
}

void SectorDoor::OpenLevelDoor() { OpenDoorRoot(LevelDoorIndex); }

void SectorDoor::OpenBonusDoor() { OpenDoorRoot(BonusDoorIndex); }

// Passing the door sends the type and road material chosen earlier; nothing is picked again here.
void SectorDoor::OnDoorTriggered(Engine::Collider&) {
    ReactiveMessageHelper::Publish(
        KovrenCore::OnSectorDoorTriggeredREvent(DoorEventDelay, _sectorType, _selectedRoadMaterial, Engine::Ref<SectorDoor>(this)));
}

}  // namespace KovrenGame
