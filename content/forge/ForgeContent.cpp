/*
 * Turns the checked forge data into named resources and into a prefab for dragging.
 * RegisterForgeContent names the physics layers, then builds meshes and materials under the names
 * from ForgeAssets.h, so code that looks one up must go through the same constants and helpers.
 * DragAndDropManagerPrefab wraps a factory that assembles the manager, its cursor and its caster
 * with the settings of the "drag" section. Both draw on ForgeContentData, which reads the files
 * once and then hands out the same record.
 */
#include "content/forge/ForgeContent.h"

#include <string>

#include "content/core/Assets.h"
#include "content/forge/ForgeAssets.h"
#include "content/forge/ForgeData.h"
#include "content/forge/ForgeMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "game/forge/DragAndDropManager.h"
#include "game/forge/DragCasterSphere.h"

namespace KovrenContent {
namespace {

// The name goes in twice: first as the key in Resources, then as an argument of the material
// itself.
void RegisterMaterial(const std::string& name, const Engine::Color& color, Engine::ShaderKind shader = Engine::ShaderKind::Lit) {
    Engine::Resources::Emplace<Engine::Material>(name, name, shader, color);
}

}  // namespace

void RegisterForgeContent() {
    Engine::LayerMask::SetLayerName(kOreLayer, kOreLayerName);
    Engine::LayerMask::SetLayerName(kOreSlotLayer, kOreSlotLayerName);
    Engine::LayerMask::SetLayerName(kShowroomLayer, kShowroomLayerName);
    Engine::LayerMask::SetLayerName(kForgeDropZoneLayer, kForgeDropZoneLayerName);

    // If this is the first use of the data, the files are read here, and a DataError leaves before
    // any mesh or material of the forge is registered.
    const ForgeData& data = ForgeContentData();
    for (const OreLevelRecord& ore : data.ores.levels) {
        Engine::Resources::Add<Engine::Mesh>(OreMeshName(ore.level), BuildOreGemMesh(OreMeshName(ore.level), ore.radius, ore.facets));
        RegisterMaterial(OreMaterialName(ore.level), ore.color);
    }

    const ForgeLayoutRecord& forge = data.forge;
    RegisterMaterial(kTableMaterial, forge.table.color);
    RegisterMaterial(kRimMaterial, forge.table.rimColor);
    // The name ends in the part's number, so "Power" registers "ForgeSlot_1". ReadForge allows one
    // slot per part, which keeps these names distinct.
    for (const SlotRecord& slot : forge.slots) RegisterMaterial(SlotMaterialName(slot.part), slot.color);
    RegisterMaterial(kBowlMaterial, forge.bowl.color);
    RegisterMaterial(kLavaMaterial, forge.bowl.lavaColor, Engine::ShaderKind::Unlit);
    RegisterMaterial(kFireMaterial, forge.bowl.fireColor, Engine::ShaderKind::Particle);
    Engine::Resources::Add<Engine::Mesh>(kBowlMesh, BuildBowlMesh(kBowlMesh, forge.bowl.radius, forge.bowl.lavaRadius, forge.bowl.height));
    Engine::Resources::Add<Engine::Mesh>(kLavaMesh, BuildLavaMesh(kLavaMesh, forge.bowl.lavaRadius, forge.bowl.lavaRise));
    RegisterMaterial(kSwordLavaMaterial, forge.swords.lavaColor, Engine::ShaderKind::Unlit);
    RegisterMaterial(kSwordFakeMaterial, forge.swords.fakeColor);
    // Does not go through RegisterMaterial because the material itself is needed afterwards to set
    // "_Filler".
    auto& heat = Engine::Resources::Emplace<Engine::Material>(kSwordHeatMaterial, kSwordHeatMaterial, Engine::ShaderKind::Lit,
                                                              forge.swords.heatColor);
    heat.SetFloat("_Filler", 0);

    RegisterMeltTimeline();
    Engine::Resources::Emplace<KovrenGame::DragAndDropManagerEventBindings>("DragAndDropManagerEventBindings");
}

Engine::Prefab<KovrenCore::ManagerBase> DragAndDropManagerPrefab() {
    static const Engine::Prefab<KovrenCore::ManagerBase> prefab("DragAndDropManager", []() -> KovrenCore::ManagerBase& {
        const DragRecord& drag = ForgeContentData().forge.drag;
        auto& object = Engine::GameObject::Create("DragAndDropManager");
        // The cursor has to exist before the caster and the manager are set up, since both refer
        // to this one transform.
        auto& cursor = Engine::GameObject::Create("DragCursor", &object.GetTransform());
        auto& casterObject = Engine::GameObject::Create("DragCaster", &object.GetTransform());
        auto& caster = casterObject.AddComponent<KovrenGame::DragCasterSphere>();
        caster.followTransform = Engine::Ref<Engine::Transform>(cursor.GetTransform());
        caster.followSpeed = drag.followSpeed;
        caster.rotationSpeed = drag.rotationSpeed;
        caster.scaleBuffRatio = drag.scaleBuffRatio;
        caster.holdingOffset = drag.holdingOffset;
        // The masks hold one bit per layer, not the layer's number: layer 20 becomes 1 << 20 =
        // 1048576. Passing 20 itself would select layers 2 and 4.
        caster.draggableCastLayers = 1 << kOreLayer;
        caster.ignoreCastLayers = 1 << kForgeDropZoneLayer;
        caster.recordMousePosStep = drag.recordMousePosStep;
        caster.sphereRadius = drag.sphereRadius;

        auto& manager = object.AddComponent<KovrenGame::DragAndDropManager>();
        manager.followCursor = Engine::Ref<Engine::Transform>(cursor.GetTransform());
        manager.dragCaster = Engine::Ref<KovrenGame::DragCasterBase>(caster);
        manager.mouseTempZ = drag.mouseTempZ;
        manager.planeYDistanceFromCamera = drag.planeYDistanceFromCamera;
        manager.useTopDown = true;
        return manager;
    });
    return prefab;
}

}  // namespace KovrenContent
