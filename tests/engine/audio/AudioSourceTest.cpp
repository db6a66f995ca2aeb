// Audio sources over the recording null backend: what played, how, and for how long.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Engine::Testing::EngineFixture;

namespace {

// Plays clips through AudioSource in stepped, simulated time and reads the outcome back from the
// null backend. The backend answers two questions: Played() keeps each play with the values it
// started with, while Voices() and Voice() show what is sounding now and follow later changes to
// the source. The fixture's clip lasts one second, so a play that does not loop should end after
// one second divided by its pitch. The two AudioSynth tests use no fixture and inspect generated
// samples directly.
class AudioTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Silence is enough here, because the tests look at timing and recorded values and not at
        // sound: 44100 samples at 44100 per second make exactly one second.
        hit = AudioClip::Create("SFX_SoftHit", std::vector<float>(44100, 0.0f), 44100);  // one second
        source = &GameObject::Create("SfxChannel").AddComponent<AudioSource>();
    }
    NullAudioBackend& Null() {
        NullAudioBackend* null = GetRuntime().Service<AudioService>().Null();
        // ASSERT_NE only works in functions returning void, so this helper has to use EXPECT_NE.
        EXPECT_NE(null, nullptr);
        return *null;
    }

    // The fixture owns the clip and the sources get a raw pointer. As a member it is destroyed
    // after TearDown(), so it outlives whatever the base fixture takes down.
    std::unique_ptr<AudioClip> hit;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, TheNullBackendRecordsAOneShotAtItsPitch) {
    source->SetVolume(0.8f);
    source->SetPitch(1.05f);
    source->PlayOneShot(hit.get(), 0.5f);
    source->SetPitch(1.10f);  // changes what is playing, not what was recorded
    source->PlayOneShot(hit.get());

    const auto& played = Null().Played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "SFX_SoftHit");
    EXPECT_EQ(played[0].source, "SfxChannel");
    EXPECT_FLOAT_EQ(played[0].pitch, 1.05f);
    // Source volume times the one-shot's own scale: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(played[0].volume, 0.4f);
    EXPECT_TRUE(played[0].oneShot);
    EXPECT_FALSE(played[0].loop);
    EXPECT_FLOAT_EQ(played[1].pitch, 1.10f);
    EXPECT_EQ(Null().Voices().size(), 2u);  // one-shots overlap
    // The first one-shot started at 1.05, but its voice is still sounding and takes the source's
    // new pitch.
    EXPECT_FLOAT_EQ(Null().Voice(played[0].voice)->pitch, 1.10f);
}

TEST_F(AudioTest, NonFiniteVolumeAndPitchAreWarnedAboutAndIgnored) {
    // A NaN pitch used to stall the voice's clock: the source "played" for ever.
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    source->SetVolume(0.5f);
    source->SetPitch(2.0f);
    for (float value : bad) {
        source->SetVolume(value);
        source->SetPitch(value);
        // The scale of a one-shot is checked too: a bad one starts nothing, which is why Played()
        // stays empty below.
        source->PlayOneShot(hit.get(), value);
    }
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(source->Pitch(), 2.0f);
    EXPECT_TRUE(Null().Played().empty());
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "not a finite number"));

    source->SetClip(hit.get());
    source->Play();
    // The clip is already sounding, so this shows that a refused pitch leaves the running voice at
    // 2.0.
    source->SetPitch(bad[0]);
    StepSeconds(0.6);  // one second of clip at twice the speed
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(GetRuntime().Service<AudioService>().VoiceCount(), 0u);
}

TEST_F(AudioTest, IsPlayingEndsAfterTheClipLengthOverThePitch) {
    for (const float pitch : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(pitch);
        source->SetPitch(pitch);
        source->SetClip(hit.get());
        source->Play();
        const double lasts = 1.0 / pitch;
        // Looks just before and just after the expected end. At pitch 0.5 the clip lasts 2 s, so
        // the checks fall at 1.95 s and 2.05 s, leaving a few frames of slack on both sides.
        StepSeconds(lasts - 0.05);
        EXPECT_TRUE(source->IsPlaying());
        StepSeconds(0.1);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_TRUE(Null().Voices().empty());
    }
}

