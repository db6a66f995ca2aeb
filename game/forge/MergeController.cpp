/*
 * Registers the controller as the ore slot reader while it is enabled; each answer is read fresh
 * from the slot passed in.
 */
#include "game/forge/MergeController.h"

#include "game/core/Singleton.h"
#include "game/forge/OreBase.h"
#include "game/forge/SwordPartOreSlot.h"

namespace KovrenGame {

void MergeController::OnEnable() { KovrenCore::Singleton::Get<CombatLinks>().PlugOreSlotReader(*this, *this); }

void MergeController::OnDisable() { KovrenCore::Singleton::Get<CombatLinks>().UnplugOreSlotReader(*this); }

SwordPartsType MergeController::PartTypeOf(const Engine::Ref<SwordPartOreSlot>& slot) const {
    return slot ? slot->SwordPartType() : SwordPartsType::Durability;
}

std::optional<int> MergeController::CurrentOreLevelOf(const Engine::Ref<SwordPartOreSlot>& slot) const {
    // No slot and an empty slot give the same answer: no level.
    const OreBase* ore = slot ? slot->CurrentOre() : nullptr;
    if (!ore) return std::nullopt;
    return ore->OreLevel();
}

}  // namespace KovrenGame
