// The high-score finale on the real tower: the heat from a bonus sector opens the segments it
// reaches, the runner climbs 1.1 units per segment at 0.2 s each, every opened segment is cut
// once, a new best height is saved with the money, and the finale ends.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../combat/CombatRig.h"
#include "content/runner/FinaleContent.h"
#include "content/runner/FinaleData.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/storage/AtomicFile.h"
#include "game/combat/Player.h"
#include "game/core/FloatVariable.h"
#include "game/runner/ChunkHighScore.h"
#include "game/runner/HeatManager.h"
#include "game/runner/HighScoreClimb.h"
#include "game/runner/HighScoreSegment.h"
#include "game/state/GameManager.h"
#include "game/state/SavePathHelper.h"
#include "game/state/ScoreManager.h"

using namespace KovrenGame;
using KovrenCore::ReactiveMessageHelper;
using KovrenCore::Singleton;
using D = KovrenGame::SwordPartsType;

namespace {

class FinaleContentTest : public KovrenTesting::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        LoadGameScene(1);
        game = Singleton::Get<KovrenEssential::GameManager>().Get();
        game->CoreSaveData().IsTutorialComplete = true;
    }
    // A run with the sword of these part levels that passes a bonus door.
    HeatManager& EnterBonusWith(int power, int durability, int speed) {
        PlugSectors();
        auto& slots = PlugSlots();
        slots.Enter(D::Power, power);
        slots.Enter(D::Durability, durability);
        slots.Enter(D::Speed, speed);
        ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent());
        StepSeconds(0.65);
        ReactiveMessageHelper::Publish(KovrenCore::OnSectorDoorTriggeredREvent(0.25f, SectorTypes::Bonus, nullptr, nullptr));
        return *Singleton::Get<HeatManager>();
    }
    // The climb rides on the game's runner.
    static HighScoreClimb& Runner() { return *Singleton::Get<HighScoreClimb>(); }

    KovrenEssential::GameManager* game = nullptr;
};

TEST_F(FinaleContentTest, TheHeatOpensTheWholeTowerAndTheClimbSavesTheBestHeight) {
    HeatManager& heat = EnterBonusWith(5, 3, 2);
    EXPECT_EQ(heat.currentHeat, 120) << "20 per power level, 4 per level of the others";
    auto& target = MakeTarget(1, 1);
    for (int i = 0; i < 3; ++i) ReactiveMessageHelper::Publish(KovrenCore::OnSliceTargetDeathREvent(&target));
    EXPECT_EQ(heat.CurrentPower(), 243);

    ChunkHighScore& tower = Engine::Instantiate(KovrenContent::HighScoreTowerPrefab());
    ASSERT_EQ(tower.scoreSegments.size(), 20u);
    EXPECT_EQ(tower.valuePerSegment, 7);
    EXPECT_FALSE(tower.HighScoreArrow()->GetGameObject().ActiveSelf()) << "a first finale shows no mark";
    EXPECT_EQ(tower.HighScoreTarget(), nullptr);
    const auto& colors = KovrenContent::FinaleContentData().colors;
    EXPECT_EQ(tower.scoreSegments[7]->leftRenderer->GetMaterial()->GetColor(), colors[7 % colors.size()]);

    HighScoreClimb& climb = Runner();
    const float startY = climb.GetTransform().Position().y;
    int cuts = 0, ended = 0;
    climb.OnSegmentCut.Add([&] { ++cuts; });
    ReactiveMessageHelper::OnEvent<KovrenCore::OnHighScoreEndedREvent>().Subscribe([&](const auto&) { ++ended; });
    ReactiveMessageHelper::Publish(KovrenCore::ChunkHighScoreEnterREvent(tower));
    ReactiveMessageHelper::Publish(KovrenCore::MoveDirectionChangerEnterREvent(Engine::Vector3(0, 1, 0)));
    EXPECT_EQ(climb.TargetSegmentCount(), 20) << "243 heat reaches 34 segments, the tower has 20";
    EXPECT_FLOAT_EQ(HighScoreClimb::SegmentSeconds(20), 0.2f);

    const float startedAt = Engine::Time::TimeSinceStart();
    ASSERT_TRUE(StepUntil([&] { return ended > 0; }, 10));
    EXPECT_NEAR(Engine::Time::TimeSinceStart() - startedAt, 4.0f, 0.05f) << "0.2 s per segment";
    EXPECT_NEAR(climb.GetTransform().Position().y - startY, 22.0f, 1e-3f) << "1.1 units per segment";
    EXPECT_EQ(cuts, 20);
    for (const auto& segment : tower.scoreSegments) EXPECT_TRUE(segment->IsOpened());
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(tower.HighScoreArrow()->Position().y, startY + 24.5f, 1e-3f) << "the arrow rode above the runner";

    EXPECT_NEAR(game->CoreSaveData().HighScoreHeight, startY + 24.5f, 1e-3f);
    const auto saved = Engine::ReadFile(DataPath() + KovrenEssential::SavePathHelper::CorePath);
    ASSERT_TRUE(saved.has_value());
    const auto json = nlohmann::json::parse(saved->substr(saved->find('{')));
    EXPECT_NEAR(json["HighScoreHeight"].get<float>(), startY + 24.5f, 1e-3f);
    const float money = Singleton::Get<KovrenEssential::ScoreManager>()->GameScore()->Value();
    EXPECT_FLOAT_EQ(json["Score"].get<float>(), money) << "the core save carries the live money";
    EXPECT_EQ(heat.CurrentPower(), 0) << "the finale's end resets the heat";

    StepSeconds(0.5);
    EXPECT_NE(tower.scoreSegments[0]->leftRenderer->GetGameObject().GetComponent<Engine::Rigidbody>(), nullptr)
        << "the cut left half falls away";
}

