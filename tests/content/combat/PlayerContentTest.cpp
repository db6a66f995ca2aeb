// The player in the real game scene: melting the run's sword from the slots, breaking it,
// reviving, stuns, and the camera on a sector spawn.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "CombatRig.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Runtime.h"
#include "engine/draw/DrawListService.h"
#include "game/camera/StateDrivenCameraManager.h"
#include "game/combat/Player.h"
#include "game/core/events/state.h"
#include "game/core/events/ui.h"
#include "game/state/GameManager.h"
#include "sdk/haptics/RecordingHapticsSdk.h"
#include "sdk/publisher/LocalPublisherSdk.h"

using KovrenGame::Player;
using KovrenGame::SectorTypes;
using D = KovrenGame::SwordPartsType;

namespace {

// Drives the game scene's own player through published events and direct calls, then checks its
// sword, the signals it raises and what is seen, heard or logged. A run begins with a
// runner-opened event, which melts a sword from the slotted ores once a fade has passed. A hit
// from a very strong target then wears that sword out, and the break leaves loose parts behind
// until a revive or the forge's opening clears them. Time moves only when a test steps it, so the
// order of publishing, stepping and checking matters. Counters have to be made before the events
// they are to count.
class PlayerContentTest : public KovrenTesting::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        LoadGameScene(4);  // the start-up has melted the default sword (the forge's save load)
        player = KovrenCore::Singleton::Get<Player>().Get();
        ASSERT_NE(player, nullptr);
    }
    // The forge opens the runner; the sword is melted once the fade has run.
    KovrenGame::SwordBase& OpenRunner() {
        // The step has to outlast the fade: after 0.5 s the old sword is still in the hand, after
        // 0.65 s the new one is. A shorter step would hand back the sword of the previous melt.
        KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent());
        StepSeconds(0.65);
        EXPECT_NE(player->MeltedSword(), nullptr);
        return *player->MeltedSword();
    }
    // Strength 1000 is far more than the durability of the swords worn out here, so one hit is
    // enough. Endurance 1 is below their power, so the wear is not doubled. A sword must be in the
    // hand before the call, or nothing breaks.
    void WearOut() {
        auto& target = MakeTarget(1000, 1);
        Hit(target);
    }

    Player* player = nullptr;
};

TEST_F(PlayerContentTest, TheRunnersSwordIsMeltedFromTheSlottedOres) {
    auto& slots = PlugSlots();
    slots.Enter(D::Durability, 3);
    slots.Enter(D::Power, 5);
    slots.Enter(D::Speed, 2);
    const int melted = Count<KovrenCore::PlayerSwordMeltedREvent>();
    // Kept only to compare addresses, which shows that the opening event does not swap the sword
    // at once.
    const KovrenGame::SwordBase* startUpSword = player->MeltedSword();
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent());
    StepSeconds(0.5);
    EXPECT_EQ(player->MeltedSword(), startUpSword);  // the fade runs first
    StepSeconds(0.15);
    ASSERT_NE(player->MeltedSword(), nullptr);
    auto& sword = *player->MeltedSword();
    EXPECT_EQ(Counted(melted), 1);
    // The slotted power ore of level 5 gives 20, and each level of the other parts adds a tenth:
    // 20 + 0.1 x (3 + 2) = 20.5. Durability comes from its own part alone.
    EXPECT_FLOAT_EQ(sword.Power(), 20 + 0.1f * (3 + 2));
    EXPECT_FLOAT_EQ(sword.Durability(), 55);
    EXPECT_EQ(sword.GetTransform().Parent(), player->Hand()->SwordSpawnRoot());

    // Strength 4 against endurance 30 wears this sword double; one of power 30 or more singly.
    auto& target = MakeTarget(4, 30);
    Hit(target);
    // Power 20.5 is below the target's endurance of 30, so its strength of 4 counts twice: 4 x 2 =
    // 8.
    EXPECT_FLOAT_EQ(sword.Durability() - sword.CurrentDurability(), 8);
    // The old ore has to leave first, because a slot that already has an entry ignores a second
    // ore.
    slots.Exit(D::Power);
    slots.Enter(D::Power, 9);  // power 32 + 0.5
    auto& stronger = OpenRunner();
    ASSERT_NE(&stronger, &sword);
    Hit(target);
    // Power 32.5 now reaches the endurance of 30, so the same target takes only its plain strength
    // of 4.
    EXPECT_FLOAT_EQ(stronger.Durability() - stronger.CurrentDurability(), 4);
}

