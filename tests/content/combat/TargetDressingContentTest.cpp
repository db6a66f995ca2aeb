// The dressings of the track's targets as the real data builds them, hit by real swords:
// the crate's hit counter and its pick-ups, the piñata's colour, swell and burst, the glass's
// shards, the soft candy's glaze, the wood's splinters and the stone's dust trail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatRig.h"
#include "content/combat/TargetData.h"
#include "content/combat/TargetPrefabs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Text.h"
#include "game/combat/SliceRigid.h"
#include "game/combat/SliceTargetDefault.h"
#include "game/combat/SliceTargetHitCounter.h"
#include "game/combat/SliceTargetItemSpawner.h"
#include "game/combat/SliceTargetParticleModule.h"
#include "game/combat/SliceTargetTrailChecker.h"
#include "game/runner/CollectableBase.h"
#include "game/state/GameManager.h"
#include "game/state/Level.h"

using Engine::GameObject;
using Engine::Ref;
using KovrenGame::SliceTargetDefault;

namespace {

// Builds targets from the real data, hits them with a sword and checks what their dressing does in
// answer. Target makes a fresh holder object, builds the target under it and steps one frame;
// BurstOf and EffectOf then find the pick-up spawner and the particle effects by object name. The
// holder field ties these together: BurstOf searches the holder of the latest Target call, so it
// must come after the call it belongs to. Tests call OnSwordHit directly and step seconds wherever
// a change needs time to show.
class TargetDressingContentTest : public KovrenTesting::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        LoadGameScene(4);
    }
    // A target of that kind of the real data, standing at `at`, built at its first frame.
    SliceTargetDefault& Target(const std::string& name, Engine::Vector3 at = {0, 0, 200}) {
        const KovrenContent::TargetRecord* record = nullptr;
        for (const auto& kind : KovrenContent::TargetContentData().targets)
            if (kind.name == name) record = &kind;
        // The name must be one the data holds, because record is dereferenced below. A function
        // that returns a reference cannot use gtest's ASSERT macros, which return void.
        EXPECT_NE(record, nullptr) << name;
        // Each call makes a new holder and drops the pointer to the one before, though an earlier
        // target stays in the scene.
        holder = &GameObject::Create("Holder");
        holder->GetTransform().SetPosition(at);
        auto& target = *KovrenContent::BuildTarget(*record, holder->GetTransform()).GetComponent<SliceTargetDefault>();
        StepFrames(1);
        return target;
    }
    // Looks under the holder, not under the target, for the object named "ItemBurst_" plus the
    // kind's name, such as "ItemBurst_Crate".
    KovrenGame::SliceTargetItemSpawner& BurstOf(const std::string& name) {
        auto* burst = holder->GetTransform().Find("ItemBurst_" + name);
        EXPECT_NE(burst, nullptr);
        return *burst->GetGameObject().GetComponent<KovrenGame::SliceTargetItemSpawner>();
    }
    // Gives the first effect below root whose object bears this name, or null, so callers assert
    // on the result before using it.
    static Engine::ParticleSystem* EffectOf(const GameObject& root, const char* name) {
        for (auto* effect : root.GetComponentsInChildren<Engine::ParticleSystem>(true))
            if (effect->GetGameObject().Name() == name) return effect;
        return nullptr;
    }

    // Set by Target and null until its first call; it is also the parent the confetti is expected
    // to move to.
    GameObject* holder = nullptr;
};

