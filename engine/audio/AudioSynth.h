#pragma once
// AudioSynth: simple generated sounds for content: tones (sine, square, triangle, saw) with
// an optional pitch sweep, noise bursts, and sequences of them, each with a short attack
// and release so it starts and ends without a click. Mono float clips, deterministic
// (noise comes from a seeded generator).
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct SynthTone {
    Waveform wave = Waveform::Sine;
    float frequency = 440.0f;   // Hz at the start
    float endFrequency = 0.0f;  // Hz at the end (sweeps exponentially); 0: no sweep
    float duration = 0.1f;      // seconds
    float volume = 0.5f;        // peak, 0..1
    float attack = 0.005f;      // seconds of fade-in
    float release = 0.03f;      // seconds of fade-out at the end
    uint64_t seed = 1;          // noise only
};

class AudioSynth {
public:
    static constexpr int kDefaultRate = 44100;

    static std::unique_ptr<AudioClip> Tone(std::string name, const SynthTone& tone, int rate = kDefaultRate);
    // The tones one after another.
    static std::unique_ptr<AudioClip> Sequence(std::string name, std::span<const SynthTone> tones, int rate = kDefaultRate);
    // Shortcuts: a short beep and a noise burst.
    static std::unique_ptr<AudioClip> Blip(std::string name, float frequency, float duration, Waveform wave = Waveform::Square,
                                           float volume = 0.4f);
    static std::unique_ptr<AudioClip> NoiseBurst(std::string name, float duration, float volume = 0.4f, uint64_t seed = 1);
};

}  // namespace Engine
