/*
 * Keeps three stored on/off switches, their buttons and the managers they control in step. A click
 * flips the member flag and the button's look, then stores the flag and raises an event; the
 * bindings answer it by reading the flag back and passing it to the audio or haptic manager. At
 * start-up SetButtonStatusOnInitialize works the other way, from the stored values to buttons,
 * managers and flags. The flags mean disabled, so true is off.
 */
#include "game/feedback/SettingsManager.h"

#include "engine/ui/Image.h"
#include "game/core/Singleton.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticManager.h"
#include "game/state/GameState.h"

namespace KovrenGame {

using KovrenCore::Singleton;

// Registers the singleton that BindEvents looks up, then wires the buttons; one left unset is
// skipped. Both exit buttons share one handler.
void SettingsManager::Construct() {
    MakeSingleton<SettingsManager>();
    if (soundButton) soundButton->OnClick().AddListener([this] { SoundButtonClicked(); }, this);
    if (musicButton) musicButton->OnClick().AddListener([this] { MusicButtonClicked(); }, this);
    if (hapticButton) hapticButton->OnClick().AddListener([this] { HapticButtonClicked(); }, this);
    if (exitButton) exitButton->OnClick().AddListener([this] { ExitButtonClicked(); }, this);
    if (exitButton2) exitButton2->OnClick().AddListener([this] { ExitButtonClicked(); }, this);
}

void SettingsManager::OpenWindow() {
    if (panel) panel->SetActive(true);
}

void SettingsManager::CloseWindow() {
    if (panel) panel->SetActive(false);
}

// True picks closeImg and the closed text, false openImg and the open text. Image and text are
// handled separately, so a button without an Image still gets its text changed.
void SettingsManager::ShowSwitch(Engine::Button* button, Engine::Text* text, bool disabled) {
    if (button)
        if (auto* image = button->GetComponent<Engine::Image>()) image->SetSprite(disabled ? closeImg.Get() : openImg.Get());
    if (text) text->SetText(disabled ? _closed : _open);
}

void SettingsManager::SwitchSoundButton() {
    _soundDisabled = !_soundDisabled;
    ShowSwitch(soundButton.Get(), soundButtonText.Get(), _soundDisabled);
}

void SettingsManager::SwitchMusicButton() {
    _musicDisabled = !_musicDisabled;
    ShowSwitch(musicButton.Get(), musicButtonText.Get(), _musicDisabled);
}

void SettingsManager::SwitchHapticButton() {
    _hapticDisabled = !_hapticDisabled;
    ShowSwitch(hapticButton.Get(), hapticButtonText.Get(), _hapticDisabled);
}

// The flag is stored before the event goes out, so a listener finds the new value both in the
// settings and through SoundDisabled().
void SettingsManager::FireOnSoundButtonClicked() {
    _playerSettingsData.SetSoundDisabled(_soundDisabled);
    OnSoundButtonClicked.Invoke();
}

void SettingsManager::FireOnMusicButtonClicked() {
    _playerSettingsData.SetMusicDisabled(_musicDisabled);
    OnMusicButtonClicked.Invoke();
}

void SettingsManager::FireOnHapticButtonClicked() {
    _playerSettingsData.SetHapticDisabled(_hapticDisabled);
    OnHapticButtonClicked.Invoke();
}

// Flip first, then store and announce; the other order would save and pass on the old value. With
// sound on, _soundDisabled goes from false to true, the closed look appears, true is stored and
// the bindings call SetDisableAudio(true).
void SettingsManager::SoundButtonClicked() {
    SwitchSoundButton();
    FireOnSoundButtonClicked();
}

void SettingsManager::MusicButtonClicked() {
    SwitchMusicButton();
    FireOnMusicButtonClicked();
}

void SettingsManager::HapticButtonClicked() {
    SwitchHapticButton();
    FireOnHapticButtonClicked();
}

void SettingsManager::UIHapticButtonClicked() { HapticButtonClicked(); }

void SettingsManager::ExitButtonClicked() {
    FireOnExitButtonClicked();
    CloseWindow();
}

// Raises no event and stores nothing, which is why it sets the managers directly. A null manager
// is skipped, while the button and flag are still updated.
void SettingsManager::SetButtonStatusOnInitialize(AudioManager* audioManager, HapticManager* hapticManager) {
    const bool haptic = _playerSettingsData.HapticDisabled();
    ShowSwitch(hapticButton.Get(), hapticButtonText.Get(), haptic);
    if (hapticManager) hapticManager->SetIsDisable(haptic);
    // Without this copy the flag would keep its default false, and with haptics stored as disabled
    // the first click would flip it to true and leave them off.
    _hapticDisabled = haptic;

    const bool sound = _playerSettingsData.SoundDisabled();
    ShowSwitch(soundButton.Get(), soundButtonText.Get(), sound);
    if (audioManager) audioManager->SetDisableAudio(sound);
    _soundDisabled = sound;

    // A stored music-on starts the music channel.
    const bool music = _playerSettingsData.MusicDisabled();
    ShowSwitch(musicButton.Get(), musicButtonText.Get(), music);
    if (audioManager) audioManager->SetDisableMusic(music);
    _musicDisabled = music;
}

// ---------------------------------------------------------------------------------------

void SettingsManagerEventBindings::BindEvents() {
    // Has to run after SettingsManager::Construct, since nothing is bound when no manager is
    // found. The handlers capture a bare `this`, so this object must outlive its subscriptions.
    _settingsManager = Singleton::Get<SettingsManager>();
    if (!_settingsManager) return;
    _settingsManager->OnExitButtonClicked.Add([this] { ExitButtonClicked(); });
    _settingsManager->OnHapticButtonClicked.Add([this] { HapticButtonClicked(); });
    _settingsManager->OnMusicButtonClicked.Add([this] { MusicButtonClicked(); });
    _settingsManager->OnSoundButtonClicked.Add([this] { SoundButtonClicked(); });
}

void SettingsManagerEventBindings::ExitButtonClicked() {
    // The touch input manager re-enables input here once it exists.
    if (auto* handler = KovrenEssential::GameStateHandler::Instance()) handler->ChangeGameState(handler->PreviousState());
}

void SettingsManagerEventBindings::HapticButtonClicked() {
    // The event carries no value; the flag is read back from the settings manager, which flipped
    // it before raising the event.
    auto haptics = Singleton::Get<HapticManager>();
    if (haptics && _settingsManager) haptics->SetIsDisable(_settingsManager->HapticDisabled());
}

void SettingsManagerEventBindings::MusicButtonClicked() {
    auto audio = Singleton::Get<AudioManager>();
    if (audio && _settingsManager) audio->SetDisableMusic(_settingsManager->MusicDisabled());
}

void SettingsManagerEventBindings::SoundButtonClicked() {
    auto audio = Singleton::Get<AudioManager>();
    if (audio && _settingsManager) audio->SetDisableAudio(_settingsManager->SoundDisabled());
}

}  // namespace KovrenGame
