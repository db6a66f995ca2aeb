/*
 * Builds the sound, haptic and settings assets in code, and the prefabs of the three managers that
 * use them. RegisterFeedbackContent fills Resources by name and the prefab builders look the same
 * names up again, so registration has to come before a builder runs. Names of clips, volumes and
 * patterns come from FeedbackContentData on both sides. Each prefab is a function-local static
 * made on the first call; its builder creates a GameObject, wires references into the manager
 * component and returns that component.
 */
#include "content/feedback/FeedbackContent.h"

#include <map>
#include <string>

#include "content/core/Assets.h"
#include "content/feedback/FeedbackData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticClip.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/SettingsManager.h"

namespace KovrenContent {
namespace {

constexpr const char* kOpenSprite = "SettingsSwitchOpen";
constexpr const char* kClosedSprite = "SettingsSwitchClosed";
constexpr int kSettingsSortingOrder = 20;

// The samples of every generated clip, made on first use and kept for the process.
const std::map<std::string, std::vector<float>>& GeneratedSamples() {
    static const std::map<std::string, std::vector<float>> samples = [] {
        // Synthesis happens in this initialiser, which runs once; if it throws, the static stays
        // unset and the next call tries again.
        const FeedbackData& data = FeedbackContentData();
        std::map<std::string, std::vector<float>> out;
        for (const SoundRecipe& recipe : data.effects)
            out[recipe.name] = Engine::AudioSynth::Mix(recipe.name, recipe.layers, data.sampleRate)->Samples();
        // The soundtrack is a key beside the effects, so RegisterFeedbackContent adds it in the
        // same loop; its name has to differ from theirs.
        out[data.soundtrack.name] = Engine::AudioSynth::Mix(data.soundtrack.name, data.soundtrack.layers, data.sampleRate)->Samples();
        return out;
    }();
    return samples;
}

Engine::AudioClip& Clip(const std::string& name) { return RequireAsset<Engine::AudioClip>(name); }

// Registration and lookup both build the name here, which keeps the two in agreement.
std::string HapticClipName(Sdk::HapticPreset preset) { return std::string("HapticClip_") + Sdk::ToString(preset); }

Engine::AudioSource& Channel(const char* name, Engine::Transform& parent, float volume) {
    auto& source = Engine::GameObject::Create(name, &parent).AddComponent<Engine::AudioSource>();
    // Switched off so that a channel does not sound merely because the prefab was created.
    source.SetPlayOnAwake(false);
    source.SetVolume(volume);
    return source;
}

// The cast is unchecked: it holds only for objects made with CreateWith<RectTransform>, as
// UiObject does, and not for those from plain Create.
Engine::RectTransform& Rect(Engine::GameObject& object) { return static_cast<Engine::RectTransform&>(object.GetTransform()); }

Engine::GameObject& UiObject(const std::string& name, Engine::Transform& parent, Engine::Vector2 position, Engine::Vector2 size) {
    auto& object = Engine::GameObject::CreateWith<Engine::RectTransform>(name, &parent);
    Rect(object).SetSizeDelta(size);
    Rect(object).SetAnchoredPosition(position);
    return object;
}

Engine::Text& Label(const std::string& name, Engine::Transform& parent, const std::string& text, int size, Engine::Vector2 position,
                    Engine::Vector2 box) {
    auto& label = UiObject(name, parent, position, box).AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(Engine::TextAnchor::MiddleCenter);
    label.SetColor(Engine::Color(0.16f, 0.12f, 0.10f, 1));
    return label;
}

Engine::Button& ButtonAt(const std::string& name, Engine::Transform& parent, Engine::Vector2 position, Engine::Vector2 size,
                         Engine::Sprite* sprite) {
    auto& object = UiObject(name, parent, position, size);
    object.AddComponent<Engine::Image>(sprite);
    return object.AddComponent<Engine::Button>();
}

}  // namespace

void RegisterFeedbackContent() {
    const FeedbackData& data = FeedbackContentData();
    // Each call makes new clips from the kept samples, at the same rate the synthesiser was given;
    // another rate would change their pitch and length.
    for (const auto& [name, samples] : GeneratedSamples())
        Engine::Resources::Add(name, Engine::AudioClip::Create(name, samples, data.sampleRate));
    for (const HapticClipRecord& record : data.hapticClips)
        Engine::Resources::Emplace<KovrenGame::HapticClip>(HapticClipName(record.preset), HapticClipName(record.preset), record.patternMs);
    // Plain sprites, green for open and grey for closed, which also serve the confirm button and
    // the close cross.
    Engine::Resources::Emplace<Engine::Sprite>(kOpenSprite, 8, 8, Engine::Color(0.36f, 0.78f, 0.42f, 1));
    Engine::Resources::Emplace<Engine::Sprite>(kClosedSprite, 8, 8, Engine::Color(0.62f, 0.62f, 0.64f, 1));
    Engine::Resources::Emplace<KovrenGame::AudioManagerEventBindings>("AudioManagerEventBindings");
    Engine::Resources::Emplace<KovrenGame::HapticManagerEventBindings>("HapticManagerEventBindings");
    Engine::Resources::Emplace<KovrenGame::SettingsManagerEventBindings>("SettingsManagerEventBindings");
}

Engine::Prefab<KovrenCore::ManagerBase> AudioManagerPrefab() {
    static const Engine::Prefab<KovrenCore::ManagerBase> prefab("AudioManager", []() -> KovrenCore::ManagerBase& {
        const FeedbackData& data = FeedbackContentData();
        auto& object = Engine::GameObject::Create("AudioManager");
        auto& audio = object.AddComponent<KovrenGame::AudioManager>();
        for (const SoundRecipe& recipe : data.effects) audio.sFXClipList.emplace_back(&Clip(recipe.name));
        audio.soundTrackClipList.emplace_back(&Clip(data.soundtrack.name));
        audio.sfxAudioSource = &Channel("SfxChannel", object.GetTransform(), data.effectsVolume);
        auto& music = Channel("MusicChannel", object.GetTransform(), data.musicVolume);
        // Clip and looping are set here, but playback still needs a start from elsewhere, since
        // Channel turned play-on-awake off.
        music.SetClip(&Clip(data.soundtrack.name));
        music.SetLoop(true);
        audio.soundTrackAudioSource = &music;
        audio.uiAudioSource = &Channel("UIChannel", object.GetTransform(), data.uiVolume);
        // The held and pitched channels have no volume of their own in the data and share the
        // effects volume.
        audio.continuousAudioSourceSample = &Channel("HeldSound", object.GetTransform(), data.effectsVolume);
        audio.pitchedAudioSource = &Channel("PitchedChannel", object.GetTransform(), data.effectsVolume);
        return audio;
    });
    return prefab;
}

Engine::Prefab<KovrenCore::ManagerBase> HapticManagerPrefab() {
    static const Engine::Prefab<KovrenCore::ManagerBase> prefab("HapticManager", []() -> KovrenCore::ManagerBase& {
        auto& haptics = Engine::GameObject::Create("HapticManager").AddComponent<KovrenGame::HapticManager>();
        // Only presets with a record get an entry. ReadHaptics has refused repeated presets, so no
        // entry overwrites another, and it guarantees one for SoftImpact.
        for (const HapticClipRecord& record : FeedbackContentData().hapticClips)
            haptics.hapticClipDict[record.preset] = &RequireAsset<KovrenGame::HapticClip>(HapticClipName(record.preset));
        return haptics;
    });
    return prefab;
}

// The window: a canvas of its own (the panel, so a closed window leaves nothing to draw) with
// a dimmed full-screen backdrop and a card holding the three switches (each a button showing
// "打开" or "关闭" on the open or closed image), a close cross and a confirm button. The
// manager closes it at start-up.
Engine::Prefab<KovrenCore::ManagerBase> SettingsManagerPrefab() {
    static const Engine::Prefab<KovrenCore::ManagerBase> prefab("SettingsManager", []() -> KovrenCore::ManagerBase& {
        auto& object = Engine::GameObject::Create("SettingsManager");
        auto& settings = object.AddComponent<KovrenGame::SettingsManager>();
        // Set before the buttons are built, because they take their sprites from openImg and
        // closeImg.
        settings.openImg = &RequireAsset<Engine::Sprite>(kOpenSprite);
        settings.closeImg = &RequireAsset<Engine::Sprite>(kClosedSprite);

        auto& panel = Engine::GameObject::CreateWith<Engine::RectTransform>("SettingsCanvas", &object.GetTransform());
        panel.AddComponent<Engine::Canvas>().SetSortingOrder(kSettingsSortingOrder);
        panel.AddComponent<Engine::CanvasScaler>();
        panel.AddComponent<Engine::GraphicRaycaster>();
        settings.panel = &panel;
        auto& backdrop = UiObject("Backdrop", panel.GetTransform(), {0, 0}, {1080, 1920});
        backdrop.AddComponent<Engine::Image>().SetColor(Engine::Color(0, 0, 0, 0.55f));
        // The card is a child of the backdrop and the backdrop of the panel, so the whole window
        // hangs below settings.panel.
        auto& card = UiObject("Card", backdrop.GetTransform(), {0, 0}, {860, 1000});
        card.AddComponent<Engine::Image>().SetColor(Engine::Color(0.99f, 0.95f, 0.86f, 1));
        Label("Title", card.GetTransform(), "设置", 72, {0, 400}, {600, 120});

        // Pairs a row's caption and height with the addresses of the manager's fields, so that one
        // loop can build each switch and fill the fields in.
        struct Row {
            const char* label;
            Engine::Ref<Engine::Button>* button;
            Engine::Ref<Engine::Text>* text;
            float y;
        };
        // Rows lie 180 apart, from 220 to 40 to -140, and are 120 high, which leaves a gap of 60
        // between them.
        const Row rows[] = {{"音效", &settings.soundButton, &settings.soundButtonText, 220},
                            {"音乐", &settings.musicButton, &settings.musicButtonText, 40},
                            {"震动", &settings.hapticButton, &settings.hapticButtonText, -140}};
        // Every switch starts in its open look, with the open sprite and kOpenText; no setting is
        // read here.
        for (const Row& row : rows) {
            Label(std::string("Label_") + row.label, card.GetTransform(), row.label, 56, {-200, row.y}, {300, 120});
            auto& button =
                ButtonAt(std::string("Switch_") + row.label, card.GetTransform(), {180, row.y}, {280, 120}, settings.openImg.Get());
            *row.button = &button;
            *row.text = &Label("Text", button.GetTransform(), KovrenGame::SettingsManager::kOpenText, 52, {0, 0}, {280, 120});
        }
        // Assigned before its label is made, because the label is parented to the button through
        // exitButton.
        settings.exitButton = &ButtonAt("CloseCross", card.GetTransform(), {360, 430}, {110, 110}, settings.closeImg.Get());
        Label("Cross", settings.exitButton->GetTransform(), "X", 60, {0, 0}, {110, 110});
        settings.exitButton2 = &ButtonAt("Confirm", card.GetTransform(), {0, -380}, {420, 130}, settings.openImg.Get());
        Label("Text", settings.exitButton2->GetTransform(), "确定", 56, {0, 0}, {420, 130});
        // Has no sprite or label and is switched off at once, so the manager's reference is filled
        // though the button is inactive.
        settings.sendSaveButton = &ButtonAt("SendSave", card.GetTransform(), {0, -250}, {10, 10}, nullptr);
        settings.sendSaveButton->GetGameObject().SetActive(false);
        return settings;
    });
    return prefab;
}

}  // namespace KovrenContent
