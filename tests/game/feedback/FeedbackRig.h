#pragma once
// A hand-built audio manager and haptic manager with short clips, a recording haptics SDK
// and the null mixer's record, for the feedback tests.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticManager.h"
#include "sdk/haptics/RecordingHapticsSdk.h"
#include "support/GameFixture.h"

namespace KovrenTesting {

class FeedbackFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto sdk = std::make_unique<Sdk::RecordingHapticsSdk>();
        haptics = sdk.get();
        Sdk::Haptics::Install(std::move(sdk));
    }
    void TearDown() override {
        GameFixture::TearDown();
        Sdk::Haptics::Install(nullptr);
        haptics = nullptr;
    }

    // A clip of `seconds` of silence under `name`, owned by the asset registry.
    Engine::AudioClip& Clip(const std::string& name, double seconds = 0.2) {
        const int rate = 8000;
        // Registered under a key of its own, so two clips may share a name.
        auto& clip = Engine::Resources::Add("clip" + std::to_string(_clips++),
                                            Engine::AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * rate)), rate));
        clip.SetName(name);
        return clip;
    }
    static Engine::AudioSource& Source(const char* name, Engine::Transform& parent) {
        auto& source = Engine::GameObject::Create(name, &parent).AddComponent<Engine::AudioSource>();
        source.SetPlayOnAwake(false);
        return source;
    }

    // An audio manager with an effects clip for each of `sfxNames`, the music clip "Theme"
    // and the UI clip "UI_Tap", constructed as the start-up would.
    KovrenGame::AudioManager& MakeAudio(const std::vector<std::string>& sfxNames) {
        auto& object = Engine::GameObject::Create("AudioManager");
        auto& audio = object.AddComponent<KovrenGame::AudioManager>();
        for (const auto& name : sfxNames) audio.sFXClipList.emplace_back(&Clip(name));
        audio.soundTrackClipList.emplace_back(&Clip("Theme", 30));
        audio.uiClipList.emplace_back(&Clip("UI_Tap"));
        audio.sfxAudioSource = &Source("Sfx", object.GetTransform());
        audio.soundTrackAudioSource = &Source("Music", object.GetTransform());
        audio.soundTrackAudioSource->SetClip(audio.soundTrackClipList.front().Get());
        audio.soundTrackAudioSource->SetLoop(true);
        audio.uiAudioSource = &Source("UI", object.GetTransform());
        audio.continuousAudioSourceSample = &Source("Held", object.GetTransform());
        audio.Construct();
        return audio;
    }

    // A haptic manager with a clip for each of `presets`.
    KovrenGame::HapticManager& MakeHaptics(const std::vector<Sdk::HapticPreset>& presets) {
        auto& manager = Engine::GameObject::Create("HapticManager").AddComponent<KovrenGame::HapticManager>();
        for (auto preset : presets) {
            const std::string name = std::string("Haptic_") + Sdk::ToString(preset);
            manager.hapticClipDict[preset] = &Engine::Resources::Emplace<KovrenGame::HapticClip>(name, name, std::vector<int>{20});
        }
        manager.Construct();
        return manager;
    }

    Engine::NullAudioBackend& Mixer() { return *GetRuntime().Service<Engine::AudioService>().Null(); }
    // The clips started on the effects channel, in order.
    std::vector<Engine::AudioPlayRecord> SfxPlays() {
        std::vector<Engine::AudioPlayRecord> out;
        for (const auto& record : Mixer().Played())
            if (record.source == "Sfx") out.push_back(record);
        return out;
    }

    Sdk::RecordingHapticsSdk* haptics = nullptr;

private:
    int _clips = 0;
};

}  // namespace KovrenTesting
