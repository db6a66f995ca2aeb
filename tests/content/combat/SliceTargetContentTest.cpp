// The track's slice targets built from the real target data, hit by real swords: their
// stats at build, hits, stuns, deaths with their payout, the pieces they fall into, and the
// blade's contact in the running game.
#include <gtest/gtest.h>

#include <string>

#include "CombatRig.h"
#include "content/combat/TargetData.h"
#include "content/combat/TargetPrefabs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/FloatingNumbers.h"
#include "game/combat/Player.h"
#include "game/combat/SliceRigid.h"
#include "game/combat/SliceTargetDefault.h"
#include "game/runner/InfiniteMainTarget.h"
#include "game/state/GameManager.h"
#include "game/state/ScoreManager.h"

using KovrenGame::SliceTargetDefault;
using D = KovrenGame::SwordPartsType;

namespace {

class SliceTargetContentTest : public KovrenTesting::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        LoadGameScene(4);
    }
    KovrenEssential::CoreSaveData& Core() { return KovrenCore::Singleton::Get<KovrenEssential::GameManager>()->CoreSaveData(); }
    KovrenEssential::ScoreManager& Scores() { return *KovrenCore::Singleton::Get<KovrenEssential::ScoreManager>(); }
    // A target of that kind of the real data, built at its first frame.
    SliceTargetDefault& Target(const std::string& name, Engine::Vector3 at = {0, 0, 200}, bool waitForBuild = true) {
        const KovrenContent::TargetRecord* record = nullptr;
        for (const auto& kind : KovrenContent::TargetContentData().targets)
            if (kind.name == name) record = &kind;
        EXPECT_NE(record, nullptr) << name;
        auto& holder = Engine::GameObject::Create("Holder");
        holder.GetTransform().SetPosition(at);
        auto& target = *KovrenContent::BuildTarget(*record, holder.GetTransform()).GetComponent<SliceTargetDefault>();
        if (waitForBuild) StepFrames(1);
        return target;
    }
};

TEST_F(SliceTargetContentTest, ACandyAtSectorLevelTwentyGrowsAsTheFormulasSayAndAPowerTwentySwordCutsItInTwo) {
    Core().SectorLevel = 20;
    Core().HardnessLevel = 0;
    auto& candy = Target("Candy");
    EXPECT_FLOAT_EQ(candy.MaxHealth(), 34);
    EXPECT_EQ(candy.Strength(), 5);
    EXPECT_EQ(candy.Damage(), 3);
    EXPECT_EQ(candy.RewardValue(), 8);
    EXPECT_EQ(candy.Endurance(), 1);
    EXPECT_FLOAT_EQ(candy.TempHealth(), 34);

    auto& sword = MakeSword({{D::Power, 5}});
    ASSERT_FLOAT_EQ(sword.Power(), 20);
    const float money = Scores().GameScore()->Value();
    candy.OnSwordHit(&sword, false);
    EXPECT_FLOAT_EQ(candy.CurrentHealth(), 14);
    EXPECT_NEAR(candy.CutDepth(), 100 * (1 - 14.0f / 34), 1e-3f);
    candy.OnSwordHit(&sword, false);
    EXPECT_TRUE(candy.IsKilled());
    EXPECT_FLOAT_EQ(Scores().GameScore()->Value(), money + 8);
    ASSERT_GE(Engine::FloatingNumbers::Current().Count(), 1u);
    EXPECT_EQ(Engine::FloatingNumbers::Current().Live().back().Text(), "+8");
    candy.Kill();  // a second death does nothing
    EXPECT_FLOAT_EQ(Scores().GameScore()->Value(), money + 8);

    // With double income the same candy pays twice.
    Scores().SetDoubleIncome(true);
    auto& second = Target("Candy");
    second.OnSwordHit(&sword, false);
    second.OnSwordHit(&sword, false);
    EXPECT_FLOAT_EQ(Scores().GameScore()->Value(), money + 8 + 16);
}

TEST_F(SliceTargetContentTest, TheHardnessSoftensTheGrowthAndTheRandomListMakesEveryTargetOneHit) {
    Core().SectorLevel = 20;
    Core().HardnessLevel = 5;  // health ratio 0.12 - 0.05, strength 0.2 - 0.0375, reward 0.33 - 0.05
    auto& softened = Target("Candy");
    EXPECT_FLOAT_EQ(softened.MaxHealth(), 24);
    EXPECT_EQ(softened.Strength(), 4);
    EXPECT_EQ(softened.RewardValue(), 7);

    publisher->bools[KovrenGame::SliceTargetBase::EnableHardnessKey] = false;
    KovrenGame::PublisherExtension::ResetForTests();
    EXPECT_FLOAT_EQ(Target("Candy").MaxHealth(), 34);

    Core().IsPlayingRandomLevels = true;
    for (const auto& kind : KovrenContent::TargetContentData().targets) {
        auto& target = Target(kind.name);
        EXPECT_FLOAT_EQ(target.MaxHealth(), 10) << kind.name;
        EXPECT_FLOAT_EQ(target.CurrentHealth(), 10) << kind.name;
    }
}

TEST_F(SliceTargetContentTest, SpikesStunThePlayerAtEachContactAndNeverGiveWay) {
    auto& spikes = Target("Spikes");
    auto& sword = MakeSword({{D::Power, 24}});
    const int stuns = Count<KovrenCore::PlayerStunnedREvent>();
    const int hits = Count<KovrenCore::OnSliceTargetHitREvent>();
    spikes.OnSwordHit(&sword, false);
    EXPECT_EQ(Counted(stuns), 1);
    StepSeconds(1.1);  // the stun is over
    spikes.OnSwordHit(&sword, false);
    EXPECT_EQ(Counted(stuns), 2);
    EXPECT_EQ(Counted(hits), 2);  // each contact still wears the sword
    EXPECT_FALSE(spikes.IsKilled());
    EXPECT_FLOAT_EQ(spikes.CurrentHealth(), spikes.MaxHealth());
}

