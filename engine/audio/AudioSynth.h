#pragma once
// AudioSynth: simple generated sounds for content: tones (sine, square, triangle, saw) with
// an optional pitch sweep, noise bursts, and sequences of them, each with a short attack
// and release so it starts and ends without a click. A tone may also die away (decay) and
// be softened by a low-pass filter; layers of tones at their own start times mix into one
// clip (a hit is a filtered noise crack over a falling thump, a tune is its notes). Mono
// float clips, deterministic (noise comes from a seeded generator).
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
    float decay = 0.0f;         // seconds for the level to fall to 1/e (a struck sound); 0: held
    float lowpass = 0.0f;       // cut-off in Hz of a one-pole low-pass filter; 0: none
    uint64_t seed = 1;          // noise only
};

// A tone placed at `start` seconds into a mix.
struct SynthLayer {
    SynthTone tone;
    float start = 0.0f;
};

class AudioSynth {
public:
    static constexpr int kDefaultRate = 44100;

    static std::unique_ptr<AudioClip> Tone(std::string name, const SynthTone& tone, int rate = kDefaultRate);
    // The tones one after another.
    static std::unique_ptr<AudioClip> Sequence(std::string name, std::span<const SynthTone> tones, int rate = kDefaultRate);
    // The layers summed, as long as the last one lasts; scaled down as a whole when the sum
    // would pass 0.95, so loud layers never clip.
    static std::unique_ptr<AudioClip> Mix(std::string name, std::span<const SynthLayer> layers, int rate = kDefaultRate);
    // Shortcuts: a short beep and a noise burst.
    static std::unique_ptr<AudioClip> Blip(std::string name, float frequency, float duration, Waveform wave = Waveform::Square,
                                           float volume = 0.4f);
    static std::unique_ptr<AudioClip> NoiseBurst(std::string name, float duration, float volume = 0.4f, uint64_t seed = 1);
};

}  // namespace Engine
