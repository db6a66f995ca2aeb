/*
 * Checks a clip's rate, channel count and sample count when it is built and when its data is
 * replaced, so SampleFrames and Length never divide by zero.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace Engine {

void AudioClip::Check(const std::vector<float>& samples, int frequency, int channels, const std::string& name) {
    if (frequency < 1 || channels < 1) throw std::invalid_argument("Audio clip '" + name + "' needs a positive rate and channel count.");
    if (samples.size() % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument("Audio clip '" + name + "' holds a partial frame.");
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency, int channels)
    : Object(std::move(name)), _samples(std::move(samples)), _frequency(frequency), _channels(channels) {
    // Checks the members, as the parameters have been moved from by now.
    Check(_samples, _frequency, _channels, Name());
}

void AudioClip::SetData(std::vector<float> samples, int frequency, int channels) {
    // Comes before the assignments, so a throw leaves the old data and version in place.
    Check(samples, frequency, channels, Name());
    _samples = std::move(samples);
    _frequency = frequency;
    _channels = channels;
    ++_version;
}

}  // namespace Engine
