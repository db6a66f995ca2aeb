#pragma once
// IAudioBackend: the mixer under the audio sources. The audio service decides which voices
// exist and for how long (on the frame clock); a backend only makes them heard. Voice ids
// come from the service and are never reused within a runtime.
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Engine {

using VoiceId = uint64_t;

struct VoiceParams {
    float volume = 1;  // 0..1, the source's volume times a one-shot's scale
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool oneShot = false;
    std::string source;  // name of the source's object, for logs and test records
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual const char* Name() const = 0;
    virtual void Play(VoiceId voice, const AudioClip& clip, const VoiceParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetMute(VoiceId voice, bool mute) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // Once a frame, for housekeeping (reclaiming finished hardware voices).
    virtual void Update() {}
};

}  // namespace Engine
