#pragma once
// AudioService: the runtime's mixer. It owns the backend and the voices: which clip plays
// for which source, how far it got and when it ends, all on the frame clock (real seconds,
// times the pitch), so "is it still playing" reads the same headless and in the browser.
//
// The backend comes from the factory set with SetBackendFactory (the web build and a
// native run with sound set one); without one, or when it cannot open a device, the
// runtime uses the recording NullAudioBackend. Tests never set a factory.
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeService.h"

namespace Engine {

class NullAudioBackend;

class AudioService : public RuntimeService {
public:
    using BackendFactory = std::function<std::unique_ptr<IAudioBackend>()>;
    // Used by runtimes created from now on; a factory that returns nullptr means "no device".
    static void SetBackendFactory(BackendFactory factory);

    AudioService();
    ~AudioService() override;

    IAudioBackend& Backend() { return *_backend; }
    // The null backend when it is the one in use, else nullptr.
    NullAudioBackend* Null();
    // Replaces the backend; voices playing go on, silently on the old one's behalf.
    void SetBackend(std::unique_ptr<IAudioBackend> backend);

    // --- voices, for AudioSource ---
    VoiceId StartVoice(int owner, AudioClip& clip, const VoiceParams& params, float volumeScale);
    void StopVoice(VoiceId voice);
    void StopOwner(int owner);
    // Every voice of the owner takes the source's settings (one-shots keep their scale).
    void SetOwnerVolume(int owner, float sourceVolume);
    void SetOwnerPitch(int owner, float pitch);
    void SetOwnerMute(int owner, bool mute);
    void SetOwnerPaused(int owner, bool paused);
    void SetVoiceLoop(VoiceId voice, bool loop);
    bool IsVoiceAlive(VoiceId voice) const;
    // True while a voice of the owner is sounding (not paused).
    bool IsOwnerSounding(int owner) const;
    // Seconds into the clip, or 0 once the voice ended.
    double VoicePosition(VoiceId voice) const;
    size_t VoiceCount() const { return _voices.size(); }

    void OnPhase(FramePhase phase) override;

private:
    struct Voice {
        VoiceId id;
        int owner;
        Ref<AudioClip> clip;
        double length;
        double position;
        float pitch;
        float volumeScale;
        bool loop;
        bool oneShot;
        bool paused;
    };
    void Advance(double seconds);
    Voice* Find(VoiceId voice);

    std::unique_ptr<IAudioBackend> _backend;
    std::vector<Voice> _voices;
    VoiceId _nextVoice = 0;
};

}  // namespace Engine