TEST_F(TargetDressingContentTest, ACrateCountsDownThreeHitsBreaksAtTheThirdAndThrowsItsPickUpsAhead) {
    auto& crate = Target("Crate", {0, 0, 100});
    auto& sword = MakeSword({});
    // Three hits must leave health over, otherwise a kill at the third hit would say nothing about
    // the counter.
    ASSERT_LT(sword.Power() * 3, crate.CurrentHealth()) << "the count, not the health, must break it";
    StepSeconds(0.25);
    auto* counter = crate.GetGameObject().GetComponentInChildren<KovrenGame::SliceTargetHitCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->sliceTargetTextField->GetText(), "3");
    auto& burst = BurstOf("Crate");

    crate.OnSwordHit(&sword, false);
    crate.OnSwordHit(&sword, false);
    EXPECT_EQ(counter->sliceTargetTextField->GetText(), "1");
    EXPECT_FALSE(crate.IsKilled());
    EXPECT_TRUE(burst.SpawnedObjects().empty());
    crate.OnSwordHit(&sword, false);
    EXPECT_TRUE(counter->IsHitFinished());
    EXPECT_TRUE(crate.IsKilled());

    // A copy of the spawner's list, whose references are asked again at the end whether their
    // objects still exist.
    const auto items = burst.SpawnedObjects();
    ASSERT_EQ(items.size(), 2u);
    const auto level = KovrenCore::Singleton::Get<KovrenEssential::Level>();
    std::vector<KovrenGame::CollectableTypes> kinds;
    for (const auto& item : items) {
        // The pick-ups hang under the level and not under the crate's holder.
        EXPECT_EQ(item->GetTransform().Parent(), &level->GetTransform());
        kinds.push_back(item->GetComponent<KovrenGame::CollectableBase>()->CollectableType());
    }
    // Comparing vectors checks the order too: durability first, then money, which the position
    // checks below rely on.
    EXPECT_EQ(kinds,
              (std::vector<KovrenGame::CollectableTypes>{KovrenGame::CollectableTypes::Durability, KovrenGame::CollectableTypes::Money}));
    StepSeconds(0.5);
    // The crate stood at z 100, so both pick-ups come to rest 3 units further on, 0.7 to either
    // side.
    EXPECT_NEAR(glm::distance(items[0]->GetTransform().Position(), Engine::Vector3(-0.7f, 0, 103)), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(items[1]->GetTransform().Position(), Engine::Vector3(0.7f, 0, 103)), 0, 1e-3f);
    EXPECT_NEAR(items[1]->GetTransform().LocalScale().x, 1, 1e-3f);
    StepSeconds(15);
    EXPECT_FALSE(items[0] || items[1]) << "uncollected pick-ups go once their time is up";
}

TEST_F(TargetDressingContentTest, APinataHasOneColourSwellsAtItsFirstHitAndBurstsIntoCoinsAndConfetti) {
    // Found by symbol here and by name in Target below; both must lead to the same record for the
    // palette and swell checks to mean anything.
    const auto& record = *KovrenContent::TargetContentData().Find('P');
    std::vector<const Engine::Material*> palette;
    for (size_t i = 0; i < record.dressing.palette.size(); ++i)
        palette.push_back(Engine::Resources::Load<Engine::Material>(KovrenContent::MaterialName(record) + "_" + std::to_string(i)));
    auto& pinata = Target("Pinata", {1, 0, 60});
    // Materials are compared by address: both halves must share one material, and it must be one
    // of those loaded for the palette. Which one is left open.
    const Engine::Material* top = pinata.fakeSwingTargetsList[0]->skinnedRenderer->SharedMaterial().Get();
    EXPECT_EQ(pinata.fakeSwingTargetsList[1]->skinnedRenderer->SharedMaterial().Get(), top);
    EXPECT_NE(std::find(palette.begin(), palette.end(), top), palette.end());

    auto& sword = MakeSword({});
    auto* confetti = EffectOf(pinata.GetGameObject(), "Confetti");
    ASSERT_NE(confetti, nullptr);
    // Tells later whether the effect still exists, which the raw pointer cannot do once the effect
    // is destroyed.
    const Ref<Engine::ParticleSystem> confettiRef(confetti);
    pinata.OnSwordHit(&sword, false);
    StepSeconds(0.3);
    EXPECT_NEAR(pinata.MeshRoot()->LocalScale().x, record.dressing.swell->scale, 1e-3f);
    EXPECT_FALSE(confetti->IsPlaying());

    auto& burst = BurstOf("Pinata");
    burst.stunOnSpawn = true;  // a burst may knock the runner back as it bursts
    const int stuns = Count<KovrenCore::PlayerStunnedREvent>();
    // This check runs only if the event arrives, so the count of 1 below is what proves that it
    // did.
    KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::PlayerStunnedREvent>().Subscribe(
        [](const KovrenCore::PlayerStunnedREvent& stun) { EXPECT_FLOAT_EQ(stun.Duration(), 0.4f); });
    pinata.OnSwordHit(&sword, false);
    ASSERT_TRUE(pinata.IsKilled());
    EXPECT_EQ(Counted(stuns), 1);
    EXPECT_TRUE(confetti->IsPlaying());
    // The effect was found below the piñata earlier; at the burst it has moved to the holder, so
    // it can play on without the piñata.
    EXPECT_EQ(confetti->GetTransform().Parent(), &holder->GetTransform());
    const auto coins = burst.SpawnedObjects();
    ASSERT_EQ(coins.size(), 2u);
    StepFrames(1);
    EXPECT_TRUE(confettiRef) << "the confetti outlives the piñata";
    StepSeconds(0.5);
    for (const auto& coin : coins) {
        EXPECT_EQ(coin->GetComponent<KovrenGame::CollectableBase>()->CollectableType(), KovrenGame::CollectableTypes::Money);
        // The piñata stood at (1, 0, 60), so the burst is centred 3 units ahead of it. Only the
        // distance from that centre is checked, not each coin's exact place.
        const Engine::Vector3 offset = coin->GetTransform().Position() - Engine::Vector3(1, 0, 63);
        EXPECT_LE(glm::length(offset), record.dressing.burst->radius + 1e-3f);
    }
    StepSeconds(2);
    EXPECT_FALSE(confettiRef) << "and clears itself away once played";
}

