// The ore templates, one per level, and the effect of a merge.
#include <string>

#include "content/art/ParticleArt.h"
#include "content/core/Assets.h"
#include "content/forge/ForgeAssets.h"
#include "content/forge/ForgeContent.h"
#include "content/forge/ForgeData.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/forge/DraggableItemExample.h"
#include "game/forge/OreBase.h"

namespace KovrenContent {
namespace {

// The level label floats over the gem, turned towards the forge camera.
constexpr float kLabelScale = 0.006f;

// Makes the label without its text, which BuildOre sets once the ore component exists. The height
// counts from the ore's own radius, so bigger ores carry their label higher. Both objects are
// created with a RectTransform, which is what makes the static casts below valid.
Engine::Text& MakeOreLabel(Engine::Transform& parent, const OreData& ores, float radius) {
    auto& canvasObject = Engine::GameObject::CreateWith<Engine::RectTransform>("Label", &parent);
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    canvas.SetRenderMode(Engine::RenderMode::WorldSpace);
    auto& rect = static_cast<Engine::RectTransform&>(canvasObject.GetTransform());
    rect.SetSizeDelta({120, 80});
    rect.SetLocalPosition({0, radius + ores.labelHeight, 0});
    rect.SetLocalEulerAngles({ForgeContentData().forge.camera.eulerAngles.x, 0, 0});
    // A world-space canvas takes its size delta as scene units, so 120 by 80 becomes 0.72 by 0.48
    // under an unscaled ore.
    rect.SetLocalScale(Engine::Vector3(kLabelScale));

    auto& textObject = Engine::GameObject::CreateWith<Engine::RectTransform>("Text", &canvasObject.GetTransform());
    auto& textRect = static_cast<Engine::RectTransform&>(textObject.GetTransform());
    // Anchors on opposite corners with a zero size delta make the text fill the canvas, so the
    // label's size is set in one place.
    textRect.SetAnchors({0, 0}, {1, 1});
    textRect.SetSizeDelta({0, 0});
    auto& text = textObject.AddComponent<Engine::Text>();
    text.SetFontSize(ores.labelFontSize);
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    text.SetFontStyle(Engine::FontStyle::Bold);
    text.SetColor(ores.labelColor);
    text.SetRaycastTarget(false);
    return text;
}

// Assembles one ore: physics on the root, the gem below it, then the game component that is given
// references to both. Levels count from 1 and the records from 0, so level 3 reads entry 2. Level
// 0 would wrap to a huge index, which at() rejects.
KovrenGame::OreBase& BuildOre(int level) {
    const ForgeData& data = ForgeContentData();
    const OreLevelRecord& record = data.ores.levels.at(static_cast<size_t>(level - 1));
    auto& object = Engine::GameObject::Create("Ore_L" + std::to_string(level));
    object.SetLayer(kOreLayer);
    auto& body = object.AddComponent<Engine::Rigidbody>();
    body.SetMass(data.ores.mass);
    body.SetDrag(data.ores.drag);
    body.SetAngularDrag(2);
    auto& collider = object.AddComponent<Engine::SphereCollider>();
    collider.SetRadius(record.radius);

    // The gem hangs under a node of its own, so its look can be moved or scaled through meshRoot
    // without touching the body, the collider or the label, which belong to the ore's root.
    auto& meshRoot = Engine::GameObject::Create("MeshRoot", &object.GetTransform());
    auto& gem = Engine::GameObject::Create("Gem", &meshRoot.GetTransform());
    auto& renderer = gem.AddComponent<Engine::SkinnedMeshRenderer>();
    // Mesh and material are looked up by level when the factory runs, not when the template list
    // is made, so both assets have to be registered by the time an ore is created.
    renderer.SetSharedMesh(&RequireAsset<Engine::Mesh>(OreMeshName(level)));
    renderer.SetSharedMaterial(&RequireAsset<Engine::Material>(OreMaterialName(level)));
    Engine::Text& label = MakeOreLabel(object.GetTransform(), data.ores, record.radius);

    auto& ore = object.AddComponent<KovrenGame::OreBase>();
    ore.oreLevel = level;
    // SetLayer takes a layer's index while these two fields hold bit masks: an index of 8 would
    // become 256. The slot mask matches the layer BuildSlot puts on its slots.
    ore.oreLayer = 1 << kOreLayer;
    ore.slotLayer = 1 << kOreSlotLayer;
    ore.oreTextField = Engine::Ref<Engine::Text>(label);
    ore.rb = Engine::Ref<Engine::Rigidbody>(body);
    ore.col = Engine::Ref<Engine::Collider>(collider);
    ore.meshRoot = Engine::Ref<Engine::Transform>(meshRoot.GetTransform());
    ore.blendSkinnedMeshRenderer = Engine::Ref<Engine::SkinnedMeshRenderer>(renderer);
    // The ore remembers the template of its own level. This reads the finished list, so a factory
    // must not run while OreTemplatePrefabs is still filling it: entering the initializer of a
    // function-local static again is undefined behaviour.
    ore.sourcePrefab = OreTemplatePrefabs().at(static_cast<size_t>(level - 1));
    label.SetText(std::to_string(level));

    auto& draggable = object.AddComponent<KovrenGame::DraggableItemExample>();
    draggable.throwSpeed = data.ores.throwSpeed;
    // A dropped ore first asks the ore under the finger to merge, then looks for a slot.
    draggable.onDragEndEvent.Add([target = Engine::Ref<KovrenGame::OreBase>(ore)] {
        if (target) target->CheckNearbyOre();
        // The handle is tested a second time because the merge attempt just before may have left
        // this ore gone.
        if (target) target->CheckSlot();
    });
    return ore;
}

}  // namespace

// The list is built on first use and shared from then on, so later changes to the ore data don't
// add or remove templates. Callers index it with level - 1, which holds as long as the records are
// stored in level order, starting at 1 and without gaps. The factories keep just the level number
// and read the record anew when they run.
const std::vector<Engine::Prefab<KovrenGame::OreBase>>& OreTemplatePrefabs() {
    static const std::vector<Engine::Prefab<KovrenGame::OreBase>> prefabs = [] {
        std::vector<Engine::Prefab<KovrenGame::OreBase>> list;
        for (const OreLevelRecord& record : ForgeContentData().ores.levels)
            list.emplace_back("Ore_L" + std::to_string(record.level),
                              [level = record.level]() -> KovrenGame::OreBase& { return BuildOre(level); });
        return list;
    }();
    return prefabs;
}

// One shared template for merges of any level. The particle cap of 64 leaves room above the burst
// of 28, and the Destroy stop action lets a played effect remove itself, so whoever spawns it need
// not keep track of it. The colour is read from the forge data when the factory runs.
Engine::Prefab<Engine::ParticleSystem> OreMergeEffectPrefab() {
    static const Engine::Prefab<Engine::ParticleSystem> prefab("OreMergeEffect", []() -> Engine::ParticleSystem& {
        auto& object = Engine::GameObject::Create("OreMergeEffect");
        return Art::ConfigureBurst(object.AddComponent<Engine::ParticleSystem>(), {.duration = 0.4f,
                                                                                   .lifetime = 0.6f,
                                                                                   .speed = 3,
                                                                                   .size = 0.15f,
                                                                                   .color = ForgeContentData().ores.mergeParticleColor,
                                                                                   .gravity = 0.4f,
                                                                                   .count = 28,
                                                                                   .maxParticles = 64,
                                                                                   .radius = 0.25f,
                                                                                   .stopAction = Engine::ParticleStopAction::Destroy});
    });
    return prefab;
}

}  // namespace KovrenContent
