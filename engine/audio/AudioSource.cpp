/*
 * Turns a source's settings and calls into voices of the AudioService, filed under the source's
 * instance ID. Setters store their value and also pass it to what is already playing, so it holds
 * for present and later voices. _main remembers the voice started by Play, which restarting,
 * looping and the playback time refer to. One-shots are reached only through the owner ID.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

// Returns null when there is no current runtime or it has no such service. Callers then skip the
// audio part, so settings can be changed and Stop called without a runtime.
AudioService* AudioSource::Existing() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->FindService<AudioService>() : nullptr;
}

// The scale is already in the volume here; StartVoice gets it separately as well, to apply it
// again when the source's volume changes.
VoiceParams AudioSource::Params(bool oneShot, float volumeScale) const {
    return {_volume * volumeScale, _pitch, oneShot ? false : _loop, _mute, oneShot, GetGameObject().Name()};
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    LogWarning(std::string("AudioSource on '") + GetGameObject().Name() + "': cannot " + what + " while disabled or inactive.");
    return false;
}

bool AudioSource::Finite(float value, const char* what) const {
    if (std::isfinite(value)) return true;
    LogWarning(std::string("AudioSource on '") + GetGameObject().Name() + "': ignored a " + what + " that is not a finite number.");
    return false;
}

void AudioSource::SetVolume(float volume) {
    // Must come before the clamp, which lets NaN through because its comparisons are false.
    if (!Finite(volume, "volume")) return;
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioService* audio = Existing()) audio->SetOwnerVolume(GetInstanceID(), _volume);
}

void AudioSource::SetPitch(float pitch) {
    if (!Finite(pitch, "pitch")) return;
    _pitch = std::clamp(pitch, -3.0f, 3.0f);
    if (AudioService* audio = Existing()) audio->SetOwnerPitch(GetInstanceID(), _pitch);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    // One-shots are left alone. _main may name a voice that has ended, in which case the service
    // finds nothing to change.
    if (AudioService* audio = Existing(); audio && _main) audio->SetVoiceLoop(_main, loop);
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    if (AudioService* audio = Existing()) audio->SetOwnerMute(GetInstanceID(), mute);
}

void AudioSource::Play() {
    AudioClip* clip = _clip.Get();
    // A missing clip returns before CanPlay, so it is not warned about.
    if (!clip || !CanPlay("play")) return;
    auto& audio = Runtime::Current().Service<AudioService>();
    // Replaces only the voice from the last Play; one-shots sound on.
    if (_main) audio.StopVoice(_main);
    _main = audio.StartVoice(GetInstanceID(), *clip, Params(false, 1.0f), 1.0f);
}

void AudioSource::Stop() {
    if (AudioService* audio = Existing()) audio->StopOwner(GetInstanceID());
    _main = 0;
}

void AudioSource::Pause() {
    // Reaches the voices that exist now. One started afterwards begins unpaused.
    if (AudioService* audio = Existing()) audio->SetOwnerPaused(GetInstanceID(), true);
}

void AudioSource::UnPause() {
    if (AudioService* audio = Existing()) audio->SetOwnerPaused(GetInstanceID(), false);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        LogWarning("AudioSource on '" + GetGameObject().Name() + "': PlayOneShot was called with no clip.");
        return;
    }
    if (!Finite(volumeScale, "one-shot volume scale") || !CanPlay("play a one-shot")) return;
    // The ID is not kept, so a one-shot cannot be stopped alone, only with everything else the
    // source plays.
    Runtime::Current().Service<AudioService>().StartVoice(GetInstanceID(), *clip, Params(true, volumeScale), volumeScale);
}

bool AudioSource::IsPlaying() const {
    const AudioService* audio = Existing();
    return audio && audio->IsOwnerSounding(GetInstanceID());
}

double AudioSource::PlaybackTime() const {
    const AudioService* audio = Existing();
    // _main is not cleared when the clip runs out; VoicePosition gives 0 for a voice that is no
    // longer listed.
    return audio && _main ? audio->VoicePosition(_main) : 0.0;
}

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// May follow a Stop from OnDisable; with no voices left under this owner it changes nothing.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace Engine
