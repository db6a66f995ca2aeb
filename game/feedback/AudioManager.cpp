#include "game/feedback/AudioManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/combat/SliceTargetBase.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/TextHelpers.h"
#include "game/core/events/combat.h"
#include "game/core/events/forge.h"
#include "game/core/events/runner.h"
#include "game/feedback/OnceWarnings.h"
#include "game/feedback/PlayFx.h"
#include "game/runner/CollectableBase.h"

namespace KovrenGame {

using KovrenCore::ReactiveMessageHelper;
using KovrenCore::Singleton;

void AudioManager::Construct() {
    MakeSingleton<AudioManager>();
    Subscribe();
    FillDictionary(sFXClipList, _sfxClipNameAudioDict, "effects");
    FillDictionary(soundTrackClipList, _soundTrackClipNameAudioDict, "music");
    FillDictionary(uiClipList, _uiClipNameAudioDict, "UI");
    AssignLoopingClipToSource(continuousAudioSourceSample.Get(), kContinuousClipName);
}

void AudioManager::Subscribe() {
    ReactiveMessageHelper::OnEvent<KovrenCore::OnReleaseButtonClickedREvent>().Subscribe(
        [](const KovrenCore::OnReleaseButtonClickedREvent&) { PlayFx::UIClick(false); });
    ReactiveMessageHelper::OnEvent<KovrenCore::OnBuyOreButtonClickedREvent>().Subscribe(
        [](const KovrenCore::OnBuyOreButtonClickedREvent&) { PlayFx::OrePurchased(false); });
    // A target or collectable destroyed before delivery has no cue left to read.
    ReactiveMessageHelper::OnEvent<KovrenCore::OnSliceTargetHitREvent>().Subscribe([](const KovrenCore::OnSliceTargetHitREvent& e) {
        if (const SliceTargetBase* target = e.TargetBase().Get()) PlayFx::PlaySfx(target->hitSfx, target->ChangePitch());
    });
    ReactiveMessageHelper::OnEvent<KovrenCore::OnSliceTargetDeathREvent>().Subscribe([](const KovrenCore::OnSliceTargetDeathREvent& e) {
        if (const SliceTargetBase* target = e.TargetBase().Get()) PlayFx::PlaySfx(target->deathSfx, target->ChangePitch());
    });
    ReactiveMessageHelper::OnEvent<KovrenCore::OnCollectableCollected>().Subscribe([](const KovrenCore::OnCollectableCollected& e) {
        if (const CollectableBase* collectable = e.Collectable().Get())
            PlayFx::PlaySfx(collectable->CollectAudio(), collectable->ChangePitch());
    });
}

void AudioManager::FillDictionary(const std::vector<Engine::Ref<Engine::AudioClip>>& clips, ClipDictionary& dictionary,
                                  const char* channel) {
    for (const auto& clip : clips) {
        if (!clip) {
            Engine::LogWarning(std::string("The audio manager's ") + channel + " clip list holds an empty entry; it is skipped.");
            continue;
        }
        // Two clips of one name: the first stays, so every clip after it still gets in.
        if (!dictionary.emplace(clip->Name(), clip).second)
            Engine::LogWarning(std::string("The audio manager's ") + channel + " clip list holds '" + OnceWarnings::Quote(clip->Name()) +
                               "' twice; the first one is kept.");
    }
}

Engine::AudioClip* AudioManager::Lookup(const ClipDictionary& dictionary, const std::string& name, const char* channel) {
    auto it = dictionary.find(name);
    if (it != dictionary.end() && it->second) return it->second.Get();
    Singleton::Get<OnceWarnings>().Warn(
        std::string("audio:") + channel + ":" + name,
        "Given audio clip name doesn't exist in Audio Manager: '" + OnceWarnings::Quote(name) + "' (" + channel + "); nothing plays.");
    return nullptr;
}

void AudioManager::OnDisable() {
    OnSfxAudioClipStarted.RemoveAll();
    OnSoundTrackAudioClipStarted.RemoveAll();
    OnUIAudioClipStarted.RemoveAll();
}

// --- effects ------------------------------------------------------------------------

void AudioManager::PlaySfxAudio(const std::string& sfxClipName) {
    if (_disableAudio) return;
    FireOnSFXAudioClipStarted();
    if (Engine::AudioClip* clip = Lookup(_sfxClipNameAudioDict, sfxClipName, "effects"); clip && sfxAudioSource) {
        sfxAudioSource->SetPitch(1);
        sfxAudioSource->PlayOneShot(clip);
    }
}

void AudioManager::PlaySfxAudio(Engine::AudioClip* sfxClip) {
    if (_disableAudio) return;
    FireOnSFXAudioClipStarted();
    if (!sfxClip || !sfxAudioSource) return;
    sfxAudioSource->SetPitch(1);
    sfxAudioSource->PlayOneShot(sfxClip);
}

void AudioManager::PlayPitched(Engine::AudioClip& clip, std::string& pitchKey, float& pitchValue) {
    const std::string& name = clip.Name();
    if (KovrenCore::IsNullOrWhiteSpace(pitchKey)) pitchKey = name;
    if (pitchKey != name) pitchValue = 1;
    pitchKey = name;
    if (sfxAudioSource) {
        sfxAudioSource->SetPitch(pitchValue);
        sfxAudioSource->PlayOneShot(&clip);
    }
    pitchValue += kPitchStep;
}

void AudioManager::PlaySfxAudioWithPitch(const std::string& sfxClipName) {
    if (_disableAudio) return;
    FireOnSFXAudioClipStarted();
    if (Engine::AudioClip* clip = Lookup(_sfxClipNameAudioDict, sfxClipName, "effects")) PlayPitched(*clip, _pitchKey, _pitchValue);
}

void AudioManager::PlaySfxAudioWithPitch(Engine::AudioClip* sfxClip) {
    if (_disableAudio) return;
    FireOnSFXAudioClipStarted();
    if (sfxClip) PlayPitched(*sfxClip, _pitchKeyNew, _pitchValueNew);
}

void AudioManager::StopSfx() {
    if (sfxAudioSource) sfxAudioSource->Stop();
}

void AudioManager::ResetPitch() {
    _pitchValue = 1;
    _pitchKey.clear();
    _pitchKeyNew.clear();
    _pitchValueNew = 1;
}

// --- music and UI -------------------------------------------------------------------

void AudioManager::PlaySoundTrackAudio(const std::string& soundTrackClipName) {
    if (_disableAudio) return;
    FireOnSoundTrackAudioClipStarted();
    if (Engine::AudioClip* clip = Lookup(_soundTrackClipNameAudioDict, soundTrackClipName, "music"); clip && soundTrackAudioSource) {
        soundTrackAudioSource->SetClip(clip);
        soundTrackAudioSource->Play();
    }
}

void AudioManager::StopSoundTrackAudio() {
    if (soundTrackAudioSource) soundTrackAudioSource->Stop();
}

void AudioManager::PlayUIAudio(const std::string& uiClipName) {
    if (_disableAudio) return;
    FireOnUIAudioClipStarted();
    if (Engine::AudioClip* clip = Lookup(_uiClipNameAudioDict, uiClipName, "UI"); clip && uiAudioSource) uiAudioSource->PlayOneShot(clip);
}

// --- switches -----------------------------------------------------------------------

void AudioManager::SetDisableAudio(bool disable) {
    _disableAudio = disable;
    if (disable) {
        StopSfx();
        if (uiAudioSource) uiAudioSource->Stop();
        if (continuousAudioSourceSample) {
            continuousAudioSourceSample->SetMute(true);
            continuousAudioSourceSample->Stop();
        }
    } else if (continuousAudioSourceSample) {
        // Silent until the held sound is asked for again.
        continuousAudioSourceSample->SetMute(true);
        continuousAudioSourceSample->SetLoop(true);
    }
}

void AudioManager::SetDisableMusic(bool disable) {
    _disableMusic = disable;
    if (!soundTrackAudioSource) return;
    if (disable)
        soundTrackAudioSource->Stop();
    else
        soundTrackAudioSource->Play();  // from the start of its clip
}

// --- the held sound -----------------------------------------------------------------

void AudioManager::AssignLoopingClipToSource(Engine::AudioSource* audioSource, const std::string& clipKey) {
    if (!audioSource) return;
    Engine::AudioClip* clip = Lookup(_sfxClipNameAudioDict, clipKey, "effects");
    if (!clip) return;  // the held sound stays unset: PlayContinuousSound plays nothing
    audioSource->SetClip(clip);
    audioSource->SetMute(true);
    audioSource->SetLoop(true);
}

void AudioManager::LoopContinuousAudioSources() {
    if (continuousAudioSourceSample) continuousAudioSourceSample->SetLoop(true);
}

void AudioManager::PlayContinuousSound() {
    if (_disableAudio || !continuousAudioSourceSample) return;
    if (!continuousAudioSourceSample->IsPlaying()) continuousAudioSourceSample->Play();
    _countinuousTimer = 0;
    continuousAudioSourceSample->SetMute(false);
    if (!_countinuousRoutinePlaying) StartCoroutine(StopContinuousWhenReleased());
}

void AudioManager::StopContinuousSound() {
    if (continuousAudioSourceSample) continuousAudioSourceSample->SetMute(true);
}

Engine::Routine AudioManager::StopContinuousWhenReleased() {
    _countinuousRoutinePlaying = true;
    while (true) {
        co_await Engine::WaitForEndOfFrame();
        if (_countinuousTimer >= kContinuousHold) break;
        _countinuousTimer += Engine::Time::DeltaTime();
    }
    StopContinuousSound();
    _countinuousRoutinePlaying = false;
}

// ---------------------------------------------------------------------------------------

void AudioManagerEventBindings::BindEvents() {
    auto audioManager = Singleton::Get<AudioManager>();
    if (!audioManager) return;
    audioManager->OnSfxAudioClipStarted.Add([] {});
    audioManager->OnSoundTrackAudioClipStarted.Add([] {});
    audioManager->OnUIAudioClipStarted.Add([] {});
}

}  // namespace KovrenGame