TEST_F(TargetDressingContentTest, GlassShardsTakeTheGlassColourAndFlyFasterAsItBreaks) {
    auto& glass = Target("Glass");
    StepSeconds(0.45);
    auto* shards = EffectOf(glass.MeshRoot()->GetGameObject(), "Shards");
    ASSERT_NE(shards, nullptr);
    // The shards take red, green and blue from the second half's material, but their alpha is 1
    // whatever the glass has.
    const Engine::Color paint = glass.fakeSwingTargetsList[1]->skinnedRenderer->SharedMaterial()->GetColor();
    EXPECT_EQ(shards->Main().startColor, Engine::Color(paint.r, paint.g, paint.b, 1));
    EXPECT_FLOAT_EQ(shards->Main().startSpeedMultiplier, 0.6f);

    auto& sword = MakeSword({});
    // The glass must outlive this hit, so that the share of health below lies between 0 and 1.
    ASSERT_LT(sword.Power(), glass.CurrentHealth());
    glass.OnSwordHit(&sword, false);
    EXPECT_TRUE(shards->IsPlaying());
    const float share = glass.CurrentHealth() / glass.TempHealth();
    // The speed runs from 0.6 at full health to 1.8 at none; with half the health left it would be
    // 1.8 - 1.2 * 0.5 = 1.2.
    EXPECT_NEAR(shards->Main().startSpeedMultiplier, 1.8f + (0.6f - 1.8f) * share, 1e-4f);
}

TEST_F(TargetDressingContentTest, ASoftCandysGlazeMeltsAsItsHealthFalls) {
    // Set before the candy is built, so that its health is already grown when the test reads it.
    KovrenCore::Singleton::Get<KovrenEssential::GameManager>()->CoreSaveData().SectorLevel = 12;  // health 8 grows to 20
    auto& candy = Target("SoftCandy");
    ASSERT_FLOAT_EQ(candy.CurrentHealth(), 20);
    Engine::SkinnedMeshRenderer* glaze = nullptr;
    for (auto* renderer : candy.GetGameObject().GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true))
        if (renderer->GetGameObject().Name() == "Glaze") glaze = renderer;
    ASSERT_NE(glaze, nullptr);
    ASSERT_EQ(glaze->SharedMesh()->GetBlendShapeIndex("Melt"), 0);
    EXPECT_EQ(glaze->SharedMesh()->GetBlendShapeDeltas(0).size(), static_cast<size_t>(glaze->SharedMesh()->VertexCount()));
    StepSeconds(0.5);
    EXPECT_NEAR(glaze->GetBlendShapeWeight(0), 0, 1e-3f);

    auto& sword = MakeSword({});
    ASSERT_FLOAT_EQ(sword.Power(), 10);
    candy.OnSwordHit(&sword, false);  // half its health
    StepSeconds(1.5);
    // The weight follows the health lost, in percent: 10 of 20 is gone, so it settles near 50. The
    // time stepped before lets it get there.
    EXPECT_NEAR(glaze->GetBlendShapeWeight(0), 50, 1);
}

TEST_F(TargetDressingContentTest, WoodSplintersAtEachHitAndAStonesTopTrailsDustOnceItFlies) {
    auto& wood = Target("Wood");
    auto* splinters = EffectOf(wood.MeshRoot()->GetGameObject(), "Splinters");
    ASSERT_NE(splinters, nullptr);
    auto& sword = MakeSword({});
    wood.OnSwordHit(&sword, false);
    EXPECT_TRUE(splinters->IsPlaying());

    // The holder now belongs to the stone, while the wood's reference is no longer used.
    auto& stone = Target("Stone");
    auto* checker = stone.fakeSwingTargetsList[0]->GetGameObject().GetComponent<KovrenGame::SliceTargetTrailChecker>();
    ASSERT_NE(checker, nullptr);
    EXPECT_FALSE(checker->IsChecking());
    stone.OnSwordHit(&sword, false);
    EXPECT_FALSE(checker->IsChecking());
    // Killed outright, so the check does not depend on how many hits a stone takes; the hit above
    // shows that a blow alone starts no trail.
    stone.Kill();
    EXPECT_TRUE(checker->IsChecking());
    ASSERT_TRUE(checker->target);
    EXPECT_NE(checker->target->GetComponent<Engine::TrailRenderer>(), nullptr);
}

}  // namespace
