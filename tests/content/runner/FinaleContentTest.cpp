// The high-score finale on the real tower: the heat from a bonus sector opens the segments it
// reaches, the runner climbs 1.1 units per segment at 0.2 s each, every opened segment is cut
// once, a new best height is saved with the money, and the finale ends; on the real track a
// run through a bonus sector reaches its tower, and the finale's end levels up and leads
// through the claim-more-money offer to the forge.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../combat/CombatRig.h"
#include "content/runner/FinaleContent.h"
#include "content/runner/FinaleData.h"
#include "content/runner/RunnerContent.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/MathUtil.h"
#include "game/camera/StateDrivenCameraManager.h"
#include "game/combat/Player.h"
#include "game/core/FloatVariable.h"
#include "game/core/events/ui.h"
#include "game/input/HorizontalSwerveInputController.h"
#include "game/monetization/PopupButton.h"
#include "game/monetization/PopupOffer.h"
#include "game/runner/ChunkHighScore.h"
#include "game/runner/HeatManager.h"
#include "game/runner/HighScoreClimb.h"
#include "game/runner/HighScoreSegment.h"
#include "game/runner/InfiniteMainTarget.h"
#include "game/runner/SectorBase.h"
#include "game/runner/SectorManager.h"
#include "game/state/GameManager.h"
#include "game/state/SavePathHelper.h"
#include "game/state/ScoreManager.h"

using namespace KovrenGame;
using KovrenCore::ReactiveMessageHelper;
using KovrenCore::Singleton;
using D = KovrenGame::SwordPartsType;

namespace {

// Turns sword part levels into heat, heat into tower segments and segments into a climb, then
// follows the result into the save file and the next screens. Control passes by published messages
// in a fixed order: runner opened, bonus door or run start, tower entry, climb trigger, finale
// ended. Some tests publish these themselves to time the steps exactly; the track tests let the
// runner meet the tower's triggers. HeatManager holds the heat, the tower supplies the segments
// and HighScoreClimb moves the runner.
class FinaleContentTest : public KovrenTesting::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        LoadGameScene(1);
        game = Singleton::Get<KovrenEssential::GameManager>().Get();
        // The core save file is written only once the tutorial counts as complete, and the tests
        // read that file back.
        game->CoreSaveData().IsTutorialComplete = true;
    }
    // A run with the sword of these part levels that passes a bonus door.
    HeatManager& EnterBonusWith(int power, int durability, int speed) {
        PlugSectors();
        auto& slots = PlugSlots();
        // The slots are filled before the runner opens because the sword is made from them, and
        // the 0.65 s wait gives it time to be ready. The door message comes last, since the heat
        // it sets depends on those part levels.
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
    static StateDrivenCameraManager& Cameras() { return *Singleton::Get<StateDrivenCameraManager>(); }
    static float BlendTime() { return Cameras().StateDriven()->DefaultBlendTime(); }
    static HorizontalSwerveInputController& Steering() { return *Singleton::Get<InfiniteMainTarget>()->playerSwerveController; }

    KovrenEssential::GameManager* game = nullptr;
};