TEST_F(PlayerContentTest, AnOreFarPastTheLadderBuildsItsTopPartAndASecondOreDoesNotReplaceTheFirst) {
    auto& slots = PlugSlots();
    slots.Enter(D::Power, 30);
    slots.Enter(D::Power, 3);  // the slot's entry is taken: ignored
    auto& sword = OpenRunner();
    // Level 30 is past the top of the ladder, so the part is built at its last level, 24. Had the
    // second ore counted, the level would be 3.
    EXPECT_EQ(sword.SwordPartsDict.at(D::Power)->PartLevel(), 24);
    slots.Exit(D::Power);
    // One exit empties the player's levels, which shows that the ignored ore of level 3 was not
    // kept for later.
    EXPECT_TRUE(player->SwordPartLevels().empty());
    auto& plain = OpenRunner();
    EXPECT_EQ(plain.SwordPartsDict.at(D::Power)->PartLevel(), 0);  // the default parts
}

TEST_F(PlayerContentTest, AWornOutSwordBreaksReportsTheLevelAndIsAnnouncedHalfASecondLater) {
    // Ownership of the SDK moves into the installed publisher, so a plain pointer is kept
    // beforehand to flush it later. The haptics recorder below is handled in the same way.
    auto sdk = std::make_unique<Sdk::LocalPublisherSdk>("", DataPath() + "/analytics.jsonl");
    auto* analytics = sdk.get();
    Sdk::Publisher::Install(std::move(sdk));
    auto haptics = std::make_unique<Sdk::RecordingHapticsSdk>();
    auto* vibrations = haptics.get();
    Sdk::Haptics::Install(std::move(haptics));
    // The saved number is one less than the level reported to analytics: 6 here appears as 7 in
    // both lines of the log.
    KovrenCore::Singleton::Get<KovrenEssential::GameManager>()->CoreSaveData().LevelNumber = 6;

    auto& sword = OpenRunner();
    auto* hand = player->Hand();
    // Taken before the break, because the blade leaves the sword and outlives the sword's object,
    // which goes at the end of the frame.
    auto* power = sword.GetSwordPart(D::Power);
    const int finished = Count<KovrenCore::SwordDurabilityFinishedREvent>();
    const int broken = Count<KovrenCore::PlayerSwordBrokenREvent>();
    const int stopped = Count<KovrenCore::PlayerStoppedREvent>();
    auto& mixer = *GetRuntime().Service<Engine::AudioService>().Null();
    // Opening the runner may already have made sounds or vibrations. Clearing both records leaves
    // only what the break itself causes.
    mixer.ClearPlayed();
    vibrations->plays.clear();

    WearOut();
    // A melt door in the same frame ends the run too: it breaks nothing more.
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnMeltDoorTriggeredREvent());
    EXPECT_EQ(Counted(finished), 1);
    // The break and the melt door each stop the player, while the durability is reported as
    // finished just once.
    EXPECT_EQ(Counted(stopped), 2);
    EXPECT_TRUE(player->IsBroken());
    // The blade flies off under physics; the guard and the grip stay in the hand.
    EXPECT_EQ(power->GetTransform().Parent(), nullptr);
    // A kinematic body would ignore gravity and forces, so the blade could not fall away.
    EXPECT_FALSE(power->rb->IsKinematic());
    EXPECT_EQ(player->LastDurabilityPart()->GetTransform().Parent(), hand->SwordSpawnRoot());
    EXPECT_EQ(player->LastSpeedPart()->GetTransform().Parent(), hand->SwordSpawnRoot());
    ASSERT_FALSE(mixer.Played().empty());
    EXPECT_EQ(mixer.Played().back().clip, "SFX_SwordDrop");
    ASSERT_EQ(vibrations->plays.size(), 1u);
    EXPECT_EQ(vibrations->plays[0].fallback, Sdk::HapticPreset::MediumImpact);

    // The two steps bracket the half second: nothing is announced at 0.45 s, and the announcement
    // is out by 0.55 s.
    StepSeconds(0.45);
    EXPECT_EQ(Counted(broken), 0);
    EXPECT_EQ(player->MeltedSword(), nullptr);  // the sword's object went at the end of the frame
    StepSeconds(0.1);
    EXPECT_EQ(Counted(broken), 1);

    // The log is flushed before it is read, so that lines still held in memory are in the file by
    // then.
    analytics->Flush();
    std::ifstream file(DataPath() + "/analytics.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    // A break closes the level as failed and at once logs the start of the next try, in that order
    // and with the same level number.
    EXPECT_EQ(lines[0]["call"], "level_failed");
    EXPECT_EQ(lines[1]["call"], "level_started");
    EXPECT_EQ(lines[0]["level"], 7);
    EXPECT_EQ(lines[1]["level"], 7);
    // Takes the recorder out again, so that later tests do not vibrate into it. The pointer kept
    // above must not be used after this.
    Sdk::Haptics::Install(nullptr);
}

