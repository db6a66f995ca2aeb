// The run's pick-ups, coins and heat on the real game: money that reaches the counter only
// through its coins, contacts that stun before the one that collects, ores and repairs, and the
// heat a bonus sector builds from the held sword and its kills.
#include <gtest/gtest.h>

#include "../combat/CombatRig.h"
#include "content/runner/PickupsContent.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/analytics/PublisherEvents.h"
#include "game/combat/Player.h"
#include "game/combat/SwordBase.h"
#include "game/core/FloatVariable.h"
#include "game/core/events/combat.h"
#include "game/runner/Coin.h"
#include "game/runner/CoinSpawner.h"
#include "game/runner/CollectableBase.h"
#include "game/runner/HeatManager.h"
#include "game/state/ScoreManager.h"

using namespace KovrenGame;
using KovrenCore::ReactiveMessageHelper;
using KovrenCore::Singleton;
using D = KovrenGame::SwordPartsType;

namespace {

// Follows two values through a run. A hit collectable either stuns or is consumed; consumed money
// throws coins from the spawner, and the score grows as they land. Heat takes its base from the
// held sword at a bonus door or at a start inside a bonus sector, grows with kills and is cleared
// at the finale's end, after which it can be built again. The spawner, score and heat managers are
// shared objects of the loaded scene, so the steps within a test build on each other.
class PickupsContentTest : public KovrenTesting::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        // Turned on before the scene loads; the money test depends on transactions being reported
        // to the recording publisher.
        publisher->bools[PublisherEvents::EnableTransactionEventKey] = true;
        LoadGameScene(1);
        score = Singleton::Get<KovrenEssential::ScoreManager>().Get();
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests can use both
        // objects without checking again.
        ASSERT_NE(score, nullptr);
        ASSERT_NE(CoinSpawner::Instance(), nullptr);
    }
    static CollectableBase& Make(CollectableTypes kind, int value) {
        auto& collectable = Engine::Instantiate(KovrenContent::CollectablePrefab(kind));
        collectable.SetValue(value);
        return collectable;
    }
    static int FlyingCoins() { return static_cast<int>(CoinSpawner::Instance()->GetGameObject().GetComponentsInChildren<Coin>().size()); }
    float Money() const { return score->GameScore()->Value(); }
    // Searches from the newest call backwards, because the log keeps growing over the cases of a
    // test. The result points into that log, so read it before more calls are recorded.
    const Sdk::RecordingPublisherSdk::Call* LastTransaction() const {
        for (auto it = publisher->calls.rbegin(); it != publisher->calls.rend(); ++it)
            if (it->kind == "transaction") return &*it;
        return nullptr;
    }

    KovrenEssential::ScoreManager* score = nullptr;
};

TEST_F(PickupsContentTest, MoneyReachesTheCounterOnlyThroughItsCoins) {
    // At most five coins fly, and each carries the whole-number share: 3 makes 3 coins of 1, 17
    // makes 5 of 3. The counter then grows by 15 while the report names 17, and for 12 it grows by
    // 10.
    const struct { int value, coins, perCoin; } cases[] = {{3, 3, 1}, {17, 5, 3}, {12, 5, 2}};
    for (const auto& c : cases) {
        const float before = Money();
        CollectableBase& money = Make(CollectableTypes::Money, c.value);
        money.RegisterHit();
        ASSERT_EQ(FlyingCoins(), c.coins) << c.value;
        for (Coin* coin : CoinSpawner::Instance()->GetGameObject().GetComponentsInChildren<Coin>()) EXPECT_EQ(coin->AddAmount(), c.perCoin);
        const auto* transaction = LastTransaction();
        ASSERT_NE(transaction, nullptr);
        EXPECT_EQ(transaction->amount, c.value) << "the report names the whole value";
        EXPECT_EQ(transaction->source, "Collect");
        EXPECT_EQ(Money(), before) << "nothing is paid before the coins arrive";
        // A coin is removed when it arrives, so an empty count means all have been paid in.
        ASSERT_TRUE(StepUntil([] { return FlyingCoins() == 0; }, 3));
        EXPECT_EQ(Money(), before + static_cast<float>(c.coins * c.perCoin)) << c.value;
    }
}

TEST_F(PickupsContentTest, CoinsFlyToTheMoneyCounterAndShrinkOnTheWay) {
    Make(CollectableTypes::Money, 1).RegisterHit();
    Coin* coin = CoinSpawner::Instance()->GetGameObject().GetComponentsInChildren<Coin>().at(0);
    Engine::Ref<Coin> held(coin);
    const Engine::Vector3 target = CoinSpawner::Instance()->coinText->LocalPosition();
    float smallest = 1;
    while (held) {
        const Engine::Vector3 at = held->GetTransform().LocalPosition();
        smallest = std::min(smallest, held->GetTransform().LocalScale().x);
        // The coin may be destroyed before a frame shows it at the counter, so this check can be
        // passed over; the smallest scale seen proves the shrinking either way.
        if (glm::distance(at, target) < 1e-3f) {
            EXPECT_LT(held->GetTransform().LocalScale().x, 1.0f) << "a coin at the counter has shrunk";
        }
        StepFrames(1);
        ASSERT_LT(Engine::Time::TimeSinceStart(), 30.0f);
    }
    EXPECT_LT(smallest, 0.3f);
}

