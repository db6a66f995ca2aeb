// The cues: what each number plays, rising pitch, the haptic rate limit, and lookups that
// never fail inside gameplay.
#include <gtest/gtest.h>

#include <algorithm>

#include "FeedbackRig.h"
#include "engine/core/Log.h"
#include "game/combat/SliceTargetBase.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/events/combat.h"
#include "game/feedback/PlayFx.h"
#include "game/feedback/SfxData.h"

using KovrenGame::PlayFx;
using KovrenGame::SfxTypes;
using Sdk::HapticPreset;

namespace {

// Cues are played by number, by name, through a hit event and from scene data, and each is checked
// on both of its halves: the vibration in the recording SDK and the sound in the mixer's record.
// Haptics are set up for every test, while each test builds the audio manager with the clips it
// needs. Vibrations share a rate limit that sounds do not, so tests that count vibrations control
// the time between cues. Many also count warnings, so the set-up itself must not log any.
class PlayFxTest : public KovrenTesting::FeedbackFixture {
protected:
    void SetUp() override {
        FeedbackFixture::SetUp();
        MakeHaptics({HapticPreset::RigidImpact, HapticPreset::HeavyImpact, HapticPreset::MediumImpact, HapticPreset::SoftImpact});
    }
    // An audio manager with a clip for every cue's sound.
    void MakeFullAudio() {
        std::vector<std::string> names;
        // Cues without a sound are skipped, and a sound shared by several cues is listed once,
        // since a repeated clip name would log a warning and upset the counts.
        for (const auto& cue : PlayFx::AllCues())
            if (cue.sound && std::find(names.begin(), names.end(), cue.sound) == names.end()) names.emplace_back(cue.sound);
        audio = &MakeAudio(names);
    }
    // Plays `type` alone: a fresh haptic window, an empty record.
    void PlayAlone(SfxTypes type) {
        // 0.2 s is longer than the haptic window, so an earlier cue cannot suppress this one's
        // vibration.
        StepSeconds(0.2);
        Mixer().ClearPlayed();
        haptics->plays.clear();
        PlayFx::PlaySfx(type, false);
    }

    KovrenGame::AudioManager* audio = nullptr;
};

TEST_F(PlayFxTest, EveryCueNumberPlaysItsSoundAfterItsVibration) {
    MakeFullAudio();
    struct Row {
        SfxTypes type;
        const char* sound;  // nullptr: vibration only
        HapticPreset haptic;
    };
    const Row rows[] = {
        {SfxTypes::SfxStoreButtonClick, "SFX_ClipSample", HapticPreset::RigidImpact},
        {SfxTypes::SfxStorePurchase, nullptr, HapticPreset::RigidImpact},
        {SfxTypes::SfxSelectCostume, nullptr, HapticPreset::RigidImpact},
        {SfxTypes::SfxDrop, "SFX_Drop", HapticPreset::RigidImpact},
        {SfxTypes::SfxPurchase, "SFX_Purchase", HapticPreset::RigidImpact},
        {SfxTypes::SfxButtonClick, "SFX_ButtonClick", HapticPreset::RigidImpact},
        {SfxTypes::SfxHardHit, "SFX_HardHit", HapticPreset::RigidImpact},
        {SfxTypes::SfxKnightHit, "SFX_KnightHit", HapticPreset::HeavyImpact},
        {SfxTypes::SfxObstacle, "SFX_Obstacle", HapticPreset::HeavyImpact},
        {SfxTypes::SfxObstacle2, "SFX_Obstacle2", HapticPreset::HeavyImpact},
        {SfxTypes::SfxSoftHit, "SFX_SoftHit", HapticPreset::RigidImpact},
        {SfxTypes::SfxMelt, "SFX_Melt", HapticPreset::MediumImpact},
        {SfxTypes::SwordDrop, "SFX_SwordDrop", HapticPreset::MediumImpact},
        {SfxTypes::SfxPop, "SFX_Pop", HapticPreset::RigidImpact},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        PlayAlone(row.type);
        ASSERT_EQ(haptics->plays.size(), 1u);
        // The fallback carries the preset that was asked for, so it identifies the cue's haptic
        // whichever clip was chosen.
        EXPECT_EQ(haptics->plays[0].fallback, row.haptic);
        const auto plays = SfxPlays();
        if (!row.sound) {
            EXPECT_TRUE(plays.empty());
            continue;
        }
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].clip, row.sound);
        EXPECT_FLOAT_EQ(plays[0].pitch, 1.0f);
    }
    // The named cues without a number.
    StepSeconds(0.2);
    Mixer().ClearPlayed();
    PlayFx::Confetti(false);
    // Keeps the two named cues in separate haptic windows; their sounds stay in the record
    // together, in order.
    StepSeconds(0.2);
    PlayFx::Ice1(false);
    ASSERT_EQ(SfxPlays().size(), 2u);
    EXPECT_EQ(SfxPlays()[0].clip, "SFX_Confetti");
    EXPECT_EQ(SfxPlays()[1].clip, "SFX_Ice1");
}

