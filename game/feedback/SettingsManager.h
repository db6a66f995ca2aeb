#pragma once
// SettingsManager: the settings window with its three switches (sound, music, haptics).
// A click flips the switch, shows "打开" / "关闭" with the open or closed image, stores the
// flag in the key-value settings at once and raises the switch's event, which the
// bindings copy into the audio or haptic manager.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/BaseEventBindings.h"
#include "game/core/ManagerBase.h"
#include "game/state/PlayerSettingsData.h"

namespace KovrenGame {

class AudioManager;
class HapticManager;

class SettingsManager : public KovrenCore::ManagerBase {
public:
    static constexpr const char* kOpenText = "打开";
    static constexpr const char* kClosedText = "关闭";

    // Design time.
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::Sprite> openImg;
    Engine::Ref<Engine::Sprite> closeImg;
    Engine::Ref<Engine::Button> soundButton;
    Engine::Ref<Engine::Button> musicButton;
    Engine::Ref<Engine::Button> hapticButton;
    Engine::Ref<Engine::Button> exitButton;
    Engine::Ref<Engine::Button> exitButton2;
    Engine::Ref<Engine::Text> soundButtonText;
    Engine::Ref<Engine::Text> musicButtonText;
    Engine::Ref<Engine::Text> hapticButtonText;
    Engine::Ref<Engine::Button> sendSaveButton;  // has no behaviour in this game

    Engine::Event<> OnSoundButtonClicked;
    Engine::Event<> OnMusicButtonClicked;
    Engine::Event<> OnHapticButtonClicked;
    Engine::Event<> OnExitButtonClicked;

    bool SoundDisabled() const { return _soundDisabled; }
    bool MusicDisabled() const { return _musicDisabled; }
    bool HapticDisabled() const { return _hapticDisabled; }

    void Construct() override;

    void OpenWindow();
    void CloseWindow();
    void SoundButtonClicked();
    void MusicButtonClicked();
    void HapticButtonClicked();
    // The UI shell's own haptic button: the same switch as the window's.
    void UIHapticButtonClicked();
    void ExitButtonClicked();
    void SwitchSoundButton();
    void SwitchMusicButton();
    void SwitchHapticButton();
    void FireOnSoundButtonClicked();
    void FireOnMusicButtonClicked();
    void FireOnHapticButtonClicked();
    void FireOnExitButtonClicked() { OnExitButtonClicked.Invoke(); }
    // At game start: the stored switches into the buttons, the managers given and the own flags.
    void SetButtonStatusOnInitialize(AudioManager* audioManager, HapticManager* hapticManager);

private:
    void ShowSwitch(Engine::Button* button, Engine::Text* text, bool disabled);

    bool _soundDisabled = false;
    bool _musicDisabled = false;
    bool _hapticDisabled = false;
    KovrenEssential::PlayerSettingsData _playerSettingsData;
    std::string _open = kOpenText;
    std::string _closed = kClosedText;
};

// Copies each switch into its manager when it is clicked, and leaves the pause when the
// window's exit button is pressed. Reads the settings manager found at binding time.
class SettingsManagerEventBindings : public KovrenCore::BaseEventBindings {
public:
    void BindEvents() override;

private:
    void ExitButtonClicked();
    void HapticButtonClicked();
    void MusicButtonClicked();
    void SoundButtonClicked();

    Engine::Ref<SettingsManager> _settingsManager;
};

}  // namespace KovrenGame
