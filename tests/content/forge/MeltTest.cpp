// Leaving the real forge: the release drops the slotted ores into the bowl under the bowl's
// view, the melt follows a second later, the cinematic plays to its end, and the play button
// opens the runner with a sword of the slots' levels.
#include <gtest/gtest.h>

#include "content/camera/CameraData.h"
#include "content/combat/CombatData.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/camera/StateDrivenCamera.h"
#include "game/combat/Player.h"
#include "game/combat/SliceTargetBase.h"
#include "game/combat/SwordBase.h"
#include "game/combat/SwordPartBase.h"
#include "game/core/events/combat.h"
#include "game/core/events/forge.h"
#include "game/forge/DirectorCameraController.h"
#include "game/forge/DragAndDropManager.h"
#include "game/forge/MeltController.h"
#include "tests/content/forge/ForgeFixture.h"

using KovrenGame::KovrenCameraState;
using KovrenGame::SwordPartsType;

namespace {

// Each test built on this fixture begins in an open, settled forge whose save owns ores of levels
// 2, 3 and 1 and slots the first two. The counters start once that setup is over, so they hold
// what the test itself causes.
class MeltTest : public KovrenTesting::ForgeFixture {
protected:
    void SetUp() override {
        ForgeFixture::SetUp();
        WriteCoreSave(100);
        // The ore file has to be written before StartGame, because the start reads it to build the
        // ores and refill the slots.
        KovrenEssential::OreSaveData ore;
        ore.TotalEarnedOreSlotsByLevelList = {2, 3, 1};
        ore.EquippedOreSlots = savedSlots;
        WriteOreSave(ore);
        StartGame();
        OpenForgeAndSettle();
        // The handlers write to members of this fixture, so they are valid while it lives.
        // Subscribing after the forge has settled keeps events of the opening out of the counts.
        KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::OnMeltButtonClickedREvent>().Subscribe(
            [this](const KovrenCore::OnMeltButtonClickedREvent&) { ++melts; });
        KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::MeltSequenceFinishedREvent>().Subscribe(
            [this](const KovrenCore::MeltSequenceFinishedREvent&) { ++finishes; });
        KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::OnRunnerOpenedREvent>().Subscribe(
            [this](const KovrenCore::OnRunnerOpenedREvent&) { ++runnerOpenings; });
    }
    KovrenGame::StateDrivenCameraManager& Cameras() { return *KovrenCore::Singleton::Get<KovrenGame::StateDrivenCameraManager>(); }
    KovrenGame::MeltController& Melt() { return *KovrenCore::Singleton::Get<KovrenGame::MeltController>(); }
    KovrenGame::Player& Player() { return *KovrenCore::Singleton::Get<KovrenGame::Player>(); }

    // Each entry is a part number and an ore level: {0, 2} puts a level 2 ore into Durability and
    // {1, 3} a level 3 ore into Power. Speed has no entry, which leaves its slot empty. It is a
    // member rather than a local of SetUp so that a derived fixture can replace it.
    std::vector<KovrenEssential::OreSlotSave> savedSlots = {{0, 2}, {1, 3}};
    int melts = 0;
    int finishes = 0;
    int runnerOpenings = 0;
};

class EmptySlotsMeltTest : public MeltTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the emptied list is what
    // MeltTest::SetUp writes to the ore file.
    EmptySlotsMeltTest() { savedSlots = {}; }
};