TEST_F(PlayFxTest, NoneTheSamplesAndUnknownNumbersPlayNothingAndNeverThrow) {
    MakeFullAudio();
    // 0 and 4 to 7 are silent by design, while 31, -1 and 1000 are unknown. That makes three
    // warnings for eight values, and repeating 31 adds none.
    for (int value : {0, 4, 5, 6, 7, 31, -1, 1000}) {
        SCOPED_TRACE(value);
        PlayAlone(static_cast<SfxTypes>(value));
        EXPECT_TRUE(haptics->plays.empty());
        EXPECT_TRUE(Mixer().Played().empty());
    }
    // An unknown number is a data fault: told once per number, never for the silent values.
    EXPECT_EQ(Logs().Count(Engine::LogLevel::Warning), 3u);
    PlayFx::PlaySfx(static_cast<SfxTypes>(31), false);
    EXPECT_EQ(Logs().Count(Engine::LogLevel::Warning), 3u);
}

TEST_F(PlayFxTest, APitchedRunRisesByAStepAndAnotherPitchedCueStartsAgain) {
    MakeFullAudio();
    // The first play is at 1.00 and each repeat adds 0.05, so the fifth reaches 1.20.
    for (int i = 0; i < 5; ++i) PlayFx::SoftHit(true);
    PlayFx::HardHit(true);
    // The hard hit in between ended the earlier run, so this starts at 1.00 instead of going on to
    // 1.25.
    PlayFx::SoftHit(true);
    PlayFx::BasicHit(false);  // a plain play is at 1 and leaves the run alone
    PlayFx::HardHit(true);
    const auto plays = SfxPlays();
    // Nine calls in the same instant give nine sounds, as the rate limit applies to vibrations
    // alone.
    ASSERT_EQ(plays.size(), 9u);
    const float expected[] = {1.00f, 1.05f, 1.10f, 1.15f, 1.20f, 1.00f, 1.00f, 1.00f, 1.00f};
    for (size_t i = 0; i < plays.size(); ++i) EXPECT_NEAR(plays[i].pitch, expected[i], 1e-5) << i;

    PlayFx::HardHit(true);
    // The hard hit above was the second of its run, at 1.05. Without the reset the next would be
    // at 1.10.
    audio->ResetPitch();
    PlayFx::HardHit(true);
    EXPECT_NEAR(SfxPlays().back().pitch, 1.0f, 1e-5);
}

TEST_F(PlayFxTest, TwoCuesWithinTheHapticWindowVibrateOnceAndSoundTwice) {
    MakeFullAudio();
    PlayFx::SoftHit(false);
    StepSeconds(0.05);
    PlayFx::SoftHit(false);
    EXPECT_EQ(haptics->plays.size(), 1u);
    EXPECT_EQ(SfxPlays().size(), 2u);
    // This is 0.15 s after the first vibration. The checks place the window's length between 0.05
    // s and 0.15 s.
    StepSeconds(0.1);  // the window has closed: the next cue vibrates again
    PlayFx::SoftHit(false);
    EXPECT_EQ(haptics->plays.size(), 2u);
}

TEST_F(PlayFxTest, AMissingClipNameIsToldOnceAndTheRestOfThePublicationGoesOn) {
    MakeAudio({"SFX_SoftHit", "SFX_Melt"});  // no "SFX_BambooHit"
    auto& target = Engine::GameObject::Create("Target").AddComponent<KovrenGame::SliceTargetBase>();
    target.hitSfx = SfxTypes::SfxBambooHit;
    // Counts publications that get past the cue: an exception thrown for the missing clip would
    // keep this listener from being reached.
    int laterListener = 0;
    KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::OnSliceTargetHitREvent>().Subscribe(
        [&](const KovrenCore::OnSliceTargetHitREvent&) { ++laterListener; });
    for (int i = 0; i < 3; ++i) KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnSliceTargetHitREvent(&target));
    EXPECT_EQ(laterListener, 3);
    EXPECT_TRUE(SfxPlays().empty());
    // The three publications come with no time between them, so they share one haptic window and
    // vibrate once.
    EXPECT_EQ(haptics->plays.size(), 1u);  // the vibration half of the cue still plays
    EXPECT_EQ(Logs().Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(Logs().Contains("SFX_BambooHit"));
}

TEST_F(PlayFxTest, ASceneCueDrawsFromItsListAndAnEmptyListPlaysNothing) {
    MakeFullAudio();
    auto& cue = Engine::Resources::Emplace<KovrenGame::SfxData>("ChestCue");
    cue.useRandomSfxClip = true;
    cue.PlaySfx();  // nothing to draw from: told once, nothing plays
    EXPECT_TRUE(SfxPlays().empty());
    EXPECT_EQ(Logs().Count(Engine::LogLevel::Warning), 1u);
    auto& clip = Clip("Chest_Open");
    // With a single entry the random draw has only one possible result, which keeps the test
    // repeatable.
    cue.sfxClipList = {{&clip, HapticPreset::HeavyImpact, false}};
    auto& player = Engine::GameObject::Create("Chest").AddComponent<KovrenGame::SfxPlayer>();
    player.sfxData = &cue;
    // The player component holds no sound of its own; it plays whatever its data asset draws.
    player.PlaySfx();
    ASSERT_EQ(SfxPlays().size(), 1u);
    EXPECT_EQ(SfxPlays()[0].clip, "Chest_Open");
    EXPECT_EQ(haptics->plays.back().fallback, HapticPreset::HeavyImpact);
}

}  // namespace
