// The track's balance against the sword ladder: a sword of level-1 parts, held straight down
// the middle, comes through the tutorial and breaks within the regular sectors.
#include <gtest/gtest.h>

#include "content/combat/CombatRig.h"
#include "game/combat/Player.h"
#include "game/runner/SectorManager.h"

using D = KovrenGame::SwordPartsType;

namespace {

class TrackBalanceTest : public KovrenTesting::CombatFixture {};

TEST_F(TrackBalanceTest, ALevelOneSwordPassesTheTutorialAndBreaksInTheRegularSectors) {
    LoadGameScene(4);
    auto& slots = PlugSlots();
    for (D type : {D::Durability, D::Power, D::Speed, D::Width, D::Length}) slots.Enter(type, 1);
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent());
    StepSeconds(1.2);  // the sword is melted and the sector spawned again
    auto player = KovrenCore::Singleton::Get<KovrenGame::Player>();
    ASSERT_TRUE(player && player->MeltedSword());
    ASSERT_EQ(player->MeltedSword()->SwordPartsDict.at(D::Durability)->PartLevel(), 1);

    const int broken = Count<KovrenCore::SwordDurabilityFinishedREvent>();
    ScriptHold({540, 600}, 100000);
    ASSERT_TRUE(StepUntil([&] { return Counted(broken) > 0; }, 180)) << "the sword never broke";
    auto sectors = KovrenCore::Singleton::Get<KovrenGame::SectorManager>();
    const int passed = sectors->TotalSectorLevel();
    const int tutorial = static_cast<int>(sectors->tutorialSectorList.size());
    const int regular = static_cast<int>(sectors->sectorTemplateList.size());
    EXPECT_GE(passed, tutorial) << "broke in the tutorial";
    EXPECT_LT(passed, tutorial + regular) << "outlasted the regular sectors";
    RecordProperty("sectorsPassed", passed);
}

}  // namespace
