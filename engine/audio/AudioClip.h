#pragma once
// AudioClip: sound data, float PCM in [-1, 1], channels interleaved.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class AudioClip : public Object {
public:
    // `samples` holds frames x channels values. Throws std::invalid_argument for a rate or
    // channel count below 1 or a sample count that is not whole frames.
    AudioClip(std::string name, std::vector<float> samples, int frequency, int channels = 1);
    static std::unique_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int frequency, int channels = 1) {
        return std::make_unique<AudioClip>(std::move(name), std::move(samples), frequency, channels);
    }

    // Sample frames per channel: one frame holds a sample of every channel.
    int SampleFrames() const { return static_cast<int>(_samples.size() / static_cast<size_t>(_channels)); }
    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }
    // Seconds at pitch 1.
    double Length() const { return static_cast<double>(SampleFrames()) / _frequency; }
    const std::vector<float>& Samples() const { return _samples; }
    // Replaces the data (same rules as the constructor).
    void SetData(std::vector<float> samples, int frequency, int channels);
    // Bumped by SetData, so a backend knows when its copy is stale.
    uint64_t Version() const { return _version; }

private:
    static void Check(const std::vector<float>& samples, int frequency, int channels, const std::string& name);
    std::vector<float> _samples;
    int _frequency;
    int _channels;
    uint64_t _version = 1;
};

}  // namespace Engine
