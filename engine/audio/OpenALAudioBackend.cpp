/*
 * Maps voices onto a fixed set of OpenAL sources, where voice 0 marks a free one. Play picks a
 * source, binds the clip's cached buffer and starts it; the later calls look the source up by
 * voice and do nothing when that voice has ended or lost its source to a newer one. Update has to
 * run regularly to hand back sources whose sound has finished, or they stay taken until Play
 * reuses them.
 */
#include "engine/audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

namespace Engine {

std::unique_ptr<IAudioBackend> OpenALAudioBackend::TryCreate() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // The context may exist and still fail to become current, so it is destroyed here, before
        // the device it belongs to is closed.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<IAudioBackend>(new OpenALAudioBackend(device, context));
}

OpenALAudioBackend::OpenALAudioBackend(void* device, void* context) : _device(device), _context(context) {
    for (int i = 0; i < kMaxSources; ++i) {
        // Clears any earlier error, so the check below sees only the result of alGenSources.
        alGetError();
        ALuint id = 0;
        alGenSources(1, &id);
        if (alGetError() != AL_NO_ERROR) break;  // the device has fewer voices
        _sources.push_back({id, 0, 0, 1.0f, false});
    }
}

OpenALAudioBackend::~OpenALAudioBackend() {
    for (const Source& s : _sources) {
        alSourceStop(s.id);
        // A buffer still attached to a source cannot be deleted, so every source lets go of its
        // buffer before the buffers are deleted below.
        alSourcei(s.id, AL_BUFFER, 0);
        alDeleteSources(1, &s.id);
    }
    for (const Buffer& b : _buffers) alDeleteBuffers(1, &b.id);
    // The context is released as current first, since a current context must not be destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(_context));
    alcCloseDevice(static_cast<ALCdevice*>(_device));
}

unsigned int OpenALAudioBackend::BufferFor(const AudioClip& clip) {
    auto it = std::find_if(_buffers.begin(), _buffers.end(), [&](const Buffer& b) { return b.clip == clip.GetInstanceID(); });
    // A cached buffer counts only while the version matches, so a clip whose version has changed
    // is converted and uploaded again.
    if (it != _buffers.end() && it->version == clip.Version()) return it->id;
    // Stereo stays stereo; anything wider is mixed down to mono.
    const int channels = clip.Channels();
    const int outChannels = channels == 2 ? 2 : 1;
    const auto frames = static_cast<size_t>(clip.SampleFrames());
    std::vector<int16_t> pcm(frames * static_cast<size_t>(outChannels));
    const auto& in = clip.Samples();
    // Clamping first keeps the result within 16 bits: 1.5 becomes 32767 and -1 becomes -32767,
    // where an unclamped 1.5 would not fit.
    auto toPcm = [](float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); };
    for (size_t f = 0; f < frames; ++f) {
        if (outChannels == 2) {
            pcm[2 * f] = toPcm(in[2 * f]);
            pcm[2 * f + 1] = toPcm(in[2 * f + 1]);
        } else {
            float sum = 0;
            for (int c = 0; c < channels; ++c) sum += in[f * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            // The average stays in range however many channels there are: four samples of 0.8,
            // 0.4, 0 and 0 give 0.3. A mono clip passes through unchanged.
            pcm[f] = toPcm(sum / static_cast<float>(channels));
        }
    }
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, outChannels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.Frequency());
    // A changed clip gets a new buffer; the old one may still be playing and stays until the end.
    if (it != _buffers.end()) {
        it->version = clip.Version();
        it->id = id;
    } else {
        _buffers.push_back({clip.GetInstanceID(), clip.Version(), id});
    }
    return id;
}

OpenALAudioBackend::Source* OpenALAudioBackend::SourceOf(VoiceId voice) {
    // Free sources carry voice 0, so without the second test a lookup of 0 would return one of
    // them.
    for (Source& s : _sources)
        if (s.voice == voice && voice != 0) return &s;
    return nullptr;
}

// Muting only sets the gain to 0; the stored volume is kept, so a volume set while muted is heard
// after unmuting.
void OpenALAudioBackend::ApplyGain(const Source& source) { alSourcef(source.id, AL_GAIN, source.mute ? 0.0f : source.volume); }

void OpenALAudioBackend::Play(VoiceId voice, const AudioClip& clip, const VoiceParams& params) {
    if (_sources.empty() || clip.SampleFrames() == 0) return;
    auto free = std::find_if(_sources.begin(), _sources.end(), [](const Source& s) { return s.voice == 0; });
    if (free == _sources.end())
        free =
            std::min_element(_sources.begin(), _sources.end(), [](const Source& a, const Source& b) { return a.startedAt < b.startedAt; });
    Source& s = *free;
    // OpenAL refuses a new buffer on a playing or paused source, so a source taken from another
    // voice is stopped first.
    alSourceStop(s.id);
    alSourcei(s.id, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    // OpenAL needs a pitch above 0: -1.5 plays forwards at 1.5, and 0 becomes 0.01.
    alSourcef(s.id, AL_PITCH, std::max(std::abs(params.pitch), 0.01f));
    alSourcei(s.id, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    s.voice = voice;
    // The counter only grows, so the smallest startedAt marks the voice that started longest ago.
    s.startedAt = ++_starts;
    s.volume = params.volume;
    s.mute = params.mute;
    ApplyGain(s);
    alSourcePlay(s.id);
}

void OpenALAudioBackend::Stop(VoiceId voice) {
    if (Source* s = SourceOf(voice)) {
        alSourceStop(s->id);
        s->voice = 0;
    }
}

void OpenALAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Source* s = SourceOf(voice)) {
        s->volume = volume;
        ApplyGain(*s);
    }
}

void OpenALAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (Source* s = SourceOf(voice)) alSourcef(s->id, AL_PITCH, std::max(std::abs(pitch), 0.01f));
}

void OpenALAudioBackend::SetMute(VoiceId voice, bool mute) {
    if (Source* s = SourceOf(voice)) {
        s->mute = mute;
        ApplyGain(*s);
    }
}

void OpenALAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (Source* s = SourceOf(voice)) alSourcei(s->id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenALAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (Source* s = SourceOf(voice)) {
        if (paused)
            alSourcePause(s->id);
        else
            alSourcePlay(s->id);
    }
}

void OpenALAudioBackend::Update() {
    for (Source& s : _sources) {
        if (s.voice == 0) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(s.id, AL_SOURCE_STATE, &state);
        // A paused source reports AL_PAUSED, not AL_STOPPED, so its voice keeps the source and can
        // resume.
        if (state == AL_STOPPED) s.voice = 0;
    }
}

}  // namespace Engine