TEST_F(PlayerContentTest, AReviveMeltsASwordWornByThePercentMissingOverOneHundredAndOne) {
    EXPECT_FLOAT_EQ(OpenRunner().Durability(), 10);  // the default sword
    const int revived = Count<KovrenCore::OnPlayerRevivedREvent>();
    const int started = Count<KovrenCore::PlayerStartedREvent>();
    // A revive needs a broken sword. With a whole one it neither melts a new sword nor raises the
    // revived signal.
    player->RevivePlayer(50);  // not broken: nothing
    EXPECT_EQ(Counted(revived), 0);

    struct Case {
        float healthPercent;
        float left;
    };
    // The new sword loses durability x missing percent / 101. At 50 percent that is 10 x 50 / 101,
    // leaving about 5.05. At 0 percent it is 10 x 100 / 101, leaving about 0.1. Dividing by 101
    // rather than 100 is what keeps a revive at 0 percent from breaking the sword again.
    for (const Case& c : {Case{50, 10 - 10 * 50 / 101.0f}, Case{100, 10}, Case{0, 10 / 101.0f}}) {
        SCOPED_TRACE(c.healthPercent);
        WearOut();
        StepFrames(1);
        ASSERT_TRUE(player->IsBroken());
        player->RevivePlayer(c.healthPercent);
        EXPECT_FALSE(player->IsBroken());
        ASSERT_NE(player->MeltedSword(), nullptr);
        EXPECT_NEAR(player->MeltedSword()->CurrentDurability(), c.left, 1e-4);
        // The old parts are checked a frame after the revive, since destroyed objects go at the
        // end of a frame.
        StepFrames(1);
        EXPECT_EQ(player->LastPowerPart(), nullptr);  // the broken parts were cleared
    }
    // Three cases give three revives and three starts, so the refused call above added to neither
    // count.
    EXPECT_EQ(Counted(revived), 3);
    EXPECT_EQ(Counted(started), 3);

    // Below zero the whole durability goes: the new sword breaks again at once.
    WearOut();
    StepFrames(1);
    // Counted from here on, so the wearing out just above is left out and the single finish
    // belongs to the revive.
    const int finished = Count<KovrenCore::SwordDurabilityFinishedREvent>();
    // At -1 percent the missing share is 101, so the loss is 10 x 101 / 101 = 10, the whole
    // durability.
    player->RevivePlayer(-1);
    EXPECT_EQ(Counted(finished), 1);
    EXPECT_TRUE(player->IsBroken());
}