// The checks share one clock that starts at the release: they fall at about 0.55 s, 1.05 s and
// 4.10 s, and then wait for the finish event. Lengthening one step moves the later checks too.
TEST_F(MeltTest, ReleaseMeltCinematicAndPlayOpenTheRunnerWithTheSlottedSword) {
    Press(*Panel().ReleaseButton());
    EXPECT_EQ(Cameras().CurrentState(), KovrenCameraState::Special2);
    // The panel asks for 0.5 s, but the track's first sector forced its view before: a plain
    // change after a forced one puts back the blend time the rig had before it.
    EXPECT_FLOAT_EQ(Cameras().StateDriven()->DefaultBlendTime(), KovrenContent::CameraContentData().defaultBlendTime);
    EXPECT_FALSE(Panel().ReleaseButton()->GetGameObject().ActiveSelf()) << "one release per visit";
    EXPECT_FALSE(Panel().BuyOreButton()->GetGameObject().ActiveSelf());
    ASSERT_TRUE(Panel().MeltButton()->GetGameObject().ActiveSelf());
    // The button is visible but cannot be pressed, so the melt that follows has to come from the
    // timer.
    EXPECT_FALSE(Panel().MeltButton()->Interactable());
    // A failed ASSERT leaves the test here, which protects the dereferences of ReleasedOre below
    // from an empty slot.
    for (SwordPartsType part : {SwordPartsType::Durability, SwordPartsType::Power, SwordPartsType::Speed})
        ASSERT_TRUE(Slot(part).ReleasedOre()) << "every slot drops an ore into the bowl";
    EXPECT_EQ(Slot(SwordPartsType::Durability).ReleasedOre()->OreLevel(), 2);
    EXPECT_EQ(Slot(SwordPartsType::Speed).ReleasedOre()->OreLevel(), 1) << "an empty slot drops the default ore";
    EXPECT_FALSE(Slot(SwordPartsType::Power).CurrentOre()->MeshRoot()->GetGameObject().ActiveSelf()) << "the slotted ore is hidden";

    // 0.55 s lies between two timers: past the half second after which the blend time is restored,
    // and before the melt at one second, which is why melts must still be 0 here.
    StepSeconds(0.55);
    EXPECT_FLOAT_EQ(Cameras().StateDriven()->DefaultBlendTime(), 0) << "the blend time goes back after half a second";
    EXPECT_TRUE(Played("SFX_Ice1")) << "the dropped ores landed in the bowl";
    EXPECT_EQ(melts, 0);
    // This brings the clock to about 1.05 s, just past the melt.
    StepSeconds(0.5);
    // The count is of the melt button's click event, although the test never presses that button:
    // the timed melt publishes the same event.
    ASSERT_EQ(melts, 1) << "the melt a second after the release";
    EXPECT_TRUE(Played("SFX_Melt"));
    EXPECT_FALSE(Panel().MeltButton()->GetGameObject().ActiveSelf());

    // The swords of the cinematic, built from the slots.
    KovrenGame::SwordBase* melted = Melt().MeltedSword();
    // Three separate swords are needed from here on, so a missing one ends the test before its
    // parts are read. The melted sword is looked at again after the cinematic and must live until
    // then.
    ASSERT_TRUE(melted && Melt().FakeSword() && Melt().LavaSword());
    EXPECT_EQ(melted->PartLevelOf(SwordPartsType::Durability), 2);
    EXPECT_EQ(melted->PartLevelOf(SwordPartsType::Power), 3);
    EXPECT_TRUE(melted->IsMeltingSword);
    EXPECT_EQ(Melt().LavaSword()->GetGameObject().Name(), "SwordBase");
    KovrenGame::SwordPartBase* lavaBlade = Melt().LavaSword()->GetSwordPart(SwordPartsType::Power);
    ASSERT_TRUE(lavaBlade);
    EXPECT_EQ(lavaBlade->GetGameObject().Name(), "SwordPart_Power_Prefab 0");
    EXPECT_EQ(lavaBlade->skinnedRendererList.front()->GetGameObject().Name(), "PowerPart_Example_MDL");
    // Blend shape 3 shows how molten the blade is: it stands at 100 as the lava sword appears and
    // has to be below 1 once the sequence has finished. Both ends are checked on the same
    // renderer.
    EXPECT_FLOAT_EQ(lavaBlade->skinnedRendererList.front()->GetBlendShapeWeight(3), 100);

    // The clock is now at about 4.10 s, a little over three seconds after the melt.
    StepSeconds(3.05);
    EXPECT_EQ(Cameras().CurrentState(), KovrenCameraState::Special3) << "the cinematic's view once the lava has risen";
    Engine::PlayableDirector& director = *Melt().director;
    EXPECT_TRUE(director.IsPlaying());
    EXPECT_FALSE(Slot(SwordPartsType::Power).ReleasedOre()) << "the dropped ores have melted away";
    // The length of the cinematic is not written into the test. It waits for the finish event and
    // fails if that has not come within 10 s.
    ASSERT_TRUE(StepUntil([&] { return finishes == 1; }, 10));
    EXPECT_FALSE(director.IsPlaying()) << "FinishSequence pauses the cinematic";
    EXPECT_LT(lavaBlade->skinnedRendererList.front()->GetBlendShapeWeight(3), 1) << "the lava sword has cooled";
    EXPECT_TRUE(melted->GetGameObject().ActiveSelf()) << "the new sword is shown";
    ASSERT_TRUE(Panel().PlayRunnerButton()->GetGameObject().ActiveSelf());
    // With the instant option left alone, the end of the cinematic only offers the play button;
    // the runner must wait for the press.
    EXPECT_EQ(runnerOpenings, 0);

    Press(*Panel().PlayRunnerButton());
    EXPECT_EQ(runnerOpenings, 1);
    // The opening event is already counted right after the press, while the run's sword and the
    // hiding of the panel are given 0.7 s to follow.
    StepSeconds(0.7);
    // This sword is the player's own, reached through Player and not through MeltController. Its
    // levels 2 and 3 must match the saved slots, which shows that they were carried from the forge
    // into the run.
    KovrenGame::SwordBase* runSword = Player().MeltedSword();
    ASSERT_TRUE(runSword);
    EXPECT_EQ(runSword->PartLevelOf(SwordPartsType::Durability), 2);
    EXPECT_EQ(runSword->PartLevelOf(SwordPartsType::Power), 3);
    EXPECT_FALSE(Panel().Root()->ActiveSelf()) << "the panel goes once the run's sword is built";
    EXPECT_TRUE(KovrenCore::Singleton::Get<KovrenGame::DragAndDropManager>()->IsDisabled());
    EXPECT_FALSE(Melt().LavaSword()) << "the cinematic was reset";
    EXPECT_DOUBLE_EQ(director.Time(), 0);
}

