#pragma once
// SectorDoor: the door at a sector's end. It is labelled and coloured for the sector it
// leads to ("BOSS BATTLE", "奖励关卡", or "关卡" and the number of the level behind it),
// picks the road colour that goes with it, and announces its passing.
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/types/SectorTypes.h"
#include "game/runner/DoorBase.h"

namespace Engine {
class Material;
class Transform;
}  // namespace Engine

namespace KovrenGame {

class RigidMaterialSetter;

class SectorDoor : public DoorBase {
public:
    static constexpr int LevelDoorIndex = 0;
    static constexpr int BonusDoorIndex = 1;
    static constexpr float DoorEventDelay = 0.25f;

    // Design time.
    std::vector<Engine::Ref<Engine::Material>> roadMaterialList;  // road colours of level doors, by level
    std::vector<Engine::Ref<Engine::Transform>> doorRootsList;    // the level door body, then the bonus one
    Engine::Ref<RigidMaterialSetter> materialSetter;              // its target list holds the level door colours
    Engine::Ref<Engine::Material> bonusRoadMaterial;
    Engine::Ref<Engine::Material> bonusDoorMaterial;
    Engine::Ref<Engine::Material> bossRoadMaterial;
    Engine::Ref<Engine::Material> bossDoorMaterial;

    SectorTypes SectorType() const { return _sectorType; }
    void SetSectorType(SectorTypes type) { _sectorType = type; }
    Engine::Material* SelectedRoadMaterial() const { return _selectedRoadMaterial.Get(); }
    const Engine::Ref<Engine::Material>& SelectedRoadMaterialRef() const { return _selectedRoadMaterial; }

    // Chooses the road and door colours for the door's type and hands the door colour to the
    // material setter; the first door built after a launch announces itself.
    void BuildDoor();
    void OpenLevelDoor();
    void OpenBonusDoor();

protected:
    void OnDoorTriggered(Engine::Collider& other) override;

private:
    void OpenDoorRoot(int index);

    SectorTypes _sectorType = SectorTypes::Level;
    Engine::Ref<Engine::Material> _selectedRoadMaterial;
};

}  // namespace KovrenGame
