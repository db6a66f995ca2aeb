// The boss's table look-ups on saved, editable levels (past the end, below zero, an empty
// table, no bodies, no attack triggers) and its warning zone's rhythm.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/BossAttackIndicator.h"
#include "game/combat/BossStats.h"
#include "game/combat/BossTarget.h"
#include "support/GameFixture.h"

using namespace KovrenGame;

namespace {

// The first tests call the boss's look-ups and formulas directly with tables and numbers built in
// place, with no boss in the scene. The last one runs a warning zone on stepped time: filling
// leads to the ready event and a live collider, then to the ended event, whose handler starts the
// next round.
class BossPiecesTest : public KovrenTesting::GameFixture {};

TEST_F(BossPiecesTest, StatsComeFromTheLevelsEntryOrTheLastOrTheFallback) {
    BossStatsData table;
    // Four entries, Boss0 to Boss3, with health from 100 to 400, so the valid levels are 0 to 3.
    for (int i = 0; i < 4; ++i) table.bossStatsList.emplace_back("Boss" + std::to_string(i), 100 * (i + 1), 10, 2, 50, 5);
    const struct {
        int level;
        const char* name;
    } cases[] = {{0, "Boss0"}, {3, "Boss3"}, {5, "Boss3"}, {1000000, "Boss3"}, {-2, "Boss0"}};
    for (const auto& c : cases) EXPECT_EQ(table.StatsFor(c.level).BossName(), c.name) << c.level;

    const BossStats fallback = BossStatsData().StatsFor(7);
    EXPECT_EQ(fallback.BossName(), "MELKOR");
    EXPECT_EQ(fallback.Health(), 100);
    EXPECT_EQ(fallback.Str(), 10);
    EXPECT_EQ(fallback.Damage(), 1);
    EXPECT_EQ(fallback.Reward(), 100);
    EXPECT_FLOAT_EQ(fallback.TakeDamagePercent(), 5);
}

TEST_F(BossPiecesTest, BodyIndexIsTheLevelModuloTheBodiesAndNeverNegative) {
    EXPECT_EQ(BossBodyIndex(5, 3), 2u);
    EXPECT_EQ(BossBodyIndex(0, 3), 0u);
    EXPECT_EQ(BossBodyIndex(1, 3), 1u);
    // In C++ -1 % 3 is -1; adding 3 and taking the remainder again gives 2.
    EXPECT_EQ(BossBodyIndex(-1, 3), 2u);
    // Worked out in long long, the remainder of INT32_MIN by 3 is -2, and -2 + 3 gives index 1.
    EXPECT_EQ(BossBodyIndex(INT32_MIN, 3), static_cast<size_t>(((static_cast<long long>(INT32_MIN) % 3) + 3) % 3));
    // With no bodies there is no valid index and the remainder would divide by zero, so the answer
    // is empty.
    EXPECT_FALSE(BossBodyIndex(4, 0).has_value());
}

TEST_F(BossPiecesTest, AnEmptyAttackKeyListSkipsTheAttackWithOneWarning) {
    // The result is asked for twice, so that the count below can show that the warning does not
    // repeat.
    EXPECT_FALSE(PickAttackKey({}).has_value());
    EXPECT_FALSE(PickAttackKey({}).has_value());
    int warnings = 0;
    for (const auto& entry : Logs().Entries())
        if (entry.level == Engine::LogLevel::Warning && entry.text.find("attack triggers") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    const std::vector<std::string> keys = {"Attack1", "Attack2"};
    // Which key comes back is left open, so twenty calls check just that it belongs to the list.
    for (int i = 0; i < 20; ++i) EXPECT_NE(std::find(keys.begin(), keys.end(), *PickAttackKey(keys)), keys.end());
}

TEST_F(BossPiecesTest, HealthShareAndPercentageHits) {
    EXPECT_FLOAT_EQ(BossTarget::HealthShare(50, 200), 0.25f);
    EXPECT_FLOAT_EQ(BossTarget::HealthShare(50, 0), 0.0f) << "a zero reference health reads 0, not NaN";
    EXPECT_FLOAT_EQ(BossTarget::HealthShare(0, 0), 0.0f);
    // 300 of 200 would be 1.5 and is held at 1.
    EXPECT_FLOAT_EQ(BossTarget::HealthShare(300, 200), 1.0f);
    // 5 percent of 340 is 17, and the flat 3 on top makes 20.
    EXPECT_FLOAT_EQ(BossTarget::PercentageDamage(340, 5, 3), 20.0f);
}

TEST_F(BossPiecesTest, TheZoneFillsForTwoSecondsThenStrikesForAFifth) {
    auto& zone = Engine::GameObject::Create("Zone");
    auto& indicator = zone.AddComponent<BossAttackIndicator>();
    auto& fill = Engine::GameObject::Create("Fill", &zone.GetTransform());
    // The fill starts with no depth, so its z scale shows how far the warning has come.
    fill.GetTransform().SetLocalScale({1, 1, 0});
    auto& volume = zone.AddComponent<Engine::BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetEnabled(false);
    indicator.fillArea = fill.GetTransform();
    indicator.collider = volume;
    int ready = 0, ended = 0;
    indicator.OnAttackReady.Add([&] { ++ready; });
    // The boss starts the next attack from the end of the last one.
    indicator.OnAttackEnded.Add([&] {
        ++ended;
        // Starting again from inside the ended event must work, so the indicator has to be done
        // with the old round before it calls its listeners.
        indicator.EnableCollider(2, 0.2f);
    });
    indicator.EnableCollider(2, 0.2f);
    StepSeconds(1.0);
    EXPECT_NEAR(fill.GetTransform().LocalScale().z, 1.5f, 0.1f);
    EXPECT_FALSE(volume.Enabled());
    // 2.05 s have now passed: the fill ended at 2 s and the strike lasts until 2.2 s.
    StepSeconds(1.05);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(volume.Enabled()) << "the strike is live";
    StepSeconds(0.2);
    EXPECT_FALSE(volume.Enabled());
    EXPECT_EQ(ended, 1);
    // Three more rounds of 2.2 s bring the clock to 8.85 s, just past the fourth end at 8.8 s.
    StepSeconds(2.2 * 3);
    EXPECT_EQ(ended, 4) << "one attack every 2.2 s";
}

}  // namespace
