/*
 * Chooses a material, writes it into one slot of each listed renderer and hands it on to the
 * connected setters. Awake marks those setters as connected, which makes their Start leave the
 * choice to the leader. ApplyMaterial does the writing and calls itself on the followers, so a
 * chain of setters is served in one call.
 */
#include "game/combat/RigidMaterialSetter.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/util/Random.h"

namespace KovrenGame {

void RigidMaterialSetter::Awake() {
    SliceTargetComponentBase::Awake();
    if (copyRenderer) {
        // The copied material becomes the specific one, so Start uses it instead of drawing.
        specificMaterial = copyRenderer->SharedMaterial();
        ApplyMaterial(specificMaterial.Get());
    }
    if (enableConnectedSetter)
        for (auto& setter : connectedMaterialSetterList)
            if (setter) setter->SetIsConnected(true);
}

void RigidMaterialSetter::Start() {
    if (manuelUpdate || _isConnected || targetMaterialList.empty()) return;
    _selectedMaterial = specificMaterial ? specificMaterial : Engine::Ref<Engine::Material>(RandomTargetMaterial());
    ApplyMaterial(_selectedMaterial.Get());
}

void RigidMaterialSetter::SetSpecificMaterial(Engine::Material* material) {
    specificMaterial = Engine::Ref<Engine::Material>(material);
    ApplyMaterial(material);
}

Engine::Material* RigidMaterialSetter::RandomTargetMaterial() const {
    if (targetMaterialList.empty()) return nullptr;
    return targetMaterialList[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(targetMaterialList.size())))].Get();
}

void RigidMaterialSetter::ApplyMaterial(Engine::Material* material) {
    // Setters that lead each other in a ring would pass the material round for ever.
    if (_applying) return;
    _applying = true;
    // Clears the flag on every way out, including the early return for setters without followers.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{_applying};
    // A negative innerIndex writes to no renderer, but the event and the followers still get their
    // turn.
    if (innerIndex >= 0)
        for (auto& renderer : rendererList) {
            // The slot must already exist: index 1 needs at least two materials.
            if (!renderer || renderer->MaterialCount() <= innerIndex) continue;
            std::vector<Engine::Ref<Engine::Material>> slots = renderer->SharedMaterials();
            slots[static_cast<size_t>(innerIndex)] = Engine::Ref<Engine::Material>(material);
            renderer->SetSharedMaterials(slots);
        }
    onMaterialSetEvent.Invoke();

    if (!enableConnectedSetter || connectedMaterialSetterList.empty()) return;
    Engine::Material* passed = material;
    // A follower may be asked for a material other than the leader's; the draw may repeat it.
    if (excludeSelected && passed == material) passed = RandomTargetMaterial();
    // Stays -1 when the material is not in the list, and followers then get the material itself.
    // If it is third, position 2, a follower with three swap materials uses its third, and one
    // with only two gets the material itself.
    int position = -1;
    for (size_t i = 0; i < targetMaterialList.size(); ++i)
        if (targetMaterialList[i].Raw() == passed) {
            position = static_cast<int>(i);
            break;
        }
    for (auto& setter : connectedMaterialSetterList) {
        if (!setter) continue;
        const bool swap = setter->UseSwapMaterials() && position >= 0 && position < static_cast<int>(setter->swapMaterialList.size());
        setter->ApplyMaterial(swap ? setter->swapMaterialList[static_cast<size_t>(position)].Get() : passed);
    }
}

}  // namespace KovrenGame
