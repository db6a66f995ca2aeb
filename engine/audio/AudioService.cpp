/*
 * Keeps the list of playing voices and passes changes on to the backend that makes them heard.
 * Voices are started under an owner number, and most settings reach them through that number. On
 * one phase of the frame, Advance moves unpaused voices along their clips and drops those that
 * ended. What still plays is therefore answered from this list and not by the backend.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {
// A static inside a function is built on first use, so a factory can be set while other globals
// are still being initialised.
AudioService::BackendFactory& Factory() {
    static AudioService::BackendFactory factory;
    return factory;
}
}  // namespace

void AudioService::SetBackendFactory(BackendFactory factory) { Factory() = std::move(factory); }

AudioService::AudioService() {
    // Having no factory is a normal silent setup and logs nothing; only a factory that returns
    // null is warned about. Either way _backend is set afterwards, which the other methods count
    // on.
    if (const BackendFactory& factory = Factory()) {
        _backend = factory();
        if (!_backend) LogWarning("Audio: no sound device could be opened; sound is off.");
    }
    if (!_backend) _backend = std::make_unique<NullAudioBackend>();
    _voices.reserve(64);
}

AudioService::~AudioService() {
    for (const Voice& v : _voices) _backend->Stop(v.id);
}

NullAudioBackend* AudioService::Null() { return dynamic_cast<NullAudioBackend*>(_backend.get()); }

void AudioService::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    if (!backend) return;
    // The entries stay in _voices, so their clocks run on. The new backend gets no Play for them
    // and must accept later calls with IDs it has not seen.
    for (const Voice& v : _voices) _backend->Stop(v.id);
    _backend = std::move(backend);
}

AudioService::Voice* AudioService::Find(VoiceId voice) {
    for (Voice& v : _voices)
        if (v.id == voice) return &v;
    return nullptr;
}

VoiceId AudioService::StartVoice(int owner, AudioClip& clip, const VoiceParams& params, float volumeScale) {
    // The first ID is 1, which leaves 0 free to mean "no voice" in AudioSource.
    const VoiceId id = ++_nextVoice;
    // The length is read once, so replacing the clip's data later does not change when this voice
    // ends.
    _voices.push_back({id, owner, Ref<AudioClip>(clip), clip.Length(), 0.0, params.pitch, volumeScale, params.loop, params.oneShot, false});
    _backend->Play(id, clip, params);
    return id;
}

void AudioService::StopVoice(VoiceId voice) {
    const auto before = _voices.size();
    std::erase_if(_voices, [voice](const Voice& v) { return v.id == voice; });
    // The backend is told only if the voice was still listed, so stopping one that already ended
    // does nothing.
    if (_voices.size() != before) _backend->Stop(voice);
}

void AudioService::StopOwner(int owner) {
    std::erase_if(_voices, [&](const Voice& v) {
        if (v.owner != owner) return false;
        _backend->Stop(v.id);
        return true;
    });
}

void AudioService::SetOwnerVolume(int owner, float sourceVolume) {
    // The scale is multiplied in again each time: a source volume of 0.5 gives a one-shot of scale
    // 0.4 a volume of 0.2.
    for (const Voice& v : _voices)
        if (v.owner == owner) _backend->SetVolume(v.id, sourceVolume * v.volumeScale);
}

void AudioService::SetOwnerPitch(int owner, float pitch) {
    for (Voice& v : _voices)
        if (v.owner == owner) {
            v.pitch = pitch;
            _backend->SetPitch(v.id, pitch);
        }
}

void AudioService::SetOwnerMute(int owner, bool mute) {
    for (const Voice& v : _voices)
        if (v.owner == owner) _backend->SetMute(v.id, mute);
}

// Voices already in the wanted state are skipped, so the backend hears only real changes.
void AudioService::SetOwnerPaused(int owner, bool paused) {
    for (Voice& v : _voices)
        if (v.owner == owner && v.paused != paused) {
            v.paused = paused;
            _backend->SetPaused(v.id, paused);
        }
}

void AudioService::SetVoiceLoop(VoiceId voice, bool loop) {
    if (Voice* v = Find(voice)) {
        v->loop = loop;
        _backend->SetLoop(voice, loop);
    }
}

bool AudioService::IsVoiceAlive(VoiceId voice) const { return const_cast<AudioService*>(this)->Find(voice) != nullptr; }

bool AudioService::IsOwnerSounding(int owner) const {
    return std::any_of(_voices.begin(), _voices.end(), [owner](const Voice& v) { return v.owner == owner && !v.paused; });
}

double AudioService::VoicePosition(VoiceId voice) const {
    const Voice* v = const_cast<AudioService*>(this)->Find(voice);
    return v ? v->position : 0.0;
}

void AudioService::Advance(double seconds) {
    std::erase_if(_voices, [&](Voice& v) {
        // Tested apart from the pause, so a paused voice is dropped too when its clip is gone.
        bool ended = !v.clip;  // the clip was destroyed
        if (!ended && !v.paused) {
            // A negative pitch also moves the clock forward: 0.5 seconds at pitch -2 adds 1. At
            // pitch 0 the position stands still, so a clip with any length does not end by itself.
            v.position += seconds * std::abs(v.pitch);
            if (v.position >= v.length) {
                // fmod keeps the overshoot: a looping 2 second clip that reaches 2.3 goes on from
                // 0.3. The length test makes an empty clip end, as fmod by 0 would give NaN.
                if (v.loop && v.length > 0)
                    v.position = std::fmod(v.position, v.length);
                else
                    ended = true;
            }
        }
        if (ended) _backend->Stop(v.id);
        return ended;
    });
}

void AudioService::OnPhase(FramePhase phase) {
    // Acting on a single phase keeps a frame's time from being counted more than once.
    if (phase != FramePhase::InputLatch) return;
    // Audio runs in real time, whatever the time scale.
    Advance(Time::UnscaledDeltaTime());
    _backend->Update();
}

}  // namespace Engine
