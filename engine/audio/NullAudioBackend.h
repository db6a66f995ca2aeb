#pragma once
// NullAudioBackend: the headless mixer. Silent; it records every voice started (clip,
// volume, pitch, loop, mute, one-shot, frame) and keeps each live voice's current settings,
// so tests can assert what played and how.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

struct AudioPlayRecord {
    VoiceId voice = 0;
    std::string clip;
    std::string source;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool oneShot = false;
    int64_t frame = 0;
};

struct NullVoiceState {
    VoiceId voice = 0;
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool paused = false;
};

class NullAudioBackend : public IAudioBackend {
public:
    // The record keeps at most this many entries (the oldest half goes when it is full).
    static constexpr size_t kMaxRecords = 1 << 16;

    const char* Name() const override { return "null"; }
    void Play(VoiceId voice, const AudioClip& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetMute(VoiceId voice, bool mute) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetPaused(VoiceId voice, bool paused) override;

    // Every voice started, oldest first.
    const std::vector<AudioPlayRecord>& Played() const { return _played; }
    void ClearPlayed() { _played.clear(); }
    // Voices started and not yet stopped, with their current settings.
    const std::vector<NullVoiceState>& Voices() const { return _voices; }
    // The live voice, or nullptr once it stopped.
    const NullVoiceState* Voice(VoiceId voice) const;

private:
    NullVoiceState* Find(VoiceId voice);
    std::vector<AudioPlayRecord> _played;
    std::vector<NullVoiceState> _voices;
};

}  // namespace Engine