TEST_F(FinaleContentTest, TheHeatOpensTheWholeTowerAndTheClimbSavesTheBestHeight) {
    HeatManager& heat = EnterBonusWith(5, 3, 2);
    // The sword gives 5 x 20 + 3 x 4 + 2 x 4 = 120.
    EXPECT_EQ(heat.currentHeat, 120) << "20 per power level, 4 per level of the others";
    auto& target = MakeTarget(1, 1);
    for (int i = 0; i < 3; ++i) ReactiveMessageHelper::Publish(KovrenCore::OnSliceTargetDeathREvent(&target));
    // The base counts twice and each of the three kills adds one: 2 x 120 + 3 = 243.
    EXPECT_EQ(heat.CurrentPower(), 243);

    ChunkHighScore& tower = Engine::Instantiate(KovrenContent::HighScoreTowerPrefab());
    ASSERT_EQ(tower.scoreSegments.size(), 20u);
    EXPECT_EQ(tower.valuePerSegment, 7);
    EXPECT_FALSE(tower.HighScoreArrow()->GetGameObject().ActiveSelf()) << "a first finale shows no mark";
    EXPECT_EQ(tower.HighScoreTarget(), nullptr);
    const auto& colors = KovrenContent::FinaleContentData().colors;
    // Colours repeat when the tower has more segments than the list has entries, hence the modulo.
    EXPECT_EQ(tower.scoreSegments[7]->leftRenderer->GetMaterial()->GetColor(), colors[7 % colors.size()]);

    HighScoreClimb& climb = Runner();
    const float startY = climb.GetTransform().Position().y;
    int cuts = 0, ended = 0;
    // Subscribed before the messages go out, so that no cut or end is missed.
    climb.OnSegmentCut.Add([&] { ++cuts; });
    ReactiveMessageHelper::OnEvent<KovrenCore::OnHighScoreEndedREvent>().Subscribe([&](const auto&) { ++ended; });
    ReactiveMessageHelper::Publish(KovrenCore::ChunkHighScoreEnterREvent(tower));
    // The tower entry has to come first, since it tells the climb which tower to use; this message
    // then turns the movement upwards and starts the climb.
    ReactiveMessageHelper::Publish(KovrenCore::MoveDirectionChangerEnterREvent(Engine::Vector3(0, 1, 0)));
    // At 7 heat per segment, 243 / 7 gives 34 with the remainder dropped, and the tower's own size
    // caps it at 20.
    EXPECT_EQ(climb.TargetSegmentCount(), 20) << "243 heat reaches 34 segments, the tower has 20";
    EXPECT_FLOAT_EQ(HighScoreClimb::SegmentSeconds(20), 0.2f);

    const float startedAt = Engine::Time::TimeSinceStart();
    ASSERT_TRUE(StepUntil([&] { return ended > 0; }, 10));
    // 20 segments x 0.2 s make 4 s. A climb that beats the best height ends the finale straight
    // away, without the two-second wait that a lower climb gets.
    EXPECT_NEAR(Engine::Time::TimeSinceStart() - startedAt, 4.0f, 0.05f) << "0.2 s per segment";
    EXPECT_NEAR(climb.GetTransform().Position().y - startY, 22.0f, 1e-3f) << "1.1 units per segment";
    EXPECT_EQ(cuts, 20);
    for (const auto& segment : tower.scoreSegments) EXPECT_TRUE(segment->IsOpened());
    EXPECT_EQ(ended, 1);
    // The arrow stands 2.5 units above the runner: 20 x 1.1 = 22, plus 2.5 gives 24.5. It is this
    // height of the arrow, not the runner's own, that is saved as the best.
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
    // Set before the tower is made, because the tower places its arrow and camera target from the
    // saved height.
    game->CoreSaveData().HighScoreHeight = 50;
    HeatManager& heat = EnterBonusWith(1, 0, 0);  // 20 base heat: the finale gets 40, 5 segments
    EXPECT_EQ(heat.CurrentPower(), 40);
    ChunkHighScore& tower = Engine::Instantiate(KovrenContent::HighScoreTowerPrefab());
    ASSERT_NE(tower.HighScoreTarget(), nullptr) << "a best height gives the camera its target";
    EXPECT_NEAR(tower.HighScoreArrow()->Position().y, 50, 1e-3f);
    HighScoreClimb& climb = Runner();
    int ended = 0;
    ReactiveMessageHelper::OnEvent<KovrenCore::OnHighScoreEndedREvent>().Subscribe([&](const auto&) { ++ended; });
    StepSeconds(0.3);  // the sector after the bonus door has spawned and its camera has settled
    ReactiveMessageHelper::Publish(KovrenCore::ChunkHighScoreEnterREvent(tower));
    EXPECT_EQ(Cameras().CurrentState(), KovrenCameraState::HighScore_1);
    EXPECT_FLOAT_EQ(BlendTime(), 0.5f);
    EXPECT_TRUE(Steering().DisableInput()) << "the steering locks at the tower";
    StepSeconds(0.32);
    EXPECT_NEAR(Steering().TargetTransform()->LocalPosition().x, 0.24f, 1e-4f) << "the hand slides to the cutting line in 0.3 s";
    // Sideways and forward the mark lines up with the steering target and the runner; its height
    // alone comes from the saved best.
    const Engine::Vector3 mark = tower.HighScoreTarget()->Position();
    EXPECT_NEAR(mark.x, Steering().TargetTransform()->Position().x, 1e-4f);
    EXPECT_FLOAT_EQ(mark.y, 50) << "the camera's mark stands at the best height";
    EXPECT_NEAR(mark.z, climb.GetTransform().Position().z, 1e-4f);
    EXPECT_FLOAT_EQ(BlendTime(), 0.5f);
    // 0.32 s have passed since the switch, and this brings it to 0.62 s, just past the point where
    // the blend time drops back to zero.
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(BlendTime(), 0) << "0.6 s after the switch the views cut again";

    ReactiveMessageHelper::Publish(KovrenCore::MoveDirectionChangerEnterREvent());
    EXPECT_EQ(climb.TargetSegmentCount(), 5);
    // Five segments at 0.2 s take 1.0 s, so this stops 0.45 s after the climb, just short of the
    // camera change. The next waits reach 0.55 s, then 1.9 s and 2.1 s after it, on either side of
    // the 0.5 s change and the 2 s end.
    StepSeconds(1.0 + 0.45);
    EXPECT_EQ(Cameras().CurrentState(), KovrenCameraState::HighScore_1);
    StepSeconds(0.1);
    EXPECT_EQ(Cameras().CurrentState(), KovrenCameraState::HighScore_2) << "0.5 s after the climb the camera shows the best";
    EXPECT_FLOAT_EQ(BlendTime(), 0.5f);
    StepSeconds(1.35);
    EXPECT_EQ(ended, 0) << "2 s pass between the climb's end and the finale's end";
    EXPECT_FLOAT_EQ(BlendTime(), 0);
    StepSeconds(0.2);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(game->CoreSaveData().HighScoreHeight, 50);
}

