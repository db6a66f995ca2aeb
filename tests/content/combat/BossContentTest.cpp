// The boss on the real content: the body and the table entry of the saved boss level, the
// battle that starts when the player comes near, the strike every 2.2 s, and the death that
// saves the next boss level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CombatRig.h"
#include "content/combat/BossContent.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/storage/AtomicFile.h"
#include "game/combat/BossAttackIndicator.h"
#include "game/combat/BossBase.h"
#include "game/combat/BossStats.h"
#include "game/combat/BossTarget.h"
#include "game/combat/DemolishRoot.h"
#include "game/combat/Player.h"
#include "game/combat/Stunner.h"
#include "game/combat/SwordBase.h"
#include "game/runner/InfiniteMainTarget.h"
#include "game/state/GameManager.h"
#include "game/state/SavePathHelper.h"

using namespace KovrenGame;
using KovrenCore::Singleton;

namespace {

// Builds bosses from the real prefab and stats table and checks body choice, scaling, hits,
// plates, strike timing, death and the boss weapon. A test first adjusts the table or the save
// data, then makes the boss, because the body and stats are chosen from both at that moment. Hits
// and blade contacts are called directly rather than through physics, so damage can be followed
// exactly, while timed behaviour is reached by stepping frames. Event counters are created before
// the action they count, and the returned number is later used to read the count.
class BossContentTest : public KovrenTesting::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        LoadGameScene(1);
        game = Singleton::Get<KovrenEssential::GameManager>().Get();
        // The core file is not written before the tutorial is complete, and the death test reads
        // that file back.
        game->CoreSaveData().IsTutorialComplete = true;
        table = Engine::Resources::Load<BossStatsData>("BossStatsData");
        ASSERT_NE(table, nullptr);
    }
    // The saved level is set before the boss is made because the choice of body and stats depends
    // on it. Choosing is called by hand here, so both can be read without stepping a frame.
    BossTarget& MakeBoss(int bossLevel) {
        game->CoreSaveData().BossLevel = bossLevel;
        BossTarget& boss = Engine::Instantiate(KovrenContent::BossPrefab());
        boss.GetTransform().SetPosition({0, 0, 100});
        boss.ChooseBodyAndStats();
        return boss;
    }

    // A boss built at its first frame, as a boss sector builds it.
    BossTarget& BuiltBoss(int bossLevel) {
        BossTarget& boss = MakeBoss(bossLevel);
        // The slice target's health and stats are ready only after this frame, so tests that read
        // or hit it use this method instead of the plain one.
        StepFrames(1);
        return boss;
    }
    // Finds the plates of the first active body, which must carry a DemolishRoot. When no body is
    // active it throws, so the test fails with a reason instead of using a missing object.
    DemolishRoot& ShownPlates(BossTarget& boss) {
        for (const auto& body : boss.bossList)
            if (body->GetGameObject().ActiveSelf()) return *body->GetGameObject().GetComponent<DemolishRoot>();
        throw std::logic_error("no body shown");
    }

    KovrenEssential::GameManager* game = nullptr;
    BossStatsData* table = nullptr;
};

