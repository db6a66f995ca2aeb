// The ore controller on a hand-built forge (no game manager, no save): the rewarded level's
// re-roll by the highest ore, the template lookup past the last level, and the bulk merge.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/forge/OreBase.h"
#include "game/forge/OreController.h"
#include "game/forge/OreSpawner.h"
#include "support/GameFixture.h"

using KovrenGame::OreBase;
using KovrenGame::OreController;

namespace {

// Builds a small forge in memory and checks how its controller picks levels and merges ores.
// OrePrefab supplies templates whose factory creates an ore with its own body and collider,
// MakeForge hands a run of them to a controller together with a spawner, and the tests then add
// ores by level. Ores stay in the forge for the rest of a test, so later steps build on earlier
// spawns. Remote values come from the fixture's publisher.
Engine::Prefab<OreBase> OrePrefab(int level) {
    return Engine::Prefab<OreBase>("Ore_" + std::to_string(level), [level]() -> OreBase& {
        auto& object = Engine::GameObject::Create("Ore_" + std::to_string(level));
        auto& ore = object.AddComponent<OreBase>();
        ore.oreLevel = level;
        ore.rb = Engine::Ref<Engine::Rigidbody>(object.AddComponent<Engine::Rigidbody>());
        ore.col = Engine::Ref<Engine::Collider>(object.AddComponent<Engine::SphereCollider>());
        return ore;
    });
}

class OreControllerTest : public KovrenTesting::GameFixture {
protected:
    // Templates of levels 1 to `levels`, and no ore yet.
    OreController& MakeForge(int levels) {
        auto& spawner = Engine::GameObject::Create("Spawner").AddComponent<KovrenGame::OreSpawner>();
        spawner.spawnSize = 0;
        auto& object = Engine::GameObject::Create("OreController");
        // The object stays inactive while the templates and the spawner are filled in, so that
        // activation finds both in place. Activating it earlier would start the controller on an
        // empty template list.
        object.SetActive(false);
        auto& controller = object.AddComponent<OreController>();
        for (int level = 1; level <= levels; ++level) controller.oreTemplateList.push_back(OrePrefab(level));
        controller.oreSpawner = Engine::Ref<KovrenGame::OreSpawner>(spawner);
        object.SetActive(true);
        return controller;
    }
};

TEST_F(OreControllerTest, TheRewardedLevelFollowsTheHighestOre) {
    OreController& forge = MakeForge(16);
    forge.RandomizeRewardedLevel();
    EXPECT_EQ(forge.RewardedLevel(), 0) << "with no ore in the forge the level is not rolled";

    const struct {
        int highest;
        std::set<int> levels;
    } cases[] = {{1, {3}}, {3, {5}}, {4, {5}}, {5, {5, 6}}, {7, {7, 8}}, {8, {8}}, {9, {9}}, {10, {9, 10}}, {14, {9, 10}}};
    // The ores pile up from case to case, so the cases must stay in rising order. Each spawn is
    // then the new highest ore, and a lower level placed later would leave the previous highest in
    // charge.
    for (const auto& c : cases) {
        forge.SpawnOre(c.highest);
        std::set<int> seen;
        // Some cases allow two levels, and a single roll shows just one of them. Forty rolls give
        // both a chance to turn up, and the set also catches a level that should not appear.
        for (int roll = 0; roll < 40; ++roll) {
            forge.RandomizeRewardedLevel();
            seen.insert(forge.RewardedLevel());
        }
        EXPECT_EQ(seen, c.levels) << "highest ore " << c.highest;
    }
    // The highest ore is still 14, which would roll 9 or 10. Both lie above the maximum of 7, so
    // the result is exactly 7.
    publisher->ints[OreController::RewardedOreMaxLevelKey] = 7;
    KovrenGame::PublisherExtension::ResetForTests();
    forge.RandomizeRewardedLevel();
    EXPECT_EQ(forge.RewardedLevel(), 7) << "capped by the remote maximum";
    EXPECT_EQ(forge.GetRewardedOreLevel(), 7);
}

TEST_F(OreControllerTest, TheRewardedLevelIsRolledASecondAfterCreationAndThenEveryPeriod) {
    // The period is set before MakeForge, because the controller becomes active inside it.
    publisher->ints[OreController::RewardedOreChangeRateKey] = 2;
    OreController& forge = MakeForge(4);
    forge.SpawnOre(2);
    // The first roll falls at 1 s: nothing at 0.9 s, and level 4 from a highest ore of 2 at 1.1 s.
    StepSeconds(0.9);
    EXPECT_EQ(forge.RewardedLevel(), 0);
    StepSeconds(0.2);
    EXPECT_EQ(forge.RewardedLevel(), 4);
    forge.SpawnOre(3);
    // With a period of 2 s the next roll is due at 3 s. At 2.6 s the new level 3 ore has not
    // changed anything yet, and at 3.2 s it has raised the level to 5.
    StepSeconds(1.5);
    EXPECT_EQ(forge.RewardedLevel(), 4);
    StepSeconds(0.6);
    EXPECT_EQ(forge.RewardedLevel(), 5);
}

TEST_F(OreControllerTest, AboveTheLastTemplateTheLastOneIsUsed) {
    OreController& forge = MakeForge(3);
    EXPECT_EQ(forge.GetOreTemplate(2).Name(), "Ore_2");
    EXPECT_EQ(forge.GetOreTemplate(9).Name(), "Ore_3");
}

TEST_F(OreControllerTest, TheMagnetMergesPairsFromTheLowestLevelUpToItsMaximum) {
    OreController& forge = MakeForge(8);
    for (int level : {1, 1, 1, 1, 3, 5}) forge.SpawnOre(level);
    // One call carries the whole chain of merges. No frame runs between it and the reading of the
    // list, so the merged ores must already be there.
    forge.Magnet(3);
    // A multiset keeps duplicates, so a pair left unmerged would show up.
    std::multiset<int> levels;
    for (const auto& ore : forge.SpawnedOreList()) levels.insert(ore->OreLevel());
    // 1+1, 1+1 -> 2, 2 -> 3, with the 3 already there -> 4; the 4 and the 5 are above the maximum.
    EXPECT_EQ(levels, (std::multiset<int>{4, 5}));
}

}  // namespace
