/*
 * Draws once, before the loop, because a draw per setter would give the pieces different
 * materials; setters that are gone are skipped.
 */
#include "game/combat/MaterialGroup.h"

#include "engine/render/Material.h"
#include "engine/util/Random.h"
#include "game/combat/RigidMaterialSetter.h"

namespace KovrenGame {

void MaterialGroup::Awake() {
    if (materialList.empty()) return;
    const auto drawn = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(materialList.size())));
    Engine::Material* material = materialList[drawn].Get();
    for (auto& setter : setterList)
        if (setter) setter->SetSpecificMaterial(material);
}

}  // namespace KovrenGame
