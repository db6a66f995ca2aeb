// The audio manager's dictionaries, its two switches and the held sound.
#include <gtest/gtest.h>

#include "FeedbackRig.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

// These tests build an audio manager by hand, call it as gameplay would and read the outcome from
// the null mixer's record, the sources and the captured log. Construct turns the clip lists into
// dictionaries by name, so lists and sources are filled in before it runs. Play calls then look
// names up there, while the sound and music switches decide what may be heard.
class AudioManagerTest : public KovrenTesting::FeedbackFixture {};

TEST_F(AudioManagerTest, ADuplicateClipNameKeepsTheFirstAndTheClipsAfterItStillLoad) {
    auto& object = Engine::GameObject::Create("AudioManager");
    auto& audio = object.AddComponent<KovrenGame::AudioManager>();
    auto& first = Clip("SFX_Pop", 0.1);
    // The duplicate sits in the middle, so giving up at it would lose SFX_Melt as well. Its
    // different length makes it a distinct clip under the same name.
    audio.sFXClipList = {&first, &Clip("SFX_Pop", 0.3), &Clip("SFX_Melt")};
    audio.sfxAudioSource = &Source("Sfx", object.GetTransform());
    audio.Construct();
    EXPECT_EQ(audio.SfxClipNameAudioDict().size(), 2u);
    EXPECT_EQ(audio.SfxClipNameAudioDict().at("SFX_Pop").Get(), &first);
    EXPECT_TRUE(audio.SfxClipNameAudioDict().contains("SFX_Melt"));
    EXPECT_EQ(Logs().Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(Logs().Contains("'SFX_Pop' twice"));
}

TEST_F(AudioManagerTest, WithoutTheMeltClipTheHeldSoundIsLeftUnsetAndStaysSilent) {
    auto& audio = MakeAudio({"SFX_Pop"});
    EXPECT_EQ(audio.continuousAudioSourceSample->Clip(), nullptr);
    EXPECT_TRUE(Logs().Contains("SFX_Melt"));
    audio.PlayContinuousSound();
    StepFrames(2);
    EXPECT_TRUE(Mixer().Played().empty());
}

TEST_F(AudioManagerTest, SoundOffSilencesEffectsAndUiWithoutTheirEventsAndMusicFollowsItsOwnSwitch) {
    auto& audio = MakeAudio({"SFX_Pop", "SFX_Melt"});
    int started = 0;
    audio.OnSfxAudioClipStarted.Add([&] { ++started; });
    audio.OnUIAudioClipStarted.Add([&] { ++started; });
    audio.SetDisableMusic(false);
    ASSERT_TRUE(audio.soundTrackAudioSource->IsPlaying());

    audio.SetDisableAudio(true);
    audio.PlaySfxAudio("SFX_Pop");
    audio.PlaySfxAudioWithPitch("SFX_Pop");
    audio.PlayUIAudio("UI_Tap");
    audio.PlayContinuousSound();
    EXPECT_EQ(started, 0);
    // The record still holds the music started before the switch, so the check is on the source of
    // each entry rather than on an empty record.
    for (const auto& record : Mixer().Played()) EXPECT_EQ(record.source, "Music");
    EXPECT_TRUE(audio.soundTrackAudioSource->IsPlaying());

    audio.SetDisableAudio(false);
    audio.PlayUIAudio("UI_Tap");
    audio.PlaySfxAudio("SFX_Pop");
    // Only the two plays after switching back on raise an event; the calls made while off added
    // nothing.
    EXPECT_EQ(started, 2);
}

TEST_F(AudioManagerTest, MusicBackOnStartsAgainFromTheBeginningOfItsClip) {
    auto& audio = MakeAudio({"SFX_Melt"});
    audio.SetDisableMusic(false);
    StepSeconds(2);
    // The theme lasts 30 s, so two seconds of play cannot have looped back to the start.
    EXPECT_GT(audio.soundTrackAudioSource->PlaybackTime(), 1.5);
    audio.SetDisableMusic(true);
    EXPECT_FALSE(audio.soundTrackAudioSource->IsPlaying());
    StepSeconds(1);
    audio.SetDisableMusic(false);
    EXPECT_TRUE(audio.soundTrackAudioSource->IsPlaying());
    // No frame passes after the restart, so the position is exactly 0 and not the roughly 2 s
    // reached before.
    EXPECT_DOUBLE_EQ(audio.soundTrackAudioSource->PlaybackTime(), 0.0);
}

TEST_F(AudioManagerTest, TheHeldSoundIsHeardWhileAskedForAndMutesAFifthOfASecondAfter) {
    auto& audio = MakeAudio({"SFX_Melt"});
    auto& held = *audio.continuousAudioSourceSample;
    EXPECT_TRUE(held.Mute());
    EXPECT_TRUE(held.Loop());
    for (int i = 0; i < 30; ++i) {  // half a second of asking every frame
        audio.PlayContinuousSound();
        StepFrames(1);
        ASSERT_FALSE(held.Mute()) << i;
    }
    EXPECT_EQ(Mixer().Played().size(), 1u);  // one looping voice, not one per request
    // The last request was one frame before the loop ended, so this makes about 0.17 s of silence
    // from the caller, under the 0.2 s limit. The next 0.1 s takes it to about 0.27 s.
    StepSeconds(0.15);
    EXPECT_FALSE(held.Mute());
    StepSeconds(0.1);
    EXPECT_TRUE(held.Mute());
}

TEST_F(AudioManagerTest, AMissingNameOnAnyChannelPlaysNothingAndIsToldOncePerName) {
    auto& audio = MakeAudio({"SFX_Melt"});
    for (int i = 0; i < 3; ++i) {
        audio.PlaySfxAudio("SFX_Nope");
        audio.PlaySfxAudioWithPitch("SFX_Nope");
        audio.PlaySoundTrackAudio("Nope");
        audio.PlayUIAudio("Nope");
    }
    EXPECT_TRUE(Mixer().Played().empty());
    // Twelve failed calls give three warnings: the two effects calls share one, while music and UI
    // each report "Nope" for themselves.
    EXPECT_EQ(Logs().Count(Engine::LogLevel::Warning), 3u);  // effects, music, UI
}

}  // namespace
