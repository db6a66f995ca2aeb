// The boss battles of the real track: each boss sector spawned on its own at the stage a
// player meets it, played by a finger that swerves the blade in and out of the boss's trunk;
// the runner stops at the boss, the boss falls before the sword breaks, the next boss level is
// saved and the runner goes on to the door.
#include <gtest/gtest.h>

#include <vector>

#include "CombatRig.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/BossTarget.h"
#include "game/combat/Player.h"
#include "game/combat/SwordBase.h"
#include "game/runner/InfiniteMainTarget.h"
#include "game/runner/SectorManager.h"
#include "game/state/GameManager.h"

using D = KovrenGame::SwordPartsType;
using KovrenCore::Singleton;

namespace {

// A boss sector at the stage a player meets it: the sector level its targets scale by, the
// saved boss level, and the sword's part levels a player has there.
struct Stage {
    const char* sector;
    int sectorLevel;
    int bossLevel;
    int durability, power, speed;
};

class BossBattleTest : public KovrenTesting::CombatFixture, public ::testing::WithParamInterface<Stage> {
protected:
    // Every spawn is the boss sector `name`, its targets scaled for sector level `level`.
    void PlayOnly(const std::string& name, int level) {
        auto sectors = Singleton::Get<KovrenGame::SectorManager>();
        ASSERT_TRUE(sectors);
        for (const auto* list : {&sectors->sectorTemplateList, &sectors->randomSectorTemplateList})
            for (const auto& prefab : *list)
                if (prefab.Name() == "Sector_" + name) sectors->specificSectorTemplate = prefab;
        ASSERT_TRUE(sectors->specificSectorTemplate) << name;
        sectors->spawnSpecificSector = true;
        sectors->fakeSectorLevel = level;
    }
    KovrenEssential::CoreSaveData& Core() { return Singleton::Get<KovrenEssential::GameManager>()->CoreSaveData(); }
};

TEST_P(BossBattleTest, ASwerveInAndOutOfTheBossBeatsItAndTheRunnerGoesOn) {
    const Stage& stage = GetParam();
    LoadGameScene(4);
    Core().IsTutorialComplete = true;
    Core().BossLevel = stage.bossLevel;
    PlayOnly(stage.sector, stage.sectorLevel);
    auto& slots = PlugSlots();
    for (auto [type, level] : {std::pair{D::Durability, stage.durability}, {D::Power, stage.power}, {D::Speed, stage.speed}})
        slots.Enter(type, level);
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent());
    StepSeconds(1.2);
    auto player = Singleton::Get<KovrenGame::Player>();
    ASSERT_TRUE(player && player->MeltedSword());

    const int started = Count<KovrenCore::OnBossBattleStartedREvent>();
    const int hits = Count<KovrenCore::OnBossHitREvent>();
    const int deaths = Count<KovrenCore::OnBossDeathREvent>();
    const int doors = Count<KovrenCore::OnSectorDoorTriggeredREvent>();
    Engine::Ref<KovrenGame::BossTarget> boss;
    KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::OnBossBattleStartedREvent>().Subscribe(
        [&](const KovrenCore::OnBossBattleStartedREvent& e) { boss = e.Boss(); });

    // Press and run straight up the middle to the boss, then sway, blind to the strikes: out to
    // the right of the warning zone and back into the trunk, three times a second (a point
    // every 5 frames).
    std::vector<Engine::Vector2> path(60, Engine::Vector2(540, 600));
    for (int i = 0; i < 200; ++i) path.insert(path.end(), {{540, 600}, {540, 600}, {760, 600}, {760, 600}});
    ScriptDrag(path, 5 * static_cast<int>(path.size()), 1, false);
    ASSERT_TRUE(StepUntil([&] { return Counted(started) > 0; }, 30)) << "the battle never started";
    ASSERT_TRUE(boss);
    const int startHealth = boss->GetCurrentHealth();
    const Engine::Ref<KovrenGame::SwordBase> sword(player->MeltedSword());
    const float durabilityAtStart = sword->CurrentDurability();
    const double startTime = Engine::Time::TimeSinceStart();
    ASSERT_TRUE(StepUntil([&] { return Counted(hits) > 0; }, 10)) << "the blade never reached the boss";
    auto runner = Singleton::Get<KovrenGame::InfiniteMainTarget>();
    EXPECT_FALSE(runner->CanMove()) << "the solid boss stops the runner";
    ASSERT_TRUE(StepUntil([&] { return Counted(deaths) > 0 || !sword || sword->CurrentDurability() <= 0; }, 60));
    ASSERT_EQ(Counted(deaths), 1) << "the sword broke first after " << Counted(hits) << " hits; boss health " << startHealth << " -> "
                                  << (boss ? boss->GetCurrentHealth() : -1);
    RecordProperty("bossHealth", startHealth);
    RecordProperty("bossHits", Counted(hits));
    RecordProperty("battleSeconds", static_cast<int>(Engine::Time::TimeSinceStart() - startTime));
    RecordProperty("durabilityLost", static_cast<int>(durabilityAtStart - sword->CurrentDurability()));
    EXPECT_EQ(Core().BossLevel, stage.bossLevel + 1);
    EXPECT_TRUE(runner->CanMove());
    EXPECT_TRUE(StepUntil([&] { return Counted(doors) > 0; }, 10)) << "the runner never reached the door";
}

INSTANTIATE_TEST_SUITE_P(BossSectors, BossBattleTest,
                         ::testing::Values(Stage{"IronKeep", 6, 0, 3, 4, 2}, Stage{"StoneKeep", 9, 1, 5, 6, 3},
                                           Stage{"Endless_Keep", 14, 2, 8, 9, 5}),
                         [](const ::testing::TestParamInfo<Stage>& info) { return std::string(info.param.sector); });

}  // namespace
