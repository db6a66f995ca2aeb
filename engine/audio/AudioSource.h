#pragma once
// AudioSource: plays clips through the runtime's AudioService.
//
// Play starts (or restarts) the source's clip; PlayOneShot layers a clip on top (one-shots
// overlap, never loop, and take the source's volume times their scale). Volume, pitch and
// mute apply at once to everything the source is playing; a muted source still plays
// silently. IsPlaying is true while anything it started would still sound, judged on the
// frame clock from the clip's length and the pitch. Disabling the source stops it;
// playOnAwake plays the clip whenever the source becomes enabled and active.
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

class AudioService;

class AudioSource : public Behaviour {
public:
    AudioClip* Clip() const { return _clip.Get(); }
    void SetClip(AudioClip* clip) { _clip = clip; }
    // Values that are not finite numbers are warned about and ignored.
    float Volume() const { return _volume; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);  // clamped to [-3, 3]
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever plays; a null clip or a non-finite scale is warned about and skipped.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    bool IsPlaying() const;
    // Seconds into the clip started by Play (0 when it is not playing).
    double PlaybackTime() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static AudioService* Existing();
    VoiceParams Params(bool oneShot, float volumeScale) const;
    bool CanPlay(const char* what) const;
    bool Finite(float value, const char* what) const;

    Ref<AudioClip> _clip;
    VoiceId _main = 0;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = true;
};

}  // namespace Engine
