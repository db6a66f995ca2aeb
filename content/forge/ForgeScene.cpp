// The forge in the game scene: the table with its spawner and the three part slots, the
// lava bowl with the places of the melt's swords, the catchers that put dropped ores back,
// the cinematic's director and camera, and the controllers that run it all.
#include <string>

#include "content/combat/CombatContent.h"
#include "content/core/Assets.h"
#include "content/forge/ForgeAssets.h"
#include "content/forge/ForgeContent.h"
#include "content/forge/ForgeData.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/MathUtil.h"
#include "game/forge/CastIgnorer.h"
#include "game/forge/DirectorCameraController.h"
#include "game/forge/DirectorMaterialController.h"
#include "game/forge/DraggableReSpawner.h"
#include "game/forge/MeltController.h"
#include "game/forge/MergeController.h"
#include "game/forge/OreController.h"
#include "game/forge/OreSpawner.h"
#include "game/forge/SwordPartOreSlot.h"
#include "game/state/NewCostList.h"

namespace KovrenContent {
namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;

// Positions are local to `parent`. Most pieces hang directly under the forge, whose origin
// therefore moves them together.
GameObject& Child(const std::string& name, Transform& parent, const Vector3& localPosition) {
    auto& object = GameObject::Create(name, &parent);
    object.GetTransform().SetLocalPosition(localPosition);
    return object;
}

// A primitive of `size` (cube units, a cylinder 1 across and `size.y` tall) with its material.
GameObject& Shape(const std::string& name, Transform& parent, Engine::PrimitiveType type, const Vector3& center, const Vector3& size,
                  const std::string& material) {
    auto& object = Child(name, parent, center);
    const bool cylinder = type == Engine::PrimitiveType::Cylinder;
    // The cylinder primitive is 2 units tall at scale 1 and the cube 1 unit, so the height is
    // halved for the cylinder: a size.y of 0.1 becomes a scale of 0.05.
    object.GetTransform().SetLocalScale(cylinder ? Vector3(size.x, size.y / 2, size.z) : size);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(&Engine::Mesh::Primitive(type));
    renderer.SetSharedMaterial(&RequireAsset<Engine::Material>(material));
    return object;
}

// Size and centre are in the object's own space and get multiplied by its scale. On a cube made by
// Shape, {1, 1, 1} therefore covers it exactly, while on a plain Child the numbers are scene
// units.
Engine::BoxCollider& Box(GameObject& object, const Vector3& size, bool trigger, const Vector3& center = {0, 0, 0}) {
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.SetSize(size);
    box.SetCenter(center);
    box.SetIsTrigger(trigger);
    return box;
}

// A slot's label, standing just behind it and turned towards the forge camera (the table's
// rim would hide it in front).
void WorldLabel(Transform& parent, const std::string& text, const Vector3& localPosition, float pitch) {
    // Unlike the ore's label, the text sits on the canvas object itself. At this scale 200 by 80
    // comes to 1.2 by 0.48 units.
    auto& canvasObject = GameObject::CreateWith<Engine::RectTransform>("Label", &parent);
    canvasObject.AddComponent<Engine::Canvas>().SetRenderMode(Engine::RenderMode::WorldSpace);
    auto& rect = static_cast<Engine::RectTransform&>(canvasObject.GetTransform());
    rect.SetSizeDelta({200, 80});
    rect.SetLocalPosition(localPosition);
    rect.SetLocalEulerAngles({pitch, 0, 0});
    rect.SetLocalScale(Vector3(0.006f));
    auto& label = canvasObject.AddComponent<Engine::Text>(text);
    label.SetFontSize(56);
    label.SetAlignment(Engine::TextAnchor::MiddleCenter);
    label.SetColor(Engine::Color::White());
    label.SetRaycastTarget(false);
}

Engine::ParticleSystem& Fire(const std::string& name, Transform& parent, const Vector3& localPosition, const Engine::Color& color,
                             float rate, bool playing) {
    auto& object = Child(name, parent, localPosition);
    object.GetTransform().SetLocalEulerAngles({-90, 0, 0});  // the cone's +z points up
    auto& fire = object.AddComponent<Engine::ParticleSystem>();
    auto& main = fire.Main();
    main.loop = true;
    main.playOnAwake = playing;
    main.startLifetime = 0.8f;
    main.startSpeed = 1.5f;
    main.startSize = 0.25f;
    main.startColor = color;
    main.maxParticles = 200;
    fire.Emission().rateOverTime = rate;
    fire.Shape().shape = Engine::ParticleShapeType::Cone;
    fire.Shape().angle = 15;
    fire.Shape().radius = 0.9f;
    return fire;
}

void BuildTable(Transform& forge, const TableRecord& table) {
    auto& body = Shape("ForgeTable", forge, Engine::PrimitiveType::Cube, table.center, table.size, kTableMaterial);
    Box(body, {1, 1, 1}, false);
    // The rims stand on the table's top face, so their centre lies half a rim height above it.
    const float top = table.center.y + table.size.y / 2;
    const float rimY = top + table.rimHeight / 2;
    // Moved in by half the rim's thickness so that its outer face is flush with the table's edge:
    // a table 4 wide with a rim of 0.2 gives 1.9, and the rim reaches from 1.8 to 2.
    const float halfX = table.size.x / 2 - table.rimThickness / 2;
    const float halfZ = table.size.z / 2 - table.rimThickness / 2;
    // Both pairs run the full length of their side and overlap in the corners, which leaves no gap
    // for an ore to slip through.
    const Vector3 alongX(table.size.x, table.rimHeight, table.rimThickness);
    const Vector3 alongZ(table.rimThickness, table.rimHeight, table.size.z);
    const struct {
        const char* name;
        Vector3 center;
        Vector3 size;
    } rims[] = {
        {"RimFront", {table.center.x, rimY, table.center.z - halfZ}, alongX},
        {"RimBack", {table.center.x, rimY, table.center.z + halfZ}, alongX},
        {"RimLeft", {table.center.x - halfX, rimY, table.center.z}, alongZ},
        {"RimRight", {table.center.x + halfX, rimY, table.center.z}, alongZ},
    };
    for (const auto& rim : rims)
        Box(Shape(rim.name, forge, Engine::PrimitiveType::Cube, rim.center, rim.size, kRimMaterial), {1, 1, 1}, false);
}

// Builds one slot with its trigger, socket, snap point and landing point, and returns the
// component for MergeController's list. Object names carry the number of the sword part, so two
// records for the same part would share their names.
KovrenGame::SwordPartOreSlot& BuildSlot(Transform& forge, const ForgeLayoutRecord& layout, const SlotRecord& record) {
    const std::string part = std::to_string(static_cast<int>(record.part));
    auto& object = Child("OreSlot_" + part, forge, record.position);
    // Ores search for slots with a mask made from this same layer, so a slot on another layer
    // would not be found.
    object.SetLayer(kOreSlotLayer);
    // The slot is found by the trigger an ore's slot search hits; the socket below holds a
    // dynamic ore up.
    Box(object, {layout.slotSize.x, 0.3f, layout.slotSize.z}, true);
    // Centred 0.05 up and 0.1 tall, the socket stands from 0 to 0.1. The trigger around the slot's
    // origin reaches up to 0.15, so it still sticks out above the socket's top.
    auto& socket = Shape("Socket", object.GetTransform(), Engine::PrimitiveType::Cylinder, {0, 0.05f, 0},
                         {layout.slotSize.x, 0.1f, layout.slotSize.z}, SlotMaterialName(record.part));
    // Twice as tall in local space to match the cylinder mesh: with Shape's halved scale, 2 * 0.05
    // gives back the height of 0.1.
    Box(socket, {1, 2, 1}, false);
    auto& snapRoot = Child("SnapRoot", object.GetTransform(), {0, layout.snapHeight, 0});
    if (!record.label.empty())
        WorldLabel(object.GetTransform(), record.label, {0, 0.3f, layout.slotSize.z / 2 + 0.25f}, layout.camera.eulerAngles.x);
    // Child of the forge and not of the slot, so the record's landing point is measured from the
    // forge's origin, like the slot's position.
    auto& landing = Child("Landing_" + part, forge, record.landing);

    auto& slot = object.AddComponent<KovrenGame::SwordPartOreSlot>();
    slot.swordPartType = record.part;
    slot.oreSnapRoot = Engine::Ref<Transform>(snapRoot.GetTransform());
    slot.fallSpawnRoot = Engine::Ref<Transform>(landing.GetTransform());
    // The default level counts from 1 and has to be one of the ore levels; otherwise at() throws
    // while the scene is being built.
    slot.defaultOreTemplate = OreTemplatePrefabs().at(static_cast<size_t>(layout.defaultOreLevel - 1));
    slot.allSwordPartsContainerData = &RequireAsset<KovrenGame::SwordPartsContainerData>(kAllSwordPartsAsset);
    slot.defaultSwordPartsContainerData = &RequireAsset<KovrenGame::SwordPartsContainerData>(kDefaultSwordPartsAsset);
    return slot;
}

// Makes `object` send ores back on entering its trigger, not on leaving it. Both callers add a
// trigger Box to the object first. The points belong to the forge, so they stay put when the
// catcher moves. Two catchers make two sets with the same names, so a point can't be told apart by
// its name.
void AddCatcher(GameObject& object, const ForgeLayoutRecord& layout, Transform& forge) {
    auto& catcher = object.AddComponent<KovrenGame::DraggableReSpawner>();
    catcher.useTriggers = true;
    catcher.useExit = false;
    int index = 0;
    for (const Vector3& point : layout.respawnPoints)
        catcher.spawnTransforms.emplace_back(Child("RespawnPoint_" + std::to_string(index++), forge, point).GetTransform());
}

// Carries the parts the melt stage drives from BuildBowl to BuildMeltStage. The pointers own
// nothing; the components belong to their scene objects.
struct BowlParts {
    Engine::SkinnedMeshRenderer* lava;
    Engine::ParticleSystem* lowFire;
    Engine::ParticleSystem* highFire;
};

BowlParts BuildBowl(Transform& forge, const ForgeLayoutRecord& layout) {
    const BowlRecord& bowl = layout.bowl;
    auto& root = Child("LavaBowl", forge, bowl.center);
    auto& bowlBody = Child("Bowl", root.GetTransform(), {0, 0, 0});
    // The shell gets a renderer and no collider; what ores meet here are the boxes added below.
    auto& bowlRenderer = bowlBody.AddComponent<Engine::MeshRenderer>();
    bowlRenderer.SetMesh(&RequireAsset<Engine::Mesh>(kBowlMesh));
    bowlRenderer.SetSharedMaterial(&RequireAsset<Engine::Material>(kBowlMaterial));

    // A skinned renderer, since the lava's rise is a blend shape of its mesh. The node's own
    // height is the level at rest.
    auto& lava = Child("Lava", root.GetTransform(), {0, bowl.lavaHeight, 0});
    auto& lavaRenderer = lava.AddComponent<Engine::SkinnedMeshRenderer>();
    lavaRenderer.SetSharedMesh(&RequireAsset<Engine::Mesh>(kLavaMesh));
    lavaRenderer.SetSharedMaterial(&RequireAsset<Engine::Material>(kLavaMaterial));
    // The released ores land on the lava and melt there.
    Box(lava, {bowl.lavaRadius * 2, 0.1f, bowl.lavaRadius * 2}, false, {0, -0.05f, 0});
    // An ore dropped into the bowl goes back onto the table.
    auto& lavaCatcher = Child("LavaCatcher", lava.GetTransform(), {0, 0.15f, 0});
    // Spans 0.05 to 0.25 above the lava's surface, so an ore passes through it before it comes to
    // rest. As a child of the lava it moves along with it.
    Box(lavaCatcher, {bowl.lavaRadius * 2, 0.2f, bowl.lavaRadius * 2}, true);
    AddCatcher(lavaCatcher, layout, forge);

    // Carrying an ore over the bowl lets go of it.
    auto& dropZone = Child("BowlDropZone", root.GetTransform(), {0, bowl.height + 0.1f, 0});
    // The zone has its own layer, apart from ores and slots, so a search masked to either of those
    // does not hit it.
    dropZone.SetLayer(kForgeDropZoneLayer);
    // Begins level with the rim and reaches 0.2 above it. The box is a square around the round
    // bowl, so its corners stick out past the rim.
    Box(dropZone, {bowl.radius * 2, 0.2f, bowl.radius * 2}, true);
    dropZone.AddComponent<KovrenGame::CastIgnorer>();

    auto& lowFire = Fire("LowFire", root.GetTransform(), {0, 0.05f, 0}, bowl.fireColor, 12, true);
    // Built silent with five times the low fire's rate; MeltController receives both and can
    // switch between them.
    auto& highFire = Fire("HighFire", root.GetTransform(), {0, 0.05f, 0}, bowl.fireColor, 60, false);
    return {&lavaRenderer, &lowFire, &highFire};
}

// Sets up the places for the swords, the camera rig and the timeline's director, then gives
// MeltController its references. It needs the bowl's parts, so BuildBowl has to run first.
void BuildMeltStage(Transform& forge, const ForgeLayoutRecord& layout, const BowlParts& bowl) {
    auto& spawnRoot = Child("SwordSpawnRoot", forge, layout.swords.spawnRoot);
    auto& fakeRoot = Child("SwordFakeRoot", forge, layout.swords.fakeRoot);
    auto& lavaRoot = Child("SwordLavaRoot", forge, layout.swords.lavaRoot);
    // The swords stand upright, blade up.
    for (GameObject* root : {&spawnRoot, &fakeRoot, &lavaRoot}) root->GetTransform().SetLocalEulerAngles({-90, 0, 0});

    const CinematicData& cinematic = ForgeContentData().cinematic;
    // The name is also a key: the loop below looks for cinematic tracks with the target
    // "DirectorCamera". A Rotation track found there needs at least one key, because its first
    // value is taken. With several such tracks the last one wins, and with none the object keeps
    // the rotation it was created with.
    auto& cameraObject = Child("DirectorCamera", forge, {0, 0, 0});
    auto& camera = cameraObject.AddComponent<KovrenGame::DirectorCameraController>();
    camera.usePos = true;
    camera.useRot = true;
    // The two Z limits that follow go with this flag and come from the same cinematic data as the
    // field-of-view curve.
    camera.useMinMaxZ = true;
    camera.minPosZ = cinematic.minPosZ;
    camera.maxPosZ = cinematic.maxPosZ;
    for (const CinematicKey& key : cinematic.fovCurve) camera.fovCurve.AddKey(static_cast<float>(key.time), key.value);
    // The view's angles are the cinematic's: it starts on the first of them.
    for (const CinematicTransformTrack& track : cinematic.transformTracks)
        if (track.target == "DirectorCamera" && track.property == "Rotation")
            cameraObject.GetTransform().SetLocalEulerAngles(track.keys.front().value);
    auto& material = cameraObject.AddComponent<KovrenGame::DirectorMaterialController>();

    auto& directorObject = Child("MeltDirector", forge, {0, 0, 0});
    auto& director = directorObject.AddComponent<Engine::PlayableDirector>();
    director.SetPlayableAsset(&RequireAsset<Engine::TimelineAsset>(kMeltTimelineAsset));
    // The timeline must not start with the scene; MeltController gets the director and can start
    // it when a melt begins.
    director.SetPlayOnAwake(false);
    // Hold keeps the last frame once the timeline has run out, instead of letting the animated
    // values fall back.
    director.SetWrapMode(Engine::DirectorWrapMode::Hold);

    auto& melt = directorObject.AddComponent<KovrenGame::MeltController>();
    melt.swordTemplate = SwordTemplatePrefab();
    melt.director = Engine::Ref<Engine::PlayableDirector>(director);
    melt.defaultSwordPartContainerData = &RequireAsset<KovrenGame::SwordPartsContainerData>(kDefaultSwordPartsAsset);
    melt.bowlLavaSkinnedRenderer = Engine::Ref<Engine::SkinnedMeshRenderer>(bowl.lava);
    melt.lavaMaterial = &RequireAsset<Engine::Material>(kSwordLavaMaterial);
    melt.fakeMaterial = &RequireAsset<Engine::Material>(kSwordFakeMaterial);
    melt.heatMaterial = &RequireAsset<Engine::Material>(kSwordHeatMaterial);
    melt.swordSpawnRoot = Engine::Ref<Transform>(spawnRoot.GetTransform());
    melt.swordFakeRoot = Engine::Ref<Transform>(fakeRoot.GetTransform());
    melt.swordLavaRoot = Engine::Ref<Transform>(lavaRoot.GetTransform());
    // This is the lava's own object, not the whole bowl: hiding or moving it takes the landing box
    // and the catcher along but leaves the shell, the drop zone and the fires.
    melt.lavaRoot = Engine::Ref<GameObject>(bowl.lava->GetGameObject());
    melt.lowFireParticle = Engine::Ref<Engine::ParticleSystem>(bowl.lowFire);
    melt.highFireParticle = Engine::Ref<Engine::ParticleSystem>(bowl.highFire);
    melt.directorCameraController = Engine::Ref<KovrenGame::DirectorCameraController>(camera);
    melt.directorMaterialController = Engine::Ref<KovrenGame::DirectorMaterialController>(material);
    melt.lavaDownVector = layout.bowl.lavaDown;
}

}  // namespace