TEST_F(FinaleContentTest, ARunThroughTheTracksBonusSectorClimbsItsTowerAndEndsAtTheForge) {
    // The track starts at its first bonus sector, which follows a boss.
    const auto& regular = KovrenContent::RegularSectorPrefabs();
    int bonus = -1;
    for (size_t i = 0; i < regular.size() && bonus < 0; ++i)
        if (regular[i].Template().SectorType() == SectorTypes::Bonus) bonus = static_cast<int>(i);
    // Also guards the lookup below: with the bonus sector at index 0, subtracting one from the
    // unsigned index would wrap around.
    ASSERT_GT(bonus, 0);
    EXPECT_EQ(regular[static_cast<size_t>(bonus) - 1].Template().SectorType(), SectorTypes::Boss) << "a bonus rewards a boss";
    auto sectors = Singleton::Get<SectorManager>();
    // The three settings work together and have to be in place before the runner opens, when the
    // track is built.
    sectors->specificSectorTemplate = regular[static_cast<size_t>(bonus)];
    sectors->spawnSpecificSector = true;
    sectors->specificSectorStartsTrack = true;
    auto& slots = PlugSlots();
    slots.Enter(D::Power, 5);
    slots.Enter(D::Durability, 3);
    slots.Enter(D::Speed, 2);
    ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent());
    StepSeconds(0.8);
    ASSERT_EQ(sectors->CurrentSector()->SectorType(), SectorTypes::Bonus);
    const auto& groups = sectors->CurrentSector()->chunkGroupList;
    ASSERT_FALSE(groups.empty());
    auto* tower = dynamic_cast<ChunkHighScore*>(groups.back().Get());
    ASSERT_NE(tower, nullptr) << "the tower is the sector's last group";
    EXPECT_EQ(sectors->CurrentSector()->sectorDoor, nullptr) << "the finale ends the sector, no door";

    int entered = 0, cuts = 0, ended = 0, forgeOpened = 0;
    ReactiveMessageHelper::OnEvent<KovrenCore::ChunkHighScoreEnterREvent>().Subscribe([&](const auto&) { ++entered; });
    ReactiveMessageHelper::OnEvent<KovrenCore::OnHighScoreEndedREvent>().Subscribe([&](const auto&) { ++ended; });
    ReactiveMessageHelper::OnEvent<KovrenCore::OnMergeAreaOpenedREvent>().Subscribe([&](const auto&) { ++forgeOpened; });
    int runnerCuts = 0;
    Runner().OnSegmentCut.Add([&] { ++cuts; });
    // The climb and the main target each raise their own cut event, and both must report the same
    // 20 segments.
    Singleton::Get<InfiniteMainTarget>()->OnSegmentCut.Add([&] { ++runnerCuts; });
    // One long hold starts the run and carries it through to the tower; three frames are enough
    // for the heat, which is set shortly after the start.
    ScriptHold({540, 600}, 100000);
    StepFrames(3);
    HeatManager& heat = *Singleton::Get<HeatManager>();
    EXPECT_EQ(heat.currentHeat, 120) << "starting in a bonus sector sets the heat from the part levels";
    ASSERT_TRUE(StepUntil([&] { return entered > 0; }, 40)) << "the run reaches the tower";
    EXPECT_GT(heat.increasedHeat, 0) << "the bonus groups' kills add heat";
    EXPECT_EQ(Cameras().CurrentState(), KovrenCameraState::HighScore_1);
    ASSERT_TRUE(StepUntil([&] { return ended > 0; }, 15));
    // Double the base of 120 is 240, and 240 / 7 gives 34, so the tower opens fully however many
    // kills the run makes.
    EXPECT_EQ(cuts, 20) << "240 and more heat opens the whole tower";
    EXPECT_EQ(runnerCuts, 20);
    EXPECT_EQ(entered, 1) << "the climb trigger is no second entry into the tower";
    EXPECT_GT(game->CoreSaveData().HighScoreHeight, 22.0f);

    const auto saved = Engine::ReadFile(DataPath() + KovrenEssential::SavePathHelper::CorePath);
    ASSERT_TRUE(saved.has_value());
    const auto json = nlohmann::json::parse(saved->substr(saved->find('{')));
    EXPECT_EQ(json["BonusSectorLevel"].get<int>(), 1) << "the finale counts its bonus sector";
    EXPECT_EQ(json["SectorLevel"].get<int>(), 1) << "and levels up a normal sector";
    EXPECT_EQ(json["TotalSectorLevel"].get<int>(), 1);
    EXPECT_EQ(sectors->CurrentBonusSectorLevel(), 1) << "the sector manager counts it too";

    // The offer is looked for at 0.9 s and again at 1.1 s, on both sides of the one-second pause.
    StepSeconds(0.9);
    EXPECT_EQ(Engine::FindObjectOfType<PopupOffer>(), nullptr);
    StepSeconds(0.2);
    auto* offer = Engine::FindObjectOfType<PopupOffer>();
    ASSERT_NE(offer, nullptr) << "a second after the finale the claim-more-money offer opens (no revive)";
    // Its placeholders are filled: the level just finished and the level's score.
    const std::string level = std::to_string(game->CoreSaveData().LevelNumber + 1);
    EXPECT_EQ(offer->titleTextField->GetText(), "第" + level + "关完成！");
    const auto scores = Singleton::Get<KovrenEssential::ScoreManager>();
    ASSERT_TRUE(scores);
    EXPECT_EQ(offer->directClaimButton->ButtonText()->GetText(),
              "领取 " + std::to_string(Engine::Mathf::RoundToInt(scores->TempLevelScore())));
    // Gives the offer time to finish opening, since its close button stays hidden until then.
    StepSeconds(3);
    ASSERT_TRUE(offer->closeButton->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(forgeOpened, 0);
    offer->closeButton->Press();
    StepFrames(2);
    EXPECT_EQ(forgeOpened, 1) << "closing the offer opens the forge";
    StepSeconds(0.55);
    EXPECT_EQ(Cameras().CurrentState(), KovrenCameraState::Special1);

    // A stale count would save 1 again here; 2 shows that the manager and the save both went on
    // from the finale's own level-up.
    sectors->LevelUpSector(SectorTypes::Bonus);
    EXPECT_EQ(game->CoreSaveData().BonusSectorLevel, 2) << "a later bonus level-up keeps the finale's count";
}

