/*
 * Builds a sector's objects from its record by walking along the track with a running z.
 * MakeSectorPrefab wraps the work in a builder function: it places each chunk group, advances by
 * the length that BuildGroup stored in the group, and closes the sector with a sector door, a melt
 * door or the high-score tower. The positions are local to the sector, which starts at z 0.
 * Materials are looked up by name, so RegisterRunnerContent has to run before a door is built.
 */
#include "content/runner/SectorPrefabs.h"

#include <algorithm>
#include <string>

#include "content/combat/BossContent.h"
#include "content/combat/TargetData.h"
#include "content/combat/TargetPrefabs.h"
#include "content/core/Assets.h"
#include "content/runner/FinaleContent.h"
#include "content/runner/FinaleData.h"
#include "content/runner/RunnerContent.h"
#include "content/runner/RunnerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/RigidMaterialSetter.h"
#include "game/runner/ChunkGroupKinds.h"
#include "game/runner/ChunkGroupPatternCut.h"
#include "game/runner/ChunkHighScore.h"
#include "game/runner/ChunkTarget.h"
#include "game/runner/MeltDoor.h"
#include "game/runner/SectorBase.h"
#include "game/runner/SectorDoor.h"

namespace KovrenContent {
namespace {

// The size is applied as the object's local scale, so anything parented to a box would be
// stretched with it. That is why door parts hang from unscaled roots and not from each other.
Engine::MeshRenderer& Box(const char* name, Engine::Transform& parent, const Engine::Vector3& centre, const Engine::Vector3& size,
                          Engine::Material& material) {
    auto& object = Engine::GameObject::Create(name, &parent);
    object.GetTransform().SetLocalPosition(centre);
    object.GetTransform().SetLocalScale(size);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(&Engine::Mesh::Primitive(Engine::PrimitiveType::Cube));
    renderer.SetSharedMaterial(&material);
    return renderer;
}

// A panel whose colour is set at run time into its second slot.
Engine::MeshRenderer& ColourPanel(const char* name, Engine::Transform& parent, const Engine::Vector3& centre, const Engine::Vector3& size,
                                  Engine::Material& first) {
    auto& renderer = Box(name, parent, centre, size, RequireAsset<Engine::Material>(kClearSlotMaterial));
    // Replaces the single material that Box assigned. The order counts: the clear slot comes first
    // and the colour second, and the first colour stands in until another is set.
    renderer.SetSharedMaterials(
        {Engine::Ref<Engine::Material>(RequireAsset<Engine::Material>(kClearSlotMaterial)), Engine::Ref<Engine::Material>(first)});
    return renderer;
}

// The posts are centred on the door's edges and the lintel rests on them. With width 5 and height
// 3 the posts stand at x -2.5 and 2.5, and the lintel is 5.3 long, reaching the posts' outer faces
// at 2.65, and spans heights 3.0 to 3.3.
void Frame(Engine::Transform& parent, const DoorDesignRecord& doors) {
    Engine::Material& frame = TrackMaterial(doors.frameMaterial);
    const float w = doors.width, h = doors.height;
    Box("PostLeft", parent, {-w / 2, h / 2, 0}, {0.3f, h, 0.3f}, frame);
    Box("PostRight", parent, {w / 2, h / 2, 0}, {0.3f, h, 0.3f}, frame);
    Box("Lintel", parent, {0, h + 0.15f, 0}, {w + 0.3f, 0.3f, 0.3f}, frame);
}

// The runner moves by whole frames: after a slow one (a hitch, a return from another tab) it
// lands units past where it was. A door's volume keeps its near face just before the frame
// and reaches deep beyond it, so the runner always lands inside and no door is run past.
constexpr float kDoorNearFace = -0.3f;
constexpr float kDoorTriggerDepth = 8;

Engine::BoxCollider& DoorTrigger(Engine::GameObject& object, const DoorDesignRecord& doors) {
    auto& trigger = object.AddComponent<Engine::BoxCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetSize({doors.width, doors.height, kDoorTriggerDepth});
    // The centre is worked out from the near face, so a change of depth moves just the far side.
    // With the present values it is -0.3 + 4 = 3.7, and the volume runs from z -0.3 to 7.7 around
    // a frame at 0.
    trigger.SetCenter({0, doors.height / 2, kDoorNearFace + kDoorTriggerDepth / 2});
    return trigger;
}

// Builds an empty text above the door and returns it, leaving the wording to the caller. Both
// objects are created with a RectTransform, which is what makes the static casts valid.
Engine::Text& Label(Engine::Transform& parent, const DoorDesignRecord& doors) {
    auto& canvasObject = Engine::GameObject::CreateWith<Engine::RectTransform>("Label", &parent);
    canvasObject.AddComponent<Engine::Canvas>().SetRenderMode(Engine::RenderMode::WorldSpace);
    auto& canvasRect = static_cast<Engine::RectTransform&>(canvasObject.GetTransform());
    canvasRect.SetSizeDelta({600, 140});
    canvasRect.SetLocalPosition({0, doors.labelHeight, 0});
    // Brings canvas units down to world units: 600 by 140 becomes 6 by 1.4, and the font size of
    // 96 about 0.96. The layout is done in large units and shrunk as a whole.
    canvasRect.SetLocalScale({0.01f, 0.01f, 0.01f});
    auto& textObject = Engine::GameObject::CreateWith<Engine::RectTransform>("LabelText", &canvasObject.GetTransform());
    auto& textRect = static_cast<Engine::RectTransform&>(textObject.GetTransform());
    // Anchors at opposite corners with a zero size delta make the text fill the canvas, so a new
    // canvas size needs no change here.
    textRect.SetAnchors({0, 0}, {1, 1});
    textRect.SetSizeDelta({0, 0});
    auto& text = textObject.AddComponent<Engine::Text>();
    text.SetFontSize(96);
    text.SetColor(Engine::Color::White());
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    return text;
}

KovrenGame::SectorDoor& BuildSectorDoor(Engine::Transform& parent, float z) {
    const DoorDesignRecord& doors = RunnerContentData().doors;
    auto& object = Engine::GameObject::Create("SectorDoor", &parent);
    object.GetTransform().SetLocalPosition({0, 0, z});
    DoorTrigger(object, doors);
    Frame(object.GetTransform(), doors);

    auto& door = object.AddComponent<KovrenGame::SectorDoor>();
    auto& setter = object.AddComponent<KovrenGame::RigidMaterialSetter>();
    setter.manuelUpdate = true;  // the door hands it its colour
    // Filled in the order of the data, because colours are chosen by position in this list.
    for (const std::string& name : doors.levelDoorColors) setter.targetMaterialList.emplace_back(TrackMaterial(name));
    Engine::Material& firstColour = TrackMaterial(doors.levelDoorColors.front());

    auto& levelRoot = Engine::GameObject::Create("LevelDoor", &object.GetTransform());
    // The gate is 0.3 narrower than the door, so it just fits between the posts: for width 5 it is
    // 4.7 wide and ends at 2.35, the posts' inner faces.
    setter.rendererList.emplace_back(
        ColourPanel("Gate", levelRoot.GetTransform(), {0, doors.height / 2, 0}, {doors.width - 0.3f, doors.height, 0.08f}, firstColour));
    auto& bonusRoot = Engine::GameObject::Create("BonusDoor", &object.GetTransform());
    setter.rendererList.emplace_back(
        ColourPanel("Gate", bonusRoot.GetTransform(), {0, doors.height / 2, 0}, {doors.width - 0.3f, doors.height, 0.08f}, firstColour));
    // The crown sits on top of the lintel: for height 3 it spans 3.3 to 3.9. The one setter holds
    // the panels of both roots, the hidden ones too, so whichever root is shown can take its
    // colour from it.
    setter.rendererList.emplace_back(
        ColourPanel("Crown", bonusRoot.GetTransform(), {0, doors.height + 0.6f, 0}, {1.2f, 0.6f, 0.3f}, firstColour));
    // A new door shows its level look; the bonus root stays hidden until it is switched on.
    bonusRoot.SetActive(false);

    // Level root first, bonus root second. The list carries nothing else to tell them apart, so
    // keep this order when adding a root.
    door.doorRootsList = {Engine::Ref<Engine::Transform>(levelRoot.GetTransform()),
                          Engine::Ref<Engine::Transform>(bonusRoot.GetTransform())};
    door.materialSetter = Engine::Ref<KovrenGame::RigidMaterialSetter>(setter);
    for (const std::string& name : doors.roadMaterialList) door.roadMaterialList.emplace_back(TrackMaterial(name));
    door.bonusRoadMaterial = Engine::Ref<Engine::Material>(TrackMaterial(doors.bonusRoadMaterial));
    door.bonusDoorMaterial = Engine::Ref<Engine::Material>(TrackMaterial(doors.bonusDoorMaterial));
    door.bossRoadMaterial = Engine::Ref<Engine::Material>(TrackMaterial(doors.bossRoadMaterial));
    door.bossDoorMaterial = Engine::Ref<Engine::Material>(TrackMaterial(doors.bossDoorMaterial));
    door.nameTextField = Engine::Ref<Engine::Text>(Label(object.GetTransform(), doors));
    return door;
}

// Returns nothing, since the sector keeps no reference to a melt door. Its panel has one fixed
// material, so it needs neither the clear slot nor a material setter, and it has no label.
void BuildMeltDoor(Engine::Transform& parent, float z) {
    const DoorDesignRecord& doors = RunnerContentData().doors;
    auto& object = Engine::GameObject::Create("MeltDoor", &parent);
    object.GetTransform().SetLocalPosition({0, 0, z});
    DoorTrigger(object, doors);
    Frame(object.GetTransform(), doors);
    Box("Lava", object.GetTransform(), {0, doors.height / 2, 0}, {doors.width - 0.3f, doors.height, 0.08f},
        TrackMaterial(doors.meltMaterial));
    object.AddComponent<KovrenGame::MeltDoor>();
}

KovrenGame::ChunkGroupBase& AddGroupComponent(Engine::GameObject& object, ChunkGroupKind kind) {
    switch (kind) {
        case ChunkGroupKind::PatternCut:
            return object.AddComponent<KovrenGame::ChunkGroupPatternCut>();
        case ChunkGroupKind::Door:
            return object.AddComponent<KovrenGame::ChunkGroupDoor>();
        // A boss group behaves as a default group; BuildGroup adds the boss itself. A kind that is
        // not listed in this switch also ends up as a default group.
        case ChunkGroupKind::Boss:
        case ChunkGroupKind::Default:
            break;
    }
    return object.AddComponent<KovrenGame::ChunkGroupDefault>();
}

// The group's origin is the near edge of its first row, in the middle of the road, and its content
// extends towards positive z. The caller reads chunkZSize from the returned group to place the
// next one, so it must be set here.
KovrenGame::ChunkGroupBase& BuildGroup(const ChunkGroupRecord& record, Engine::Transform& parent, float z) {
    const TargetData& targets = TargetContentData();
    auto& object = Engine::GameObject::Create("Group_" + record.name, &parent);
    object.GetTransform().SetLocalPosition({0, 0, z});
    KovrenGame::ChunkGroupBase& group = AddGroupComponent(object, record.kind);

    size_t lanes = 0;
    // The widest row sets the width of the volume and of the cut pattern, as rows may differ in
    // length.
    for (const std::string& row : record.layout) lanes = std::max(lanes, row.size());
    const float length = static_cast<float>(record.layout.size()) * targets.rowSpacing;
    const float width = static_cast<float>(lanes) * targets.laneSpacing;
    group.chunkZSize = length;
    auto& volume = object.AddComponent<Engine::BoxCollider>();
    volume.SetIsTrigger(true);
    // Half a unit wider than the lanes on either side and 3 high from the ground up. The centre is
    // shifted by half the length because the origin is at the near edge.
    volume.SetSize({width + 1, 3, length});
    volume.SetCenter({0, 1.5f, length / 2});
    group.boxCollider = Engine::Ref<Engine::BoxCollider>(volume);

    if (auto* patternCut = dynamic_cast<KovrenGame::ChunkGroupPatternCut*>(&group)) {
        auto& start = Engine::GameObject::Create("PatternStart", &object.GetTransform());
        // The pattern starts at the near left corner and counts in cells: one lane wide each, as
        // many across as the widest row has lanes and as many along as there are rows.
        start.GetTransform().SetLocalPosition({-width / 2, 0, 0});
        patternCut->downAreaPattern.startPoint = Engine::Ref<Engine::Transform>(start.GetTransform());
        patternCut->downAreaPattern.size = targets.laneSpacing;
        patternCut->downAreaPattern.width = static_cast<int>(lanes);
        patternCut->downAreaPattern.height = static_cast<int>(record.layout.size());
    }

    for (size_t r = 0; r < record.layout.size(); ++r) {
        const std::string& row = record.layout[r];
        for (size_t lane = 0; lane < row.size(); ++lane) {
            const TargetRecord* kind = targets.Find(row[lane]);
            // The reader let through only dots and known symbols, so what is skipped here is an
            // empty lane.
            if (!kind) continue;
            Engine::GameObject& target = BuildTarget(*kind, object.GetTransform());
            // Centres the row on the road by its own length. With a lane spacing of 2, three lanes
            // stand at -2, 0 and 2, while a row of two stands at -1 and 1, between them.
            const float x = (static_cast<float>(lane) - static_cast<float>(row.size() - 1) / 2) * targets.laneSpacing;
            // Half a row is added so that targets stand in the middle of their rows: with a row
            // spacing of 2 they are at z 1, 3, 5, and none lies on the volume's edge.
            target.GetTransform().SetLocalPosition({x, 0, (static_cast<float>(r) + 0.5f) * targets.rowSpacing});
            group.chunkTargetList.emplace_back(target.AddComponent<KovrenGame::ChunkTarget>());
        }
    }
    if (record.kind == ChunkGroupKind::Boss) {
        // The boss stands at the group's far end, in the middle of the road.
        Engine::GameObject& boss = BuildBoss(&object.GetTransform());
        // The middle of the last row: three rows spaced 2 apart give a length of 6 and put the
        // boss at 5, inside the group's volume. It joins the target list after the targets of the
        // layout.
        boss.GetTransform().SetLocalPosition({0, 0, std::max(0.0f, length - targets.rowSpacing * 0.5f)});
        group.chunkTargetList.emplace_back(boss.AddComponent<KovrenGame::ChunkTarget>());
    }
    return group;
}

}  // namespace

Engine::Prefab<KovrenGame::SectorBase> MakeSectorPrefab(const SectorRecord& record) {
    // The builder keeps a reference to the record, not a copy, so the record must outlive the
    // prefab. Those in RunnerContentData do; a temporary would leave the reference dangling.
    return Engine::Prefab<KovrenGame::SectorBase>("Sector_" + record.name, [&record]() -> KovrenGame::SectorBase& {
        const RunnerData& data = RunnerContentData();
        auto& object = Engine::GameObject::Create("Sector_" + record.name);
        auto& sector = object.AddComponent<KovrenGame::SectorBase>();
        sector.sectorType = record.type;
        sector.levelUpOnBreak = record.levelUpOnBreak;
        sector.verticalSlice = record.verticalSlice;
        // One distance from the runner's data serves each sector built here; the record has no
        // value of its own for it.
        sector.distanceToPlayer = data.runner.distanceToPlayer;
        float z = 0;
        for (const std::string& name : record.groups) {
            KovrenGame::ChunkGroupBase& group = BuildGroup(*data.FindGroup(name), object.GetTransform(), z);
            sector.chunkGroupList.emplace_back(group);
            // Each step includes a gap after the group. Groups of length 8 and 6 with a gap of 3
            // start at 0 and 11 and leave z at 20.
            z += group.chunkZSize + data.runner.groupGap;
        }
        // Takes back the gap added after the last group and puts the door's gap in its place. In
        // the same example, 20 - 3 + 4 = 21, which is 4 past the last group's end at 17.
        const float doorZ = z - data.runner.groupGap + data.runner.doorGap;
        if (record.door == DoorKind::Finale) {
            // The tower stands where its entry is a door's gap past the last group; it pops in
            // after the groups, and the finale's end takes the run on.
            const float towerZ = doorZ + FinaleContentData().climbTriggerDistance * 2;
            KovrenGame::ChunkHighScore& tower = BuildHighScoreTower(&object.GetTransform());
            tower.GetTransform().SetLocalPosition({0, 0, towerZ});
            // The tower is listed as the last chunk group and the early return skips the doors, so
            // such a sector has no sectorDoor set. Its road length reaches to the tower's own
            // position.
            sector.chunkGroupList.emplace_back(tower);
            sector.roadLenght = towerZ;
            return sector;
        }
        // The finale has returned by now, so the other branch is the melt door, which leaves
        // sectorDoor unset.
        if (record.door == DoorKind::Sector)
            sector.sectorDoor = Engine::Ref<KovrenGame::SectorDoor>(BuildSectorDoor(object.GetTransform(), doorZ));
        else
            BuildMeltDoor(object.GetTransform(), doorZ);
        // The length ends at the door's frame and leaves out the part of the trigger volume that
        // lies beyond it.
        sector.roadLenght = doorZ;
        return sector;
    });
}

}  // namespace KovrenContent
