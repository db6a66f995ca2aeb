#pragma once
// OpenALAudioBackend: plays voices on an OpenAL device (Emscripten's Web Audio based
// OpenAL in the browser, the system's OpenAL natively). Clips are uploaded once as 16-bit
// buffers and kept for the backend's life; voices take sources from a fixed pool, the
// oldest voice giving way when all are busy.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class OpenALAudioBackend : public IAudioBackend {
public:
    static constexpr int kMaxSources = 32;

    // Opens the default device; nullptr when there is none (a machine without sound).
    static std::unique_ptr<IAudioBackend> TryCreate();
    ~OpenALAudioBackend() override;

    const char* Name() const override { return "openal"; }
    void Play(VoiceId voice, const AudioClip& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetMute(VoiceId voice, bool mute) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Update() override;

private:
    struct Buffer {
        int clip;
        uint64_t version;
        unsigned int id;
    };
    struct Source {
        unsigned int id;
        VoiceId voice;
        uint64_t startedAt;
        float volume;
        bool mute;
    };
    OpenALAudioBackend(void* device, void* context);
    unsigned int BufferFor(const AudioClip& clip);
    Source* SourceOf(VoiceId voice);
    void ApplyGain(const Source& source);

    void* _device;
    void* _context;
    std::vector<Source> _sources;
    std::vector<Buffer> _buffers;
    uint64_t _starts = 0;
};

}  // namespace Engine