TEST_F(AudioTest, MuteAndVolumeAreRecordedAndFollowTheSource) {
    source->SetMute(true);
    source->SetVolume(0.6f);
    source->SetClip(hit.get());
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(hit.get(), 0.5f);
    const auto played = Null().Played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_TRUE(played[0].mute);
    EXPECT_TRUE(played[0].loop);
    EXPECT_FALSE(played[0].oneShot);
    EXPECT_FLOAT_EQ(played[0].volume, 0.6f);

    source->SetVolume(0.2f);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(Null().Voice(played[0].voice)->volume, 0.2f);
    // The one-shot keeps its scale when the source's volume changes: 0.2 * 0.5 = 0.1. The looping
    // voice has no scale and takes 0.2 as it is.
    EXPECT_FLOAT_EQ(Null().Voice(played[1].voice)->volume, 0.1f);
    EXPECT_FALSE(Null().Voice(played[0].voice)->mute);

    StepSeconds(2.5);  // the loop goes on, the one-shot ended
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Null().Voices().size(), 1u);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Null().Voices().empty());
}

TEST_F(AudioTest, StopEndsOneShotsAndDisablingTheSourceStopsIt) {
    source->PlayOneShot(hit.get());
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    source->SetClip(hit.get());
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();  // a disabled source does not play
    EXPECT_FALSE(source->IsPlaying());
    // The one-shot and the first Play() count; the Play() on the disabled source leaves no record.
    EXPECT_EQ(Null().Played().size(), 2u);
}

TEST_F(AudioTest, PlayOnAwakeStartsTheClipWhenTheSourceComesAlive) {
    GameObject& music = GameObject::Create("Music");
    // The object is switched off before the component is added, so the source cannot wake until
    // its clip is set. Play-on-awake is not set here, so the test also relies on it being on by
    // default.
    music.SetActive(false);
    auto& track = music.AddComponent<AudioSource>();
    track.SetClip(hit.get());
    EXPECT_FALSE(track.IsPlaying());
    music.SetActive(true);
    EXPECT_TRUE(track.IsPlaying());
}

TEST_F(AudioTest, WithoutADeviceTheRuntimeFallsBackToTheNullBackendWithOneLogLine) {
    // The factory is static and would leak into later tests, so a destructor puts it back on every
    // way out of the scope. Being declared before the second runtime, the guard is destroyed after
    // it.
    struct FactoryGuard {
        ~FactoryGuard() { AudioService::SetBackendFactory(nullptr); }
    } guard;
    // An empty pointer is how a factory reports that it has no device to offer.
    AudioService::SetBackendFactory([] { return std::unique_ptr<IAudioBackend>(); });
    Runtime other;  // a fresh runtime picks the factory up
    auto& audio = other.Service<AudioService>();
    EXPECT_NE(audio.Null(), nullptr);
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 1u);
}

TEST(AudioSynth, MakesClipsOfTheAskedLengthAndLoudness) {
    SynthTone tone;
    tone.wave = Waveform::Sine;
    tone.frequency = 880;
    tone.endFrequency = 440;
    tone.duration = 0.2f;
    tone.volume = 0.5f;
    auto beep = AudioSynth::Tone("Beep", tone, 22050);
    EXPECT_EQ(beep->Name(), "Beep");
    EXPECT_EQ(beep->Frequency(), 22050);
    EXPECT_EQ(beep->Channels(), 1);
    // 0.2 s at 22050 samples per second is 4410 samples; the tolerance allows about two samples of
    // rounding.
    EXPECT_NEAR(beep->Length(), 0.2, 1e-4);
    float peak = 0;
    for (float s : beep->Samples()) peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, 0.5f);
    // The volume is a ceiling the wave must nearly reach, so the fades may not flatten the whole
    // tone.
    EXPECT_GT(peak, 0.45f);
    EXPECT_EQ(beep->Samples().front(), 0.0f);  // faded in, no click

    const std::array<SynthTone, 2> jingle{tone, tone};
    // The tones follow each other without a gap: 0.2 + 0.2 = 0.4 s.
    EXPECT_NEAR(AudioSynth::Sequence("Jingle", jingle)->Length(), 0.4, 1e-4);
    // Equal arguments must give the same noise sample for sample, so it cannot depend on earlier
    // calls.
    EXPECT_EQ(AudioSynth::NoiseBurst("Hit", 0.1f, 0.4f, 7)->Samples(), AudioSynth::NoiseBurst("Hit", 0.1f, 0.4f, 7)->Samples());
}

