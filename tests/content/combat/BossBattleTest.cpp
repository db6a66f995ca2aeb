// The boss battle on the real track: a boss sector spawned on its own, played by a finger
// that swerves the blade into the boss and out of its warning zone; the runner stops at the
// boss, the boss falls, the next boss level is saved and the runner goes on to the door.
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

class BossBattleTest : public KovrenTesting::CombatFixture {
protected:
    // Every spawn is the boss sector `name`, its targets scaled for sector level `level`.
    void PlayOnly(const std::string& name, int level) {
        auto sectors = Singleton::Get<KovrenGame::SectorManager>();
        ASSERT_TRUE(sectors);
        for (const auto& prefab : sectors->sectorTemplateList)
            if (prefab.Name() == "Sector_" + name) sectors->specificSectorTemplate = prefab;
        sectors->spawnSpecificSector = true;
        sectors->fakeSectorLevel = level;
    }
    KovrenEssential::CoreSaveData& Core() { return Singleton::Get<KovrenEssential::GameManager>()->CoreSaveData(); }
};

TEST_F(BossBattleTest, ASwerveInAndOutOfTheBossBeatsTheFirstBossAndTheRunnerGoesOn) {
    LoadGameScene(4);
    Core().IsTutorialComplete = true;
    PlayOnly("IronKeep", 6);
    auto& slots = PlugSlots();
    for (auto [type, level] : {std::pair{D::Durability, 3}, {D::Power, 4}, {D::Speed, 2}}) slots.Enter(type, level);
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

    // Press and run straight up the middle to the boss, then sway: out to the right of its
    // warning zone and back into its trunk, three times a second (a point every 5 frames).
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
    EXPECT_EQ(Core().BossLevel, 1);
    EXPECT_TRUE(runner->CanMove());
    EXPECT_TRUE(StepUntil([&] { return Counted(doors) > 0; }, 10)) << "the runner never reached the door";
}

}  // namespace