TEST_F(FinaleContentTest, AClimbBelowTheBestEndsLaterAndKeepsTheBest) {
    game->CoreSaveData().HighScoreHeight = 50;
    HeatManager& heat = EnterBonusWith(1, 0, 0);  // 20 base heat: the finale gets 40, 5 segments
    EXPECT_EQ(heat.CurrentPower(), 40);
    ChunkHighScore& tower = Engine::Instantiate(KovrenContent::HighScoreTowerPrefab());
    ASSERT_NE(tower.HighScoreTarget(), nullptr) << "a best height gives the camera its target";
    EXPECT_NEAR(tower.HighScoreArrow()->Position().y, 50, 1e-3f);
    HighScoreClimb& climb = Runner();
    int ended = 0;
    ReactiveMessageHelper::OnEvent<KovrenCore::OnHighScoreEndedREvent>().Subscribe([&](const auto&) { ++ended; });
    ReactiveMessageHelper::Publish(KovrenCore::ChunkHighScoreEnterREvent(tower));
    ReactiveMessageHelper::Publish(KovrenCore::MoveDirectionChangerEnterREvent());
    EXPECT_EQ(climb.TargetSegmentCount(), 5);
    StepSeconds(1.0 + 0.5 + 1.4);
    EXPECT_EQ(ended, 0) << "2 s pass between the climb's end and the finale's end";
    StepSeconds(0.2);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(game->CoreSaveData().HighScoreHeight, 50);
}

TEST(FinaleRulesTest, HeatReachAndPace) {
    ChunkHighScore tower;
    tower.scoreSegments.resize(10);
    const struct { int heat, segments; } cases[] = {{20, 2}, {21, 3}, {70, 10}, {700, 10}, {0, 0}, {-14, 0}};
    for (const auto& c : cases) EXPECT_EQ(tower.CutAll(c.heat), c.segments) << c.heat;
    tower.valuePerSegment = 0;
    EXPECT_EQ(tower.CutAll(100), 0) << "no heat per segment opens nothing";
    EXPECT_FLOAT_EQ(HighScoreClimb::SegmentSeconds(35) * 35, 7.0f);
    EXPECT_FLOAT_EQ(HighScoreClimb::SegmentSeconds(70), 0.1f);
}

}  // namespace