TEST(AudioSynth, LayersMixAtTheirStartTimesAndLoudOnesAreScaledBelowClipping) {
    SynthTone thump;
    thump.frequency = 120;
    thump.endFrequency = 60;
    thump.duration = 0.1f;
    thump.volume = 0.9f;
    thump.decay = 0.03f;
    SynthTone crack;
    crack.wave = Waveform::Noise;
    crack.duration = 0.05f;
    crack.volume = 0.9f;
    crack.lowpass = 400;
    // At 10000 samples per second the thump fills samples 0 to 999 and the crack 2000 to 2499,
    // which leaves 1000 to 1999 untouched.
    const std::array<SynthLayer, 2> layers{SynthLayer{thump, 0}, SynthLayer{crack, 0.2f}};
    auto hit = AudioSynth::Mix("Hit", layers, 10000);
    EXPECT_NEAR(hit->Length(), 0.25, 1e-3);  // the last layer ends it
    float peak = 0, gap = 0;
    for (size_t i = 0; i < hit->Samples().size(); ++i) {
        peak = std::max(peak, std::abs(hit->Samples()[i]));
        if (i >= 1000 && i < 2000) gap = std::max(gap, std::abs(hit->Samples()[i]));  // 0.1 s to 0.2 s: silence
    }
    EXPECT_LE(peak, 0.95f);
    EXPECT_EQ(gap, 0.0f);
    // The struck tone dies away: its last tenth is far quieter than its first.
    float head = 0, tail = 0;
    // Skips the first 20 samples, where the tone may still be fading in. Half a cycle at 60 Hz is
    // about 83 samples, so a window of 100 is long enough to catch a crest even at the tone's
    // lowest pitch.
    for (size_t i = 0; i < 100; ++i) head = std::max(head, std::abs(hit->Samples()[i + 20]));
    for (size_t i = 880; i < 980; ++i) tail = std::max(tail, std::abs(hit->Samples()[i]));
    EXPECT_LT(tail, head * 0.2f);
    // The filter takes the edge off the noise: far less of its energy is in sample-to-sample
    // jumps than in raw noise.
    auto roughness = [](const std::vector<float>& s, size_t from, size_t to) {
        // Both sums grow with the square of the loudness, so their quotient compares the shape of
        // the noise alone: doubling the samples multiplies each sum by four. This matters because
        // the mix may have been scaled down.
        double jumps = 0, energy = 0;
        for (size_t i = from + 1; i < to; ++i) {
            jumps += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
            energy += s[i] * s[i];
        }
        return jumps / energy;
    };
    // The finished mix holds its own samples, so changing the layer now affects only the raw
    // version.
    crack.lowpass = 0;
    const std::array<SynthLayer, 1> raw{SynthLayer{crack, 0}};
    // The crack starts at sample 2000 in the mix and at 0 in the raw clip, so both ranges cover
    // the same stretch of the burst.
    EXPECT_LT(roughness(hit->Samples(), 2000, 2400), roughness(AudioSynth::Mix("Raw", raw, 10000)->Samples(), 0, 400) / 4);
}

}  // namespace
