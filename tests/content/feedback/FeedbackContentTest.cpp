// The generated sounds, the haptic clips and the settings in the real game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/feedback/FeedbackData.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/draw/DrawListService.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/forge.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/PlayFx.h"
#include "game/feedback/SettingsManager.h"
#include "sdk/haptics/RecordingHapticsSdk.h"
#include "support/ContentFixture.h"

using KovrenCore::Singleton;
using KovrenGame::AudioManager;
using KovrenGame::SettingsManager;

namespace {

// Peak level in a stretch of samples.
float Peak(const std::vector<float>& s, size_t from, size_t to) {
    float peak = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

class FeedbackContentTest : public KovrenTesting::ContentFixture {
protected:
    // The record of played sounds lives in the null backend, so this reference needs a runtime
    // whose audio runs on it.
    Engine::NullAudioBackend& Mixer() { return *GetRuntime().Service<Engine::AudioService>().Null(); }
    AudioManager& Audio() { return *Singleton::Get<AudioManager>(); }
};

TEST_F(FeedbackContentTest, EveryCueFindsItsOwnShortCleanClip) {
    LoadGameScene();
    const auto& clips = Audio().SfxClipNameAudioDict();
    EXPECT_EQ(clips.size(), 26u);
    std::set<std::vector<float>> distinct;
    for (const auto& cue : KovrenGame::PlayFx::AllCues()) {
        if (!cue.sound) continue;
        SCOPED_TRACE(cue.sound);
        ASSERT_TRUE(clips.contains(cue.sound));
        const Engine::AudioClip& clip = *clips.at(cue.sound);
        EXPECT_LE(clip.Length(), std::string(cue.sound) == "SFX_Melt" ? 2.5 : 1.0);
        EXPECT_GT(Peak(clip.Samples(), 0, clip.Samples().size()), 0.1f);   // heard
        EXPECT_LE(Peak(clip.Samples(), 0, clip.Samples().size()), 0.95f);  // never clipped
        EXPECT_LT(std::abs(clip.Samples().front()), 0.05f);                // no click at the start
        distinct.insert(clip.Samples());
    }
    // The set compares whole sample vectors, so two cues with the same waveform count once.
    // Reaching 26 from a dictionary of 26 therefore also shows that every clip is used by some cue
    // and no two are alike.
    EXPECT_EQ(distinct.size(), 26u);
}

// How irregular the gaps between zero crossings are over the first half: about 0 for one
// clean tone (even a sweeping one), well above for a sound with a noisy crack in it.
double CrossingIrregularity(const std::vector<float>& s) {
    std::vector<double> gaps;
    size_t last = 0;
    for (size_t i = 1; i < s.size() / 2; ++i)
        if ((s[i] >= 0) != (s[i - 1] >= 0)) {
            // Zero doubles as the mark for no crossing yet, which works because i starts at 1. The
            // first crossing only opens a gap, so the stretch before it is not measured.
            if (last) gaps.push_back(static_cast<double>(i - last));
            last = i;
        }
    // Too few gaps say nothing about regularity. The early return also keeps the divisions below
    // away from zero, so empty input gives 0 too.
    if (gaps.size() < 5) return 0;
    double change = 0, mean = 0;
    for (size_t i = 1; i < gaps.size(); ++i) change += std::abs(gaps[i] - gaps[i - 1]);
    for (double g : gaps) mean += g;
    // The average step between neighbouring gaps is divided by the average gap, so pitch drops
    // out. Gaps of 10, 20, 10, 20, 10 give 40 / 4 = 10 over 70 / 5 = 14, about 0.71. A slow sweep
    // changes little from one gap to the next and stays near 0.
    return (change / static_cast<double>(gaps.size() - 1)) / (mean / static_cast<double>(gaps.size()));
}

TEST_F(FeedbackContentTest, AHitIsAStruckCrackAndNotABeep) {
    LoadGameScene();
    // A plain blip goes through the same measure as a control: it must stay under 0.05 where the
    // hits must pass 0.2, so the limit really separates the two kinds of sound.
    EXPECT_LT(CrossingIrregularity(Engine::AudioSynth::Blip("Beep", 300, 0.2f)->Samples()), 0.05);
    for (const char* name :
         {"SFX_SoftHit", "SFX_BasicHit", "SFX_MediumHit", "SFX_HardHit", "SFX_KnightHit", "SFX_BambooHit", "SFX_Obstacle"}) {
        SCOPED_TRACE(name);
        const auto& s = Audio().SfxClipNameAudioDict().at(name)->Samples();
        const size_t quarter = s.size() / 4;
        EXPECT_LT(Peak(s, 3 * quarter, s.size()), Peak(s, 0, quarter) * 0.25f);  // it dies away
        EXPECT_GT(CrossingIrregularity(s), 0.2);
    }
}

TEST_F(FeedbackContentTest, TheSoundtrackLoopsOnTheMusicChannelWhileMusicIsOn) {
    LoadGameScene(1);
    auto* music = Audio().soundTrackAudioSource.Get();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->Clip(), nullptr);
    EXPECT_GE(music->Clip()->Length(), 10.0);
    EXPECT_TRUE(music->Loop());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(Audio().SoundTrackClipNameAudioDict().size(), 1u);
}

TEST_F(FeedbackContentTest, SoundSwitchedOffIsStoredAndStillOffAfterARestart) {
    LoadGameScene(1);
    auto settings = Singleton::Get<SettingsManager>();
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->panel->ActiveSelf());  // closed at start-up
    settings->OpenWindow();
    settings->soundButton->OnClick().Invoke();
    EXPECT_TRUE(Audio().DisableAudio());
    // The stored number is 1 when sound is off. With -1 as the default, a key that was never
    // written fails here.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("KovrenPlayerSound", -1), 1);