TEST_F(PickupsContentTest, ContactsBeforeTheLastStunAndTheLastCollects) {
    const int stuns = Count<KovrenCore::PlayerStunnedREvent>();
    const int ores = Count<KovrenCore::OnOreCollectedREvent>();
    const int collected = Count<KovrenCore::OnCollectableCollected>();
    CollectableBase& ore = Make(CollectableTypes::Ore, 4);
    ore.hitCountToDeath = 3;
    Engine::Ref<CollectableBase> held(ore);
    int hits = 0;
    ore.onHitEvent.Add([&] { ++hits; });
    ore.RegisterHit();
    StepSeconds(0.3);  // the first stun is over
    ore.RegisterHit();
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(Counted(stuns), 2);
    EXPECT_EQ(Counted(ores), 0);
    ore.RegisterHit();
    EXPECT_EQ(Counted(ores), 1);
    EXPECT_EQ(Counted(collected), 1);
    EXPECT_EQ(Counted(stuns), 2) << "the collecting contact does not stun";
    StepFrames(1);
    EXPECT_FALSE(held);
}

TEST_F(PickupsContentTest, RepairWithoutASwordGivesNothingButIsCollected) {
    ASSERT_EQ(Singleton::Get<Player>()->MeltedSword(), nullptr);
    const int collected = Count<KovrenCore::OnCollectableCollected>();
    Make(CollectableTypes::Durability, 6).RegisterHit();
    EXPECT_EQ(Counted(collected), 1);
}

TEST_F(PickupsContentTest, BonusSectorHeatComesFromThePartLevelsAndTheKills) {
    auto& sectors = PlugSectors();
    auto& slots = PlugSlots();
    slots.Enter(D::Power, 5);
    slots.Enter(D::Durability, 3);
    slots.Enter(D::Speed, 2);
    ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent());
    StepSeconds(0.65);
    ASSERT_NE(Singleton::Get<Player>()->MeltedSword(), nullptr);
    HeatManager& heat = *Singleton::Get<HeatManager>();

    sectors.current = SectorTypes::Level;
    ReactiveMessageHelper::Publish(KovrenCore::OnSectorDoorTriggeredREvent(0.25f, SectorTypes::Level, nullptr, nullptr));
    EXPECT_FALSE(heat.IsInitialized()) << "a plain door builds no heat";
    auto& target = MakeTarget(1, 1);
    // A kill after a plain door has no built heat to add to, so it is dropped.
    ReactiveMessageHelper::Publish(KovrenCore::OnSliceTargetDeathREvent(&target));
    EXPECT_EQ(heat.increasedHeat, 0);

    ReactiveMessageHelper::Publish(KovrenCore::OnSectorDoorTriggeredREvent(0.25f, SectorTypes::Bonus, nullptr, nullptr));
    EXPECT_EQ(heat.currentHeat, 120);
    for (int i = 0; i < 4; ++i) ReactiveMessageHelper::Publish(KovrenCore::OnSliceTargetDeathREvent(&target));
    // Twice the base of 120 plus one for each of the 4 kills gives 244.
    EXPECT_EQ(heat.CurrentPower(), 244);
    ReactiveMessageHelper::Publish(KovrenCore::OnSectorDoorTriggeredREvent(0.25f, SectorTypes::Bonus, nullptr, nullptr));
    EXPECT_EQ(heat.CurrentPower(), 244) << "a second bonus sector in the run builds no new heat";

    // Ending the finale clears both the heat and the built state, which is what lets the start
    // further down build it again.
    ReactiveMessageHelper::Publish(KovrenCore::OnHighScoreEndedREvent());
    EXPECT_EQ(heat.CurrentPower(), 0);
    ReactiveMessageHelper::Publish(KovrenCore::OnSliceTargetDeathREvent(&target));
    EXPECT_EQ(heat.increasedHeat, 0) << "kills count only until the finale ends";

    // A run that starts inside a bonus sector builds its heat a frame after the start.
    sectors.current = SectorTypes::Bonus;
    // The heat is not there yet right after this message, so code that needs it at the start has
    // to wait.
    ReactiveMessageHelper::Publish(KovrenCore::PlayerStartedREvent());
    EXPECT_FALSE(heat.IsInitialized());
    StepFrames(2);
    EXPECT_EQ(heat.currentHeat, 120);
}

TEST(HeatRemovalTest, AnOverdraftOfTheKillsIsTakenFromTheBaseAtTheNextRemoval) {
    HeatManager heat;
    heat.increasedHeat = 3;
    heat.currentHeat = 50;
    // The first removal takes from the kills alone and lets them go negative: 3 - 7 = -4, base
    // still 50. The second finds nothing left there, takes the debt and the new 7 from the base,
    // 50 - 4 - 7 = 39, and sets the kills back to 0.
    heat.RemoveHeat(7);
    EXPECT_EQ(heat.increasedHeat, -4);
    EXPECT_EQ(heat.currentHeat, 50);
    heat.RemoveHeat(7);
    EXPECT_EQ(heat.increasedHeat, 0);
    EXPECT_EQ(heat.currentHeat, 39);
}

}  // namespace
