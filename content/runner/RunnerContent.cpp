/*
 * Builds the parts of the run: the track's materials, the sector prefabs with their manager, the
 * road and the runner. RegisterRunnerContent has to come before BuildRoad, which fetches by name
 * the materials emplaced there and fails without them. Each sector list becomes prefabs once, on
 * first request, and the manager's prefab hands all three lists to the manager it builds.
 * BuildRoad and BuildRunner make new objects on every call.
 */
#include "content/runner/RunnerContent.h"

#include <string>
#include <utility>

#include "content/camera/CameraRigTarget.h"
#include "content/combat/CombatContent.h"
#include "content/core/Assets.h"
#include "content/input/InputContent.h"
#include "content/runner/RunnerData.h"
#include "content/runner/SectorPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/input/HorizontalSwerveInputController.h"
#include "game/runner/InfiniteMainTarget.h"
#include "game/runner/RoadBase.h"
#include "game/runner/RoadLooper.h"
#include "game/runner/SectorBase.h"
#include "game/runner/SectorManager.h"

namespace KovrenContent {
namespace {

// The prefabs keep the order of the records, so prefab i belongs to record i.
std::vector<Engine::Prefab<KovrenGame::SectorBase>> MakePrefabs(const std::vector<SectorRecord>& records) {
    std::vector<Engine::Prefab<KovrenGame::SectorBase>> prefabs;
    prefabs.reserve(records.size());
    for (const SectorRecord& record : records) prefabs.push_back(MakeSectorPrefab(record));
    return prefabs;
}

// Scales the cube to the full size about its centre, both in the parent's space, so a slab reaches
// half its size to either side. Its material is left to the caller.
Engine::MeshRenderer& Slab(const char* name, Engine::Transform& parent, const Engine::Vector3& centre, const Engine::Vector3& size) {
    auto& object = Engine::GameObject::Create(name, &parent);
    object.GetTransform().SetLocalPosition(centre);
    object.GetTransform().SetLocalScale(size);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(&Engine::Mesh::Primitive(Engine::PrimitiveType::Cube));
    return renderer;
}

}  // namespace

// The "Track_" prefix keeps palette names apart from other materials. TrackMaterial adds the same
// prefix when it looks one up, so the two must change together.
void RegisterRunnerContent() {
    for (const PaletteMaterialRecord& record : RunnerContentData().palette)
        Engine::Resources::Emplace<Engine::Material>("Track_" + record.name, "Track_" + record.name, record.shader, record.color);
    Engine::Resources::Emplace<Engine::Material>(kClearSlotMaterial, kClearSlotMaterial, Engine::ShaderKind::Transparent,
                                                 Engine::Color::Clear());
}

Engine::Material& TrackMaterial(const std::string& name) { return RequireAsset<Engine::Material>("Track_" + name); }

const std::vector<Engine::Prefab<KovrenGame::SectorBase>>& TutorialSectorPrefabs() {
    // Made on the first call and kept, so the returned reference stays valid for later callers;
    // the two lists below work alike.
    static const auto prefabs = MakePrefabs(RunnerContentData().tutorialSectorList);
    return prefabs;
}

const std::vector<Engine::Prefab<KovrenGame::SectorBase>>& RegularSectorPrefabs() {
    static const auto prefabs = MakePrefabs(RunnerContentData().sectorTemplateList);
    return prefabs;
}

const std::vector<Engine::Prefab<KovrenGame::SectorBase>>& RandomSectorPrefabs() {
    static const auto prefabs = MakePrefabs(RunnerContentData().randomSectorTemplateList);
    return prefabs;
}

Engine::Prefab<KovrenCore::ManagerBase> SectorManagerPrefab() {
    static const Engine::Prefab<KovrenCore::ManagerBase> prefab("SectorManager", []() -> KovrenCore::ManagerBase& {
        auto& object = Engine::GameObject::Create("SectorManager");
        auto& manager = object.AddComponent<KovrenGame::SectorManager>();
        manager.tutorialSectorList = TutorialSectorPrefabs();
        manager.sectorTemplateList = RegularSectorPrefabs();
        manager.randomSectorTemplateList = RandomSectorPrefabs();
        // The sectors spawn under the manager, which stands at the world origin.
        auto& root = Engine::GameObject::Create("SectorSpawnRoot", &object.GetTransform());
        manager.sectorSpawnRoot = Engine::Ref<Engine::Transform>(root.GetTransform());
        return manager;
    });
    return prefab;
}

KovrenGame::RoadLooper& BuildRoad() {
    const RoadDesignRecord& road = RunnerContentData().road;
    auto& object = Engine::GameObject::Create("Road");
    auto& looper = object.AddComponent<KovrenGame::RoadLooper>();
    looper.roadSize = road.roadSize;
    looper.respawnDistance = road.respawnDistance;
    for (int i = 0; i < road.pieceCount; ++i) {
        auto& pieceObject = Engine::GameObject::Create("RoadPiece_" + std::to_string(i), &object.GetTransform());
        // The half step places a piece by its middle, so neighbours meet edge to edge. With startZ
        // -10 and roadSize 20, piece 0 is centred at 0 and covers -10 to 10, and piece 1 is
        // centred at 20.
        pieceObject.GetTransform().SetPosition({0, 0, road.startZ + (static_cast<float>(i) + 0.5f) * road.roadSize});
        // Centre -0.1 and height 0.2 put the top at y = 0, the height the runner's ground volume
        // starts from.
        Slab("Surface", pieceObject.GetTransform(), {0, -0.1f, 0}, {road.width, 0.2f, road.roadSize})
            .SetSharedMaterial(&TrackMaterial(road.surfaceMaterial));
        // A slab a little wider than the surface and just under it: its coloured edges are the sides.
        Engine::MeshRenderer& sides = Slab("Sides", pieceObject.GetTransform(), {0, -0.2f, 0}, {road.width + 0.8f, 0.3f, road.roadSize});
        // The order gives the slot numbers: slot 0 is clear and slot 1 carries the side colour.
        // The same renderer goes to the piece as its sideRenderer below.
        sides.SetSharedMaterials({Engine::Ref<Engine::Material>(RequireAsset<Engine::Material>(kClearSlotMaterial)),
                                  Engine::Ref<Engine::Material>(TrackMaterial(road.firstSideMaterial))});
        // The kerbs: a raised strip along each edge, outside the sides and standing above the
        // surface, so they read from the camera behind the hand.
        const float kerbX = road.width / 2 + 0.4f + 0.25f;
        // For a road 6 wide, kerbX is 3 + 0.4 + 0.25 = 3.65. The kerb, 0.5 wide, then runs from
        // 3.4, where the sides end, to 3.9, and its top stands at -0.1 + 0.15 = 0.05.
        for (const auto& [name, x] : {std::pair{"KerbLeft", -kerbX}, std::pair{"KerbRight", kerbX}})
            Slab(name, pieceObject.GetTransform(), {x, -0.1f, 0}, {0.5f, 0.3f, road.roadSize})
                .SetSharedMaterial(&TrackMaterial(road.railMaterial));
        auto& piece = pieceObject.AddComponent<KovrenGame::RoadBase>();
        piece.sideRenderer = Engine::Ref<Engine::Renderer>(sides);
        looper.roadList.emplace_back(piece);
    }
    return looper;
}

KovrenGame::InfiniteMainTarget& BuildRunner() {
    const RunnerDesignRecord& design = RunnerContentData().runner;
    auto& object = Engine::GameObject::Create("Runner");
    // A kinematic body: the runner's colliders (the player's, the blade's) meet the triggers
    // of the track.
    auto& body = object.AddComponent<Engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    // This volume hangs on the runner's root, not under the horizontal target, and covers heights
    // 0 to 0.2.
    auto& ground = object.AddComponent<Engine::BoxCollider>();
    ground.SetIsTrigger(true);
    ground.SetSize({0.8f, 0.2f, 0.8f});
    ground.SetCenter({0, 0.1f, 0});

    // A transform of its own between runner and player takes the sideways steering, apart from the
    // root; the swerve controller and the runner are both given it below.
    auto& horizontal = Engine::GameObject::Create("HorizontalTarget", &object.GetTransform());
    KovrenGame::Player& player = BuildPlayer();
    // The hand sits to the player's right: the player stands off so the blade runs down the
    // middle of the steering range.
    const float handX = player.Hand() ? player.Hand()->GetTransform().LocalPosition().x : 0;
    // False keeps the player's local values instead of its world position; the next line then sets
    // the local position outright.
    player.GetTransform().SetParent(&horizontal.GetTransform(), false);
    player.GetTransform().SetLocalPosition({-handX, 0, 0});
    auto& playerBody = player.GetGameObject().AddComponent<Engine::BoxCollider>();
    // The centre at handX undoes the player's offset. With the hand at x = 0.4 the player stands
    // at -0.4, and the box lies at -0.4 + 0.4 = 0, on the steering line. Without a hand both
    // offsets are 0. Height 1.6 about 0.8 makes it stand on the ground.
    playerBody.SetIsTrigger(true);
    playerBody.SetSize({0.8f, 1.6f, 0.8f});
    playerBody.SetCenter({handX, 0.8f, 0});

    auto& runner = object.AddComponent<KovrenGame::InfiniteMainTarget>();
    runner.autoMove = design.autoMove;
    runner.speed = design.speed;
    runner.stunSpeed = design.stunSpeed;
    runner.horizontalTarget = Engine::Ref<Engine::Transform>(horizontal.GetTransform());
    // AddFinaleToRunner copies this collider and the swerve controller from the runner into the
    // climb, so both must be set before it is called.
    runner.groundCollider = Engine::Ref<Engine::Collider>(ground);
    runner.playerSwerveController =
        Engine::Ref<KovrenGame::HorizontalSwerveInputController>(AddSwerveController(object, horizontal.GetTransform()));
    object.AddComponent<CameraRigTarget>();
    return runner;
}

}  // namespace KovrenContent