TEST_F(SliceTargetContentTest, AnAnvilBrakesTheRunnerOnEveryContact) {
    auto& anvil = Target("Anvil");
    auto& sword = MakeSword({{D::Power, 0}});
    const int obstacle = Count<KovrenCore::OnSliceTargetObstacleHitREvent>();
    const int hits = Count<KovrenCore::OnSliceTargetHitREvent>();
    anvil.OnSwordHit(&sword, false);
    EXPECT_EQ(Counted(obstacle), 1);
    EXPECT_EQ(Counted(hits), 2);  // the impact, then the hit itself
}

TEST_F(SliceTargetContentTest, AKilledTargetFallsApartItsPiecesFlyAndTheirRemainsGoAfterAWhile) {
    auto& candy = Target("Candy");
    Engine::Ref<KovrenGame::SliceRigid> top = candy.fakeSwingTargetsList[0];
    Engine::Ref<Engine::Transform> body(candy.MeshRoot());
    Engine::Ref<SliceTargetDefault> target(candy);
    ASSERT_TRUE(top && body);
    candy.Kill();
    StepFrames(1);
    EXPECT_FALSE(target);
    ASSERT_TRUE(top);
    StepSeconds(0.15);
    EXPECT_FALSE(top->rb->IsKinematic());  // thrown off 0.1 s after the death
    EXPECT_TRUE(top->rb->UseGravity());
    StepSeconds(3.7);
    EXPECT_TRUE(body);
    StepSeconds(0.3);
    EXPECT_FALSE(body);  // the body stays 4 s
    StepSeconds(1);
    EXPECT_FALSE(top);  // the pieces 5 s
}

TEST_F(SliceTargetContentTest, BossesLoseAShareCapsHoldAndASolidOneShotNeedNotStun) {
    auto plain = [this](float health) -> KovrenGame::SliceTargetBase& {
        auto& target = Engine::GameObject::Create("Plain").AddComponent<KovrenGame::SliceTargetBase>();
        target.health = health;
        StepFrames(1);
        return target;
    };
    // A boss of reference health 100 and 5 % hit by a sword whose power part has level 3.
    auto& sword = MakeSword({{D::Power, 3}});
    auto& boss = Engine::GameObject::Create("Boss").AddComponent<KovrenGame::SliceTargetBase>();
    boss.isBoss = true;
    StepFrames(1);
    boss.SetStatus("Knight", 100, 1, 1, 1, 10, 5);
    const int hits = Count<KovrenCore::OnSliceTargetHitREvent>();
    boss.OnSwordHit(&sword, false);
    EXPECT_FLOAT_EQ(boss.CurrentHealth(), 10 - 8);  // SetStatus leaves the current health
    EXPECT_EQ(Counted(hits), 0) << "a boss hit wears nothing here";

    // Past 150 with a cap above 150: 150, with 100 as the reference.
    Core().SectorLevel = 30;
    auto& capped = Engine::GameObject::Create("Big").AddComponent<KovrenGame::SliceTargetBase>();
    capped.health = 100;
    capped.maxHealthValue = 200;
    StepFrames(1);
    EXPECT_FLOAT_EQ(capped.MaxHealth(), 150);
    EXPECT_FLOAT_EQ(capped.CurrentHealth(), 150);
    EXPECT_FLOAT_EQ(capped.TempHealth(), 100);
    Core().SectorLevel = 0;
    auto& big = plain(400);
    EXPECT_FLOAT_EQ(big.TempHealth(), 100);  // the cut shows only below 100

    // A solid target at or below the sword's power does not stun with the one-shot rule.
    auto& sword30 = MakeSword({{D::Power, 10}});
    const int stuns = Count<KovrenCore::PlayerStunnedREvent>();
    for (float health : {20.0f, 60.0f}) {
        auto& solid = plain(health);
        solid.isSolid = true;
        solid.ignoreStunOnOneShot = true;
        solid.OnSwordHit(&sword30, false);
        StepSeconds(1.1);
    }
    EXPECT_EQ(Counted(stuns), 1);

    // Reward 0 with double income: the bonus number and a "Slice Bonus" of 0 still go out.
    publisher->bools["v0_enable_kovren_transaction_event"] = true;
    KovrenGame::PublisherExtension::ResetForTests();
    Scores().SetDoubleIncome(true);
    auto& free = plain(1);
    free.rewardValue = 0;
    publisher->calls.clear();
    free.Kill();
    ASSERT_EQ(publisher->CountOf("transaction"), 1u);
    for (const auto& call : publisher->calls)
        if (call.kind == "transaction") {
            EXPECT_EQ(call.source, "Slice Bonus");
            EXPECT_EQ(call.amount, 0);
        }
}

TEST_F(SliceTargetContentTest, TheBladeOfTheRunnersSwordHitsATargetItRunsInto) {
    auto player = KovrenCore::Singleton::Get<KovrenGame::Player>();
    ASSERT_TRUE(player && player->MeltedSword());
    const int hits = Count<KovrenCore::OnSliceTargetHitREvent>();
    Engine::Ref<SliceTargetDefault> candy(Target("Candy", {0, 0, 1.2f}, false));  // where the blade reaches
    StepFrames(3);
    EXPECT_EQ(Counted(hits), 1);
    EXPECT_FALSE(candy) << "the default sword's power 10 cuts a candy of health 10 at once";
}

}  // namespace