// Entry point for the whole forge. The order follows what the parts need from each other: the root
// first, the spawner before OreController, and the bowl before the melt stage. The assets fetched
// by name on the way must already be registered.
void BuildForge() {
    const ForgeData& data = ForgeContentData();
    const ForgeLayoutRecord& layout = data.forge;
    auto& root = GameObject::Create("Forge");
    root.GetTransform().SetPosition(layout.origin);
    Transform& forge = root.GetTransform();

    // A bare transform that marks the view, without a camera component. MergeController receives
    // it below, and the labels take their pitch from the same angles.
    auto& cameraPoint = Child("ForgeCamera", forge, layout.camera.position);
    cameraPoint.GetTransform().SetLocalEulerAngles(layout.camera.eulerAngles);
    BuildTable(forge, layout.table);

    // Spawned ores are collected under this node, apart from the fixed pieces of the forge.
    auto& ores = Child("Ores", forge, {0, 0, 0});
    auto& spawner = Child("OreSpawner", forge, layout.spawnerPosition).AddComponent<KovrenGame::OreSpawner>();
    spawner.spawnRoot = Engine::Ref<Transform>(ores.GetTransform());
    spawner.spawnSize = layout.spawnSize;

    auto& merge = Child("MergeController", forge, {0, 0, 0}).AddComponent<KovrenGame::MergeController>();
    merge.cameraTransform = Engine::Ref<Transform>(cameraPoint.GetTransform());
    // The list keeps the order of the layout's slots, so reordering the data reorders the slots
    // for MergeController too.
    for (const SlotRecord& record : layout.slots) merge.oreSlotList.emplace_back(BuildSlot(forge, layout, record));

    const BowlParts bowl = BuildBowl(forge, layout);
    // Below the table: an ore that falls off it comes back.
    auto& floor = Child("FloorCatcher", forge, {0, -0.6f, 0});
    // With its centre at -0.6 and a height of 1 the box runs from -1.1 to -0.1, so its top lies
    // just below the forge's origin. The thickness gives a fast-falling ore more room to be
    // noticed, and 40 units each way catch those that roll far.
    Box(floor, {40, 1, 40}, true);
    AddCatcher(floor, layout, forge);
    BuildMeltStage(forge, layout, bowl);

    auto& controller = Child("OreController", forge, {0, 0, 0}).AddComponent<KovrenGame::OreController>();
    // The layout holds the bare name of the cost list: a value of Forge would fetch the asset
    // CostList_Forge.
    controller.costList = &RequireAsset<KovrenEssential::NewCostList>("CostList_" + layout.economy.costList);
    // Entry 0 is level 1, the same rule as in OreTemplatePrefabs, so a level always needs the step
    // down by one before it is used as an index here.
    controller.oreTemplateList = OreTemplatePrefabs();
    controller.oreSpawner = Engine::Ref<KovrenGame::OreSpawner>(spawner);
    controller.oreMergeParticleTemplate = OreMergeEffectPrefab();
    controller.oreMergeParticleScale = layout.economy.mergeParticleScale;
    controller.startPrice = layout.economy.startPrice;
    controller.sectorLevelToIncreaseOrbLevel = layout.economy.sectorLevelToIncreaseOrbLevel;
    controller.maxOrbLevel = layout.economy.maxOrbLevel;
    controller.oreLevelsExample = layout.economy.startingOres;

    BuildForgePanel();
}

}  // namespace KovrenContent
