/*
 * Generates mono clips from descriptions of tones. Render makes the sound, sample by sample: a
 * waveform, then a low-pass filter, then envelope and volume, appended to a buffer. Sequence
 * renders tones one after another into the same buffer, while Mix renders each layer apart and
 * adds it in at its start time. The simpler makers fill in a tone and go through Sequence.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/util/Random.h"

namespace Engine {
namespace {

void Render(const SynthTone& tone, int rate, std::vector<float>& out) {
    const auto frames = static_cast<size_t>(std::max(0.0, std::round(static_cast<double>(tone.duration) * rate)));
    // The sweep divides by the start and takes a power of the ratio, so both ends must be above
    // zero. An end frequency of 0 or less means no sweep.
    const double start = std::max(tone.frequency, 1.0f);
    const double end = tone.endFrequency > 0 ? tone.endFrequency : start;
    const double duration = std::max(static_cast<double>(tone.duration), 1e-9);
    Random noise(tone.seed);
    double phase = 0;  // in cycles
    // One-pole low-pass: y += a * (x - y), a from the cut-off.
    const double smoothing = tone.lowpass > 0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * tone.lowpass / rate) : 1.0;
    double filtered = 0;
    out.reserve(out.size() + frames);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The sweep covers equal musical intervals in equal times: from 400 to 100 Hz the halfway
        // point is 400 * 0.25^0.5 = 200 Hz, not 250.
        const double frequency = start * std::pow(end / start, t / duration);
        float sample = 0;
        const double p = phase - std::floor(phase);
        switch (tone.wave) {
            case Waveform::Sine:
                sample = static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
                break;
            case Waveform::Square:
                sample = p < 0.5 ? 1.0f : -1.0f;
                break;
            case Waveform::Triangle:
                // Rises from -1 at p = 0 to 1 at p = 0.5 and falls back, passing 0 at 0.25 and
                // 0.75.
                sample = static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
                break;
            case Waveform::Saw:
                sample = static_cast<float>(2.0 * p - 1.0);
                break;
            case Waveform::Noise:
                sample = noise.NextRange(-1.0f, 1.0f);
                break;
        }
        // Adding up small steps keeps the wave unbroken while the frequency changes; multiplying
        // the current frequency by t would give a wrong pitch during a sweep.
        phase += frequency / rate;
        // Closes a fixed share of the gap each sample: with smoothing 0.25 a steady input of 1
        // gives 0.25, then 0.4375. A smoothing of 1 passes the sample through unchanged.
        filtered += smoothing * (sample - filtered);
        const double remaining = static_cast<double>(frames - i) / rate;
        double envelope = 1.0;
        // The lower of the attack and release ramps counts, so a tone too short for both never
        // reaches full level: 0.1 seconds with 0.1 of each peaks at about 0.5. Decay then
        // multiplies the result.
        if (tone.attack > 0) envelope = std::min(envelope, t / tone.attack);
        if (tone.release > 0) envelope = std::min(envelope, remaining / tone.release);
        if (tone.decay > 0) envelope *= std::exp(-t / tone.decay);
        out.push_back(static_cast<float>(filtered) * tone.volume * static_cast<float>(std::clamp(envelope, 0.0, 1.0)));
    }
}

}  // namespace

std::unique_ptr<AudioClip> AudioSynth::Tone(std::string name, const SynthTone& tone, int rate) {
    return Sequence(std::move(name), std::span<const SynthTone>(&tone, 1), rate);
}

std::unique_ptr<AudioClip> AudioSynth::Sequence(std::string name, std::span<const SynthTone> tones, int rate) {
    std::vector<float> samples;
    for (const SynthTone& tone : tones) Render(tone, rate, samples);
    return AudioClip::Create(std::move(name), std::move(samples), rate, 1);
}

std::unique_ptr<AudioClip> AudioSynth::Mix(std::string name, std::span<const SynthLayer> layers, int rate) {
    std::vector<float> mix;
    std::vector<float> layer;
    for (const SynthLayer& entry : layers) {
        // Render appends, so the last layer has to be emptied first.
        layer.clear();
        Render(entry.tone, rate, layer);
        const auto offset = static_cast<size_t>(std::max(0.0, std::round(static_cast<double>(entry.start) * rate)));
        // The mix only grows, and new room is silent, so layers may come in any order of start
        // time and leave gaps.
        if (mix.size() < offset + layer.size()) mix.resize(offset + layer.size(), 0.0f);
        for (size_t i = 0; i < layer.size(); ++i) mix[offset + i] += layer[i];
    }
    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::abs(s));
    constexpr float kCeiling = 0.95f;
    // Scales the whole mix by one factor, keeping the balance between layers: a peak of 1.9 halves
    // every sample. Quieter mixes are not raised.
    if (peak > kCeiling)
        for (float& s : mix) s *= kCeiling / peak;
    return AudioClip::Create(std::move(name), std::move(mix), rate, 1);
}

std::unique_ptr<AudioClip> AudioSynth::Blip(std::string name, float frequency, float duration, Waveform wave, float volume) {
    SynthTone tone;
    tone.wave = wave;
    tone.frequency = frequency;
    tone.duration = duration;
    tone.volume = volume;
    return Tone(std::move(name), tone, kDefaultRate);
}

std::unique_ptr<AudioClip> AudioSynth::NoiseBurst(std::string name, float duration, float volume, uint64_t seed) {
    SynthTone tone;
    tone.wave = Waveform::Noise;
    tone.duration = duration;
    tone.volume = volume;
    // Leaves a short burst some time at full level: 0.05 seconds gets a 0.04 second fade, and from
    // 0.1 seconds up the fade stays at 0.08.
    tone.release = std::min(duration * 0.8f, 0.08f);
    tone.seed = seed;
    return Tone(std::move(name), tone, kDefaultRate);
}

}  // namespace Engine