TEST_F(PlayerContentTest, ASecondStunWhileOneRunsIsIgnored) {
    const int stunned = Count<KovrenCore::PlayerStunnedREvent>();
    player->StunPlayer(-5, 1);
    player->StunPlayer(-5, 1);
    EXPECT_EQ(Counted(stunned), 1);
    // Steps just past the one-second stun, after which a new stun is accepted and announced again.
    StepSeconds(1.05);
    player->StunPlayer(-5, 1);
    EXPECT_EQ(Counted(stunned), 2);
}

TEST_F(PlayerContentTest, TheForgeOpeningClearsTheBrokenPartsAndTheFirstTouchStartsThePlayer) {
    OpenRunner();
    WearOut();
    StepFrames(1);
    // Makes sure there are broken parts to clear. Without it the null checks below would pass even
    // if the forge's opening did nothing.
    ASSERT_NE(player->LastDurabilityPart(), nullptr);
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnMergeAreaOpenedREvent());
    StepFrames(1);
    EXPECT_EQ(player->LastDurabilityPart(), nullptr);
    EXPECT_EQ(player->LastSpeedPart(), nullptr);

    const int started = Count<KovrenCore::PlayerStartedREvent>();
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnFirstTouchREvent());
    EXPECT_EQ(Counted(started), 1);
    EXPECT_TRUE(player->Hand()->HandAnimator()->GetBool("Swinging"));
}

TEST_F(PlayerContentTest, TheCameraFollowsTheKindOfSectorThatSpawns) {
    auto& sectors = PlugSectors();
    auto cameras = KovrenCore::Singleton::Get<KovrenGame::StateDrivenCameraManager>();
    ASSERT_TRUE(cameras);
    // The vertical slice flag decides between two sectors of the same type: with it the camera
    // goes to BeforeBonus, without it to Preparing.
    sectors.Spawn(SectorTypes::Level, true);
    EXPECT_EQ(cameras->CurrentState(), KovrenGame::KovrenCameraState::BeforeBonus);
    sectors.Spawn(SectorTypes::Level, false);
    EXPECT_EQ(cameras->CurrentState(), KovrenGame::KovrenCameraState::Preparing);
    sectors.Spawn(SectorTypes::Bonus);
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnBossBattleStartedREvent());
    EXPECT_EQ(cameras->CurrentState(), KovrenGame::KovrenCameraState::Game);
}

TEST_F(PlayerContentTest, ThePlayerIsKnownByItsObjectWhileEnabled) {
    Player* found = nullptr;
    // The lookup goes by the instance id of the player's game object, as code that has only a
    // touched object would do it.
    EXPECT_TRUE(KovrenCore::KovrenObjectHelper::TryToGetObj<Player>(player->GetGameObject().GetInstanceID(), found));
    EXPECT_EQ(found, player);
    player->GetGameObject().SetActive(false);
    EXPECT_FALSE(KovrenCore::KovrenObjectHelper::TryToGetObj<Player>(player->GetGameObject().GetInstanceID(), found));
    // The boost is a plain state change, so it takes effect even while the player's object is
    // switched off.
    player->BoostMushroom();
    EXPECT_TRUE(player->IsMushroomBoosted());
}

TEST_F(PlayerContentTest, TheHandAndItsSwordAreOnScreen) {
    Engine::DrawListService::Current();
    OpenRunner();
    StepFrames(1);
    // Names are gathered into a set, so repeated names and other meshes of the scene do no harm.
    // Only the eight names below have to be among them.
    std::set<std::string> drawn;
    for (const Engine::MeshDraw& draw : Engine::DrawListService::Current().List().meshes)
        drawn.insert(draw.renderer->GetGameObject().Name());
    for (const char* name : {"Fist", "Forearm", "Blade", "Tip", "Guard", "Gem", "Grip", "Pommel"})
        EXPECT_TRUE(drawn.contains(name)) << name;
}

}  // namespace