    Engine::PlayerPrefs::ResetForTests();  // what was stored is all that survives
    Engine::SceneManager::LoadScene(KovrenContent::GameSceneName);
    StepFrames(1);
    settings = Singleton::Get<SettingsManager>();
    EXPECT_TRUE(Audio().DisableAudio());
    // The labels read 关闭 for off and 打开 for on. With the soundtrack still playing, they show that
    // DisableAudio covers the effects and leaves music to its own switch.
    EXPECT_EQ(settings->soundButtonText->GetText(), "关闭");
    EXPECT_EQ(settings->musicButtonText->GetText(), "打开");
    EXPECT_TRUE(Audio().soundTrackAudioSource->IsPlaying());
    Mixer().ClearPlayed();
    KovrenGame::PlayFx::SoftHit(false);
    EXPECT_TRUE(Mixer().Played().empty());
}

TEST_F(FeedbackContentTest, TheForgeButtonsSoundAndVibrateWithTheGamesClips) {
    auto sdk = std::make_unique<Sdk::RecordingHapticsSdk>();
    // Install takes ownership, so a raw pointer is kept for reading the recorded plays. It must
    // not be used after the Install(nullptr) that ends the test.
    auto* haptics = sdk.get();
    Sdk::Haptics::Install(std::move(sdk));
    LoadGameScene(1);
    Mixer().ClearPlayed();
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnReleaseButtonClickedREvent());
    StepSeconds(0.15);
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnBuyOreButtonClickedREvent());
    ASSERT_EQ(Mixer().Played().size(), 2u);
    EXPECT_EQ(Mixer().Played()[0].clip, "SFX_ButtonClick");
    EXPECT_EQ(Mixer().Played()[1].clip, "SFX_Purchase");
    ASSERT_EQ(haptics->plays.size(), 2u);
    EXPECT_EQ(haptics->plays[0].clip, "HapticClip_RigidImpact");
    EXPECT_EQ(haptics->plays[0].patternMs, std::vector<int>{10});
    Sdk::Haptics::Install(nullptr);
}

TEST_F(FeedbackContentTest, TheOpenSettingsWindowDrawsItsSwitchesOverTheGame) {
    Engine::DrawListService::Current();
    LoadGameScene(1);
    // Reads what the latest frame drew, not what exists in the scene, so a frame has to be stepped
    // between a change and the next call.
    const auto texts = [] {
        std::vector<std::string> out;
        for (const Engine::UiDraw& draw : Engine::DrawListService::Current().List().ui)
            if (draw.text) out.push_back(draw.text->GetText());
        return out;
    };
    auto has = [](const std::vector<std::string>& list, const char* text) {
        return std::find(list.begin(), list.end(), text) != list.end();
    };
    StepFrames(1);
    EXPECT_FALSE(has(texts(), "设置"));
    Singleton::Get<SettingsManager>()->OpenWindow();
    StepFrames(1);
    const auto shown = texts();
    // In order: settings, sound effects, music, vibration, on, OK.
    for (const char* text : {"设置", "音效", "音乐", "震动", "打开", "确定"}) EXPECT_TRUE(has(shown, text)) << text;
    // The screen canvases that draw (the forge's labels are canvases in the world, and its
    // panel shows nothing until the forge opens).
    std::vector<const Engine::Canvas*> canvases;
    for (const Engine::CanvasDraw& canvas : Engine::DrawListService::Current().List().canvases)
        if (canvas.mode != Engine::RenderMode::WorldSpace && canvas.count > 0) canvases.push_back(canvas.canvas);
    ASSERT_EQ(canvases.size(), 2u);
    EXPECT_EQ(canvases.back()->GetGameObject().Name(), "SettingsCanvas");  // drawn last, on top
}

TEST(FeedbackDataTest, NotesNameTheirFrequencies) {
    EXPECT_FLOAT_EQ(KovrenContent::NoteFrequency("A4"), 440);
    // Equal temperament counted from A4: C4 lies nine semitones lower, 440 * 2^(-9/12) = 261.63,
    // and F#3 fifteen lower, 440 * 2^(-15/12) = 185.0.
    EXPECT_NEAR(KovrenContent::NoteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(KovrenContent::NoteFrequency("F#3"), 185.0f, 0.01f);
    EXPECT_FLOAT_EQ(KovrenContent::NoteFrequency("Bb4"), KovrenContent::NoteFrequency("A#4"));
    // A bad name gives 0, a frequency no note has. H is not a note letter here, C and Cb lack the
    // octave, C44 has a digit too many and the letter must be upper case.
    for (const char* bad : {"", "H4", "C", "C44", "Cb", "c4"}) EXPECT_EQ(KovrenContent::NoteFrequency(bad), 0) << bad;
}

}  // namespace
