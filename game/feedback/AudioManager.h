#pragma once
// AudioManager: the three audio channels (effects, music, UI) and the looping source of a
// held sound. Clips are found by their names; a pitched effect repeated in a row rises by
// 0.05 a play until another pitched effect or ResetPitch starts it at 1 again.
//
// Lookups never fail inside gameplay: a name that is not in a dictionary is warned about
// once and plays nothing (an error here would end the bus delivery of the hit or death
// that asked for the sound, before the reward or the destruction that follows it).
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/BaseEventBindings.h"
#include "game/core/ManagerBase.h"

namespace KovrenGame {

class AudioManager : public KovrenCore::ManagerBase {
public:
    static constexpr float kPitchStep = 0.05f;
    // The held sound keeps playing while it is asked for at least this often (game time).
    static constexpr float kContinuousHold = 0.2f;
    static constexpr const char* kContinuousClipName = "SFX_Melt";

    // Design time.
    std::vector<Engine::Ref<Engine::AudioClip>> sFXClipList;
    std::vector<Engine::Ref<Engine::AudioClip>> soundTrackClipList;
    std::vector<Engine::Ref<Engine::AudioClip>> uiClipList;
    Engine::Ref<Engine::AudioSource> sfxAudioSource;
    Engine::Ref<Engine::AudioSource> soundTrackAudioSource;
    Engine::Ref<Engine::AudioSource> uiAudioSource;
    Engine::Ref<Engine::AudioSource> continuousAudioSourceSample;
    Engine::Ref<Engine::AudioSource> pitchedAudioSource;  // no operation plays on it

    // Raised when a play request on that channel passes the sound switch.
    Engine::Event<> OnSfxAudioClipStarted;
    Engine::Event<> OnSoundTrackAudioClipStarted;
    Engine::Event<> OnUIAudioClipStarted;

    using ClipDictionary = std::map<std::string, Engine::Ref<Engine::AudioClip>>;
    const ClipDictionary& SfxClipNameAudioDict() const { return _sfxClipNameAudioDict; }
    const ClipDictionary& SoundTrackClipNameAudioDict() const { return _soundTrackClipNameAudioDict; }
    const ClipDictionary& UIClipNameAudioDict() const { return _uiClipNameAudioDict; }

    bool DisableAudio() const { return _disableAudio; }
    void SetDisableAudio(bool disable);
    bool DisableMusic() const { return _disableMusic; }
    void SetDisableMusic(bool disable);

    void Construct() override;
    void OnDisable() override;

    void PlaySfxAudio(const std::string& sfxClipName);
    void PlaySfxAudio(Engine::AudioClip* sfxClip);
    void PlaySfxAudioWithPitch(const std::string& sfxClipName);
    void PlaySfxAudioWithPitch(Engine::AudioClip* sfxClip);
    void StopSfx();
    void PlaySoundTrackAudio(const std::string& soundTrackClipName);
    void StopSoundTrackAudio();
    void PlayUIAudio(const std::string& uiClipName);
    void PlayContinuousSound();
    void StopContinuousSound();
    void ResetPitch();
    // Gives `audioSource` the effects clip named `clipKey`, muted and looping.
    void AssignLoopingClipToSource(Engine::AudioSource* audioSource, const std::string& clipKey);
    void LoopContinuousAudioSources();

    void FireOnSFXAudioClipStarted() { OnSfxAudioClipStarted.Invoke(); }
    void FireOnSoundTrackAudioClipStarted() { OnSoundTrackAudioClipStarted.Invoke(); }
    void FireOnUIAudioClipStarted() { OnUIAudioClipStarted.Invoke(); }

private:
    void Subscribe();
    void FillDictionary(const std::vector<Engine::Ref<Engine::AudioClip>>& clips, ClipDictionary& dictionary, const char* channel);
    // The clip of that name, or null after one warning per channel and name.
    Engine::AudioClip* Lookup(const ClipDictionary& dictionary, const std::string& name, const char* channel);
    void PlayPitched(Engine::AudioClip& clip, std::string& pitchKey, float& pitchValue);
    Engine::Routine StopContinuousWhenReleased();

    ClipDictionary _sfxClipNameAudioDict;
    ClipDictionary _soundTrackClipNameAudioDict;
    ClipDictionary _uiClipNameAudioDict;
    bool _disableAudio = false;
    bool _disableMusic = false;
    std::string _pitchKey;
    float _pitchValue = 1;
    std::string _pitchKeyNew;
    float _pitchValueNew = 1;
    float _countinuousTimer = 0;
    bool _countinuousRoutinePlaying = false;
};

// The audio manager's three events carry no reaction in this game; the listeners hold the
// events so that the wiring is in one place when one is needed.
class AudioManagerEventBindings : public KovrenCore::BaseEventBindings {
public:
    void BindEvents() override;
};

}  // namespace KovrenGame