TEST_F(MeltTest, TheSwordsOfTheCinematicTakeNoPartInTheRun) {
    Press(*Panel().ReleaseButton());
    StepSeconds(1.1);
    ASSERT_TRUE(Melt().MeltedSword());
    // The reference is used again after the runner has opened, so the melted sword has to outlive
    // the reset that removes the lava sword.
    KovrenGame::SwordBase& shown = *Melt().MeltedSword();
    ASSERT_TRUE(StepUntil([&] { return finishes == 1; }, 10));
    Press(*Panel().PlayRunnerButton());
    StepSeconds(0.7);
    KovrenGame::SwordBase& runSword = *Player().MeltedSword();
    // The durability is read after the runner has opened but before the first hit, so a later
    // difference could come only from the hits.
    const float shownDurability = shown.CurrentDurability();
    int finished = 0;
    KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::SwordDurabilityFinishedREvent>().Subscribe(
        [&](const KovrenCore::SwordDurabilityFinishedREvent&) { ++finished; });
    auto& target = Engine::GameObject::Create("Target").AddComponent<KovrenGame::SliceTargetBase>();
    // Strength 1 is meant to wear the run's sword without using it up; the 100000 set further down
    // is meant to use it up in one hit.
    target.strength = 1;
    target.endurance = 1;
    const float runDurability = runSword.CurrentDurability();
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnSliceTargetHitREvent(Engine::Ref<KovrenGame::SliceTargetBase>(target)));
    EXPECT_LT(runSword.CurrentDurability(), runDurability) << "the run's sword wears";
    EXPECT_FLOAT_EQ(shown.CurrentDurability(), shownDurability) << "the sword on show does not";
    target.strength = 100000;
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnSliceTargetHitREvent(Engine::Ref<KovrenGame::SliceTargetBase>(target)));
    // The count covers both hits. Had the sword on show answered the events as well, its own end
    // could have raised the count to 2.
    EXPECT_EQ(finished, 1) << "only the run's sword ends the run";
}

TEST_F(EmptySlotsMeltTest, WithNoSlotFilledTheSwordsTakeTheDefaultPartsAndAnInstantPanelOpensTheRunnerItself) {
    // The option is set before the release, so it is in force for the whole sequence.
    Panel().enableInstantPlayRunner = true;
    Press(*Panel().ReleaseButton());
    StepSeconds(1.1);
    ASSERT_EQ(melts, 1);
    // The expected level is read from the combat content, so a change of the default there does
    // not break the test.
    const int defaultLevel = KovrenContent::CombatContentData().defaultLevel;
    for (KovrenGame::SwordBase* sword : {Melt().MeltedSword(), Melt().FakeSword(), Melt().LavaSword()}) {
        ASSERT_TRUE(sword);
        for (SwordPartsType part : {SwordPartsType::Durability, SwordPartsType::Power, SwordPartsType::Speed})
            EXPECT_EQ(sword->PartLevelOf(part), defaultLevel);
    }
    const auto& camera = *Melt().directorCameraController;
    // Both expected values come from the controller's own fields, so retuning the positions or the
    // curve leaves the check valid. Level 0 must give the near end of the range and the start of
    // the curve.
    EXPECT_FLOAT_EQ(camera.TargetZ(), camera.minPosZ) << "the camera targets length level 0";
    EXPECT_FLOAT_EQ(camera.TargetFov(), camera.fovCurve.Evaluate(0));

    ASSERT_TRUE(StepUntil([&] { return finishes == 1; }, 10));
    // No frame is stepped between the finish and this check, so the runner has to be open by the
    // frame in which the finish is seen.
    EXPECT_EQ(runnerOpenings, 1) << "the runner opens as the cinematic ends";
    EXPECT_FALSE(Panel().PlayRunnerButton()->GetGameObject().ActiveSelf()) << "the play button is never shown";
}

}  // namespace
