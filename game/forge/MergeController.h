#pragma once
// MergeController: the forge's scene holder: its camera and its slots in design order. While
// it lives it tells the player which part each sword-part slot sets and the level of the
// ore in it.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/combat/CombatLinks.h"

namespace KovrenGame {

class OreSlotBase;

class MergeController : public Engine::Behaviour, public IOreSlotReader {
public:
    // Design time.
    Engine::Ref<Engine::Transform> cameraTransform;
    std::vector<Engine::Ref<OreSlotBase>> oreSlotList;

    Engine::Transform* CameraTransform() const { return cameraTransform.Get(); }
    const std::vector<Engine::Ref<OreSlotBase>>& OreSlotList() const { return oreSlotList; }

    void OnEnable() override;
    void OnDisable() override;

    SwordPartsType PartTypeOf(const Engine::Ref<SwordPartOreSlot>& slot) const override;
    std::optional<int> CurrentOreLevelOf(const Engine::Ref<SwordPartOreSlot>& slot) const override;
};

}  // namespace KovrenGame