TEST(FinaleRulesTest, HeatReachAndPace) {
    ChunkHighScore tower;
    // Ten empty entries are enough, because CutAll works from the number of segments. At the
    // default of 7 heat each, 20 gives 2, 21 gives 3, 700 is capped at 10, and -14 is held at 0.
    tower.scoreSegments.resize(10);
    const struct { int heat, segments; } cases[] = {{20, 2}, {21, 3}, {70, 10}, {700, 10}, {0, 0}, {-14, 0}};
    for (const auto& c : cases) EXPECT_EQ(tower.CutAll(c.heat), c.segments) << c.heat;
    // A cost of zero has to be caught before the heat is divided by it.
    tower.valuePerSegment = 0;
    EXPECT_EQ(tower.CutAll(100), 0) << "no heat per segment opens nothing";
    // A segment takes 0.2 s until the climb would last longer than 7 s; beyond that the 7 s are
    // shared out. 35 segments just fill them, and 70 get 7 / 70 = 0.1 s each.
    EXPECT_FLOAT_EQ(HighScoreClimb::SegmentSeconds(35) * 35, 7.0f);
    EXPECT_FLOAT_EQ(HighScoreClimb::SegmentSeconds(70), 0.1f);
}

}  // namespace

TEST_F(FinaleContentTest, ASlowPhoneStillClimbsTheTowerAfterLongFrames) {
    // The runner moves by whole frames: at a few frames a second it lands units past where it
    // was, and must still land inside the tower's entry and climb volumes.
    const auto& regular = KovrenContent::RegularSectorPrefabs();
    auto sectors = Singleton::Get<SectorManager>();
    // The loop runs on after a match, so the check for an unset template is what keeps the first
    // bonus sector.
    for (const auto& prefab : regular)
        if (prefab.Template().SectorType() == SectorTypes::Bonus && !sectors->specificSectorTemplate)
            sectors->specificSectorTemplate = prefab;
    ASSERT_TRUE(sectors->specificSectorTemplate);
    sectors->spawnSpecificSector = true;
    sectors->specificSectorStartsTrack = true;
    PlugSlots().Enter(D::Power, 5);
    ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent());
    StepSeconds(0.8);
    int entered = 0, climbs = 0;
    ReactiveMessageHelper::OnEvent<KovrenCore::ChunkHighScoreEnterREvent>().Subscribe([&](const auto&) { ++entered; });
    ReactiveMessageHelper::OnEvent<KovrenCore::MoveDirectionChangerEnterREvent>().Subscribe([&](const auto&) { ++climbs; });
    ScriptHold({540, 600}, 100000);
    StepFrames(3);
    // Lengthened after the run has started, so the set-up keeps its normal timing and the long
    // steps apply to the approach.
    SetFrameSeconds(0.3);
    // The entry count in the message tells which trigger was missed: 0 means the runner passed
    // both, 1 means it missed the climb trigger alone.
    ASSERT_TRUE(StepUntil([&] { return climbs > 0; }, 40))
        << "the runner ran past the tower without climbing it (entered " << entered << ")";
    EXPECT_EQ(entered, 1) << "the tower is entered once, before the climb";
    EXPECT_TRUE(Runner().IsClimbing());
}
