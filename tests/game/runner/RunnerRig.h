/*
 * Builds sectors, materials and managers in code, so the tests need no asset files. SectorList
 * calls SectorTemplate for each entry, and each template builds its whole object tree when it is
 * instantiated, not when it is listed. MakeSectorManager takes three such lists and leaves the
 * spawning to the frames the test steps. Materials go through the shared resources by name, so a
 * test can look one up again and compare addresses. SectorManagerTest makes the game manager
 * first, because the sector counters live in its core record.
 */
#pragma once
// Small hand-built pieces of the runner world for its tests: a game manager with the tutorial
// done (so the core record is written), sector templates of plain groups of box targets with
// a labelled door, and a sector manager over lists of them.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "game/combat/RigidMaterialSetter.h"
#include "game/core/FloatVariable.h"
#include "game/runner/ChunkGroupKinds.h"
#include "game/runner/ChunkTarget.h"
#include "game/runner/SectorBase.h"
#include "game/runner/SectorDoor.h"
#include "game/runner/SectorManager.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"

namespace KovrenTesting {

// Callers fill this by position, as in {"Boss", SectorTypes::Boss}, so reordering the fields would
// change the recipes without a compile error wherever the types still fit.
struct SectorRecipe {
    std::string name = "Sector";
    KovrenGame::SectorTypes type = KovrenGame::SectorTypes::Level;
    int groups = 2;
    int targetsPerGroup = 3;
    bool levelUpOnBreak = false;
};

// A material asset of that name, made on first use.
inline Engine::Material& RigMaterial(const std::string& name) {
    // Load gives null for a name not yet made, which leads on to the creation below. Later calls
    // get the same object back.
    if (auto* material = Engine::Resources::Load<Engine::Material>(name)) return *material;
    return Engine::Resources::Emplace<Engine::Material>(name, name);
}

inline Engine::Prefab<KovrenGame::SectorBase> SectorTemplate(const SectorRecipe& recipe) {
    // The recipe is captured by value because the factory runs at instantiation, long after a
    // temporary recipe at the call is gone. A reference would dangle.
    return Engine::Prefab<KovrenGame::SectorBase>(recipe.name, [recipe]() -> KovrenGame::SectorBase& {
        auto& object = Engine::GameObject::Create(recipe.name);
        auto& sector = object.AddComponent<KovrenGame::SectorBase>();
        sector.sectorType = recipe.type;
        sector.levelUpOnBreak = recipe.levelUpOnBreak;
        for (int g = 0; g < recipe.groups; ++g) {
            auto& groupObject = Engine::GameObject::Create("Group" + std::to_string(g), &object.GetTransform());
            groupObject.GetTransform().SetLocalPosition({0, 0, 10.0f * static_cast<float>(g)});
            auto& group = groupObject.AddComponent<KovrenGame::ChunkGroupDefault>();
            group.chunkZSize = 8;
            for (int t = 0; t < recipe.targetsPerGroup; ++t) {
                auto& target = Engine::GameObject::Create("Target" + std::to_string(t), &groupObject.GetTransform());
                // Targets sit 2 apart and groups 10 apart, so three targets take z 0, 2 and 4 of
                // their group. A sixth would land at 10, on the first target of the next group.
                target.GetTransform().SetLocalPosition({0, 0, 2.0f * static_cast<float>(t)});
                group.chunkTargetList.emplace_back(target.AddComponent<KovrenGame::ChunkTarget>());
            }
            sector.chunkGroupList.emplace_back(group);
        }
        auto& doorObject = Engine::GameObject::Create("Door", &object.GetTransform());
        auto& door = doorObject.AddComponent<KovrenGame::SectorDoor>();
        auto& label = Engine::GameObject::Create("Label", &doorObject.GetTransform()).AddComponent<Engine::Text>();
        door.nameTextField = Engine::Ref<Engine::Text>(label);
        auto& setter = doorObject.AddComponent<KovrenGame::RigidMaterialSetter>();
        setter.manuelUpdate = true;
        // RigMaterial reuses assets by name, so doors of different sectors share these materials;
        // changing one changes it for them all.
        for (const char* name : {"RoadA", "RoadB"}) door.roadMaterialList.emplace_back(RigMaterial(name));
        for (const char* name : {"DoorA", "DoorB"}) setter.targetMaterialList.emplace_back(RigMaterial(name));
        door.materialSetter = Engine::Ref<KovrenGame::RigidMaterialSetter>(setter);
        door.bonusRoadMaterial = Engine::Ref<Engine::Material>(RigMaterial("RoadBonus"));
        door.bonusDoorMaterial = Engine::Ref<Engine::Material>(RigMaterial("DoorBonus"));
        door.bossRoadMaterial = Engine::Ref<Engine::Material>(RigMaterial("RoadBoss"));
        door.bossDoorMaterial = Engine::Ref<Engine::Material>(RigMaterial("DoorBoss"));
        sector.sectorDoor = Engine::Ref<KovrenGame::SectorDoor>(door);
        return sector;
    });
}

// A game manager over the test's data folder, with the tutorial complete.
inline KovrenEssential::GameManager& MakeGameManager() {
    auto& gm = Engine::GameObject::Create("GameManager").AddComponent<KovrenEssential::GameManager>();
    // Both scores are in place before Construct runs, and the tutorial flag is set after it. The
    // tests that read the saved record back depend on that flag.
    gm.gameScore = &Engine::Resources::Emplace<KovrenCore::FloatVariable>("GameScore");
    gm.permanentScore = &Engine::Resources::Emplace<KovrenCore::FloatVariable>("PermanentScore");
    gm.Construct();
    gm.CoreSaveData().IsTutorialComplete = true;
    return gm;
}

// Names count from 0: a count of 3 with the prefix Tutorial gives Tutorial0 to Tutorial2, and a
// count of 0 an empty list. The count must not be negative, since the cast would make it a huge
// size. Entries share one type; a caller that needs a boss or bonus replaces an entry.
inline std::vector<Engine::Prefab<KovrenGame::SectorBase>> SectorList(const std::string& prefix, int count,
                                                                      KovrenGame::SectorTypes type = KovrenGame::SectorTypes::Level) {
    std::vector<Engine::Prefab<KovrenGame::SectorBase>> list;
    list.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) list.push_back(SectorTemplate({prefix + std::to_string(i), type}));
    return list;
}

// A sector manager over the lists; it spawns its first sector 0.2 s after its first frame.
inline KovrenGame::SectorManager& MakeSectorManager(std::vector<Engine::Prefab<KovrenGame::SectorBase>> tutorial,
                                                    std::vector<Engine::Prefab<KovrenGame::SectorBase>> regular,
                                                    std::vector<Engine::Prefab<KovrenGame::SectorBase>> random) {
    auto& object = Engine::GameObject::Create("SectorManager");
    auto& manager = object.AddComponent<KovrenGame::SectorManager>();
    manager.tutorialSectorList = std::move(tutorial);
    manager.sectorTemplateList = std::move(regular);
    manager.randomSectorTemplateList = std::move(random);
    // The spawn root is an object of its own, not a child of the manager, so destroying the
    // manager leaves it standing.
    manager.sectorSpawnRoot = Engine::Ref<Engine::Transform>(Engine::GameObject::Create("Sectors").GetTransform());
    return manager;
}

}  // namespace KovrenTesting