TEST_F(BossContentTest, LevelFiveWithThreeBodiesAndFourEntriesShowsBodyTwoAndTheLastEntry) {
    // Four entries against three bodies make the two rules differ: level 5 wraps to body 5 mod 3 =
    // 2, but stops at the last entry, index 3.
    table->bossStatsList.resize(4);
    BossTarget& boss = MakeBoss(5);
    ASSERT_EQ(boss.bossList.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(boss.bossList[i]->GetGameObject().ActiveSelf(), i == 2) << i;
    EXPECT_EQ(boss.BossName(), table->bossStatsList[3].BossName());
    // Only the lookups are wrapped or limited; the boss keeps reporting the saved level 5.
    EXPECT_EQ(boss.BossLevel(), 5);
    EXPECT_EQ(boss.BossAnimator(), boss.bossList[2]->Animator());
    EXPECT_EQ(boss.bossList[2]->BossSword()->GetBossTarget(), &boss);
    EXPECT_EQ(boss.AttackIndicator()->stunner->GetBossTarget(), &boss);
}

TEST_F(BossContentTest, AnEmptyTableBuildsTheFallbackBoss) {
    // Cleared before the boss is made, so the choice finds no entry and has to use its built-in
    // values.
    table->bossStatsList.clear();
    BossTarget& boss = BuiltBoss(2);
    EXPECT_EQ(boss.BossName(), "MELKOR");
    const SliceTargetBase& body = *boss.SliceTarget();
    EXPECT_EQ(body.bossName, "MELKOR");
    EXPECT_FLOAT_EQ(body.MaxHealth(), 100);
    EXPECT_FLOAT_EQ(body.TempHealth(), 100);
    EXPECT_EQ(body.Strength(), 10);
    EXPECT_EQ(body.Damage(), 1);
    EXPECT_EQ(body.RewardValue(), 100);
    EXPECT_EQ(body.Endurance(), 0);
    EXPECT_EQ(boss.GetBossMaxHealth(), 100);
}

TEST_F(BossContentTest, TheTableValuesComeBackAfterTheScalingAndTheCurrentHealthKeepsTheScaledValue) {
    // Set before the boss is built, because the sector level enters the health scaling: 0.12 x 10
    // x 160 adds 192.
    game->CoreSaveData().SectorLevel = 10;
    BossTarget& boss = BuiltBoss(1);
    const BossStats& entry = table->bossStatsList[1];
    const SliceTargetBase& body = *boss.SliceTarget();
    EXPECT_FLOAT_EQ(body.TempHealth(), static_cast<float>(entry.Health()));
    EXPECT_EQ(body.Strength(), entry.Str());
    EXPECT_EQ(body.RewardValue(), entry.Reward());
    // health 160 + nearest(0.12 x 10 x 160) = 352
    EXPECT_FLOAT_EQ(body.CurrentHealth(), 352);
    EXPECT_EQ(boss.GetCurrentHealth(), 352);
    // The maximum stays at the table's 160 while the current health is 352, so current health can
    // be above the maximum.
    EXPECT_EQ(boss.GetBossMaxHealth(), entry.Health());
    EXPECT_FLOAT_EQ(boss.CachedMaxHealth, static_cast<float>(entry.Health()));
}

TEST_F(BossContentTest, AHitTakesThePercentOfTheReferenceHealthPlusThePowerLevelAndStopsTheRunner) {
    // A single entry serves level 0. The last argument is the percentage a hit takes, so 5 on a
    // reference health of 100 is 5 points before the power level is added.
    table->bossStatsList.assign(1, BossStats("TESTER", 100, 10, 1, 100, 5));
    BossTarget& boss = BuiltBoss(0);
    SliceTargetBase& body = *boss.SliceTarget();
    ASSERT_FLOAT_EQ(body.CurrentHealth(), 100);
    SwordBase& sword = MakeSword({{KovrenGame::SwordPartsType::Power, 3}});
    auto runner = Singleton::Get<InfiniteMainTarget>();
    // The runner is set moving first, so that finding it stopped below is the effect of the hits.
    runner->StartMove();
    const int bossHits = Count<KovrenCore::OnBossHitREvent>();
    const int sliceHits = Count<KovrenCore::OnSliceTargetHitREvent>();
    const int stuns = Count<KovrenCore::PlayerStunnedREvent>();
    body.OnSwordHit(&sword, false);
    EXPECT_FLOAT_EQ(body.CurrentHealth(), 92) << "100 / 100 x 5 + power level 3";
    // The second hit passes true, the flag for a hit without damage, yet takes the same 5 + 3 = 8
    // points, from 92 to 84.
    body.OnSwordHit(&sword, true);
    EXPECT_FLOAT_EQ(body.CurrentHealth(), 84) << "a boss takes its percentage even from a hit that does no damage";
    EXPECT_FALSE(runner->CanMove());
    EXPECT_EQ(Counted(bossHits), 2);
    EXPECT_EQ(Counted(sliceHits), 0) << "no wear, heat or hand shake from hitting a boss";
    EXPECT_EQ(Counted(stuns), 0);
}

TEST_F(BossContentTest, TheShownBodysFourPlatesBreakAsHealthFallsThroughTheThresholds) {
    table->bossStatsList.assign(1, BossStats("TESTER", 100, 10, 1, 100, 5));
    BossTarget& boss = BuiltBoss(0);
    SliceTargetBase& body = *boss.SliceTarget();
    DemolishRoot& plates = ShownPlates(boss);
    ASSERT_EQ(plates.RemainingParts(), 4);
    SwordBase& sword = MakeSword({});  // power level 0: 5 a hit
    const int reactions = Count<KovrenCore::BossTakeDamage>();
    // (health after the hit, plates left): below 100, 80, 60 and 40 % a plate falls.
    const struct {
        // A health exactly on a threshold keeps its plate: at 80 three are left, and the second
        // falls only at 75.
        float health;
        int plates;
    } steps[] = {{95, 3}, {90, 3}, {85, 3}, {80, 3}, {75, 2}, {60, 2}, {55, 1}, {45, 1}, {40, 1}, {35, 0}};
    float health = 100;
    for (const auto& step : steps) {
        // Some rows need more than one hit, such as 55 to 45, which takes two. The rows must go
        // down in multiples of 5, or the expected health would no longer match the row.
        while (health > step.health) {
            body.OnSwordHit(&sword, false);
            health -= 5;
        }
        EXPECT_FLOAT_EQ(body.CurrentHealth(), step.health);
        EXPECT_EQ(plates.RemainingParts(), step.plates) << "at health " << step.health;
    }
    // Falling from 100 to 35 takes thirteen hits, but no frame is stepped between them, so they
    // all land at the same game time and share one reaction.
    EXPECT_EQ(Counted(reactions), 1) << "one take-damage reaction within 5 s";
    // The animator needs some frames before it reports the state that the reaction asked for.
    StepSeconds(0.1);
    EXPECT_EQ(boss.BossAnimator()->GetCurrentAnimatorStateInfo(0).IsName("TakeDamage"), true);
}

TEST_F(BossContentTest, ANegativeSavedLevelStillShowsABody) {
    // In C++ -4 % 3 is -1, which is no valid index, so the choice of body has to wrap a negative
    // remainder up to 2.
    BossTarget& boss = MakeBoss(-4);
    int shown = 0;
    for (const auto& body : boss.bossList) shown += body->GetGameObject().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(boss.bossList[2]->GetGameObject().ActiveSelf()) << "-4 mod 3 is 2";
}

TEST_F(BossContentTest, TheBattleStartsNearTheBossAndStrikesEveryTwoPointTwoSeconds) {
    BossTarget& boss = MakeBoss(0);
    auto& player = Engine::GameObject::Create("Runner");
    player.GetTransform().SetPosition({0, 0, 60});
    // The boss stands at z 100 and measures from this transform. At z 60 the runner is 40 away and
    // nothing starts; at z 80 it is 20 away and the battle begins.
    boss.playerTransform = player.GetTransform();
    const int started = Count<KovrenCore::OnBossBattleStartedREvent>();
    StepSeconds(0.2);
    EXPECT_FALSE(boss.IsBattleStarted());
    player.GetTransform().SetPosition({0, 0, 80});
    StepFrames(2);
    ASSERT_TRUE(boss.IsBattleStarted());
    EXPECT_EQ(Counted(started), 1);

    Engine::Collider& strike = *boss.AttackIndicator()->collider;
    // Counted from the start check, the strike is off at 1.9 s, on at 2.05, off again at 2.25 and
    // 4.1, and on at 4.2. The battle began within the two frames before that check, so the real
    // times are slightly later.
    StepSeconds(1.9);
    EXPECT_FALSE(strike.Enabled()) << "two seconds of warning";
    StepSeconds(0.15);
    EXPECT_TRUE(strike.Enabled()) << "then the strike";
    StepSeconds(0.2);
    EXPECT_FALSE(strike.Enabled());
    StepSeconds(1.85);
    EXPECT_FALSE(strike.Enabled());
    StepSeconds(0.1);
    EXPECT_TRUE(strike.Enabled()) << "the next strike 2.2 s after the first";
}

TEST_F(BossContentTest, DeathSavesTheNextBossLevelAndLetsTheRunnerGoOn) {
    // At 50 percent of 100 and no power level, the first hit leaves the boss alive at 50 and the
    // second kills it.
    table->bossStatsList.assign(1, BossStats("TESTER", 100, 10, 1, 100, 50));
    BossTarget& boss = BuiltBoss(0);
    // Taken before the death and held as a Ref, so that the test can check afterwards that the
    // indicator still exists and is merely hidden.
    const Engine::Ref<BossAttackIndicator> indicator(boss.AttackIndicator());
    const int deaths = Count<KovrenCore::OnBossDeathREvent>();
    auto runner = Singleton::Get<InfiniteMainTarget>();
    SwordBase& sword = MakeSword({});
    boss.SliceTarget()->OnSwordHit(&sword, false);
    EXPECT_FALSE(runner->CanMove());
    boss.SliceTarget()->OnSwordHit(&sword, false);  // 100 - 50 - 50
    EXPECT_TRUE(runner->CanMove());
    EXPECT_EQ(Counted(deaths), 1);
    EXPECT_EQ(game->CoreSaveData().BossLevel, 1);
    const auto saved = Engine::ReadFile(DataPath() + KovrenEssential::SavePathHelper::CorePath);
    ASSERT_TRUE(saved.has_value());
    // Save files begin with a byte order mark, so parsing starts at the first brace.
    EXPECT_EQ(nlohmann::json::parse(saved->substr(saved->find('{')))["BossLevel"], 1);
    ASSERT_TRUE(indicator);
    EXPECT_FALSE(indicator->GetGameObject().ActiveSelf());

    BossTarget& next = MakeBoss(game->CoreSaveData().BossLevel);
    EXPECT_TRUE(next.bossList[1]->GetGameObject().ActiveSelf()) << "the next boss sector shows body 1";
}

TEST_F(BossContentTest, TheBossWeaponWearsTheHeldSwordByTheBossStrength) {
    PlugSectors();
    // The slot is filled before the runner opens, so that the run starts with a sword that has
    // durability to lose.
    PlugSlots().Enter(KovrenGame::SwordPartsType::Durability, 10);
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent());
    StepSeconds(0.65);
    SwordBase* sword = Singleton::Get<Player>()->MeltedSword();
    ASSERT_NE(sword, nullptr);
    BossTarget& boss = MakeBoss(0);
    const float before = sword->CurrentDurability();
    // The contact goes through the stunner alone. The boss was never stepped a frame, so its
    // strength comes from the stats chosen when it was made.
    boss.AttackIndicator()->stunner->OnBladeContact();
    EXPECT_FLOAT_EQ(sword->CurrentDurability(), before - static_cast<float>(boss.Stats().Str()));

    Stunner& loose = Engine::GameObject::Create("Orphan").AddComponent<Stunner>();
    // The flags make this stunner act as a boss weapon although no boss owns it, which leads to
    // the default strength.
    loose.byBoss = loose.bossWeapon = loose.imitateSliceTarget = true;
    // The first contact already wore the sword, so the second loss needs its own starting value.
    const float left = sword->CurrentDurability();
    loose.OnBladeContact();
    EXPECT_FLOAT_EQ(sword->CurrentDurability(), left - Stunner::kDefaultBossStrength) << "no boss to ask: strength 10";
}

TEST_F(BossContentTest, AStunnerThatWearsOutClosesAtItsLastHitAndIgnoresLaterOnes) {
    Stunner& trap = Engine::GameObject::Create("Trap").AddComponent<Stunner>();
    trap.closeOnHit = true;
    trap.health = 2;
    // Shorter than the 0.1 s waits between contacts, so each stun is over before the blade touches
    // the trap again.
    trap.stunDuration = 0.05f;
    int closed = 0;
    trap.onClosedEvent.Add([&] { ++closed; });
    const int stuns = Count<KovrenCore::PlayerStunnedREvent>();
    trap.OnBladeContact();
    EXPECT_FALSE(trap.IsDisabled());
    StepSeconds(0.1);
    trap.OnBladeContact();
    EXPECT_TRUE(trap.IsDisabled());
    EXPECT_EQ(closed, 1);
    StepSeconds(0.1);
    trap.OnBladeContact();
    EXPECT_EQ(closed, 1);
    // Two health points allow two stuns. The third contact meets a closed trap and adds neither a
    // stun nor a second closed event.
    EXPECT_EQ(Counted(stuns), 2);
}

}  // namespace
