// The settings window: switches, their labels and images, storage, and the bindings that
// copy them into the managers.
#include <gtest/gtest.h>

#include "FeedbackRig.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/feedback/SettingsManager.h"
#include "game/state/GameState.h"

using KovrenGame::SettingsManager;

namespace {

// A settings window is built by hand and its switches are clicked, then their effect is followed
// to the label and image, the stored preference and the audio or haptic manager. The window does
// not change the managers directly: the bindings carry each switch over, so they are bound as part
// of the set-up. SetButtonStatusOnInitialize passes the stored states to freshly made managers.
// Stored values mean "disabled", so 1 is off and 0 is on.
class SettingsManagerTest : public KovrenTesting::FeedbackFixture {
protected:
    Engine::Button& Button(const char* name, Engine::Transform& parent) {
        auto& object = Engine::GameObject::CreateWith<Engine::RectTransform>(name, &parent);
        // The image is what shows a switch's state, and ImageOf reads it from the button's own
        // object without a null check.
        object.AddComponent<Engine::Image>();
        return object.AddComponent<Engine::Button>();
    }
    Engine::Text& Label(const char* name, Engine::Transform& parent) {
        return Engine::GameObject::CreateWith<Engine::RectTransform>(name, &parent).AddComponent<Engine::Text>();
    }
    // Every button, label and image is wired before Construct, and the bindings follow once the
    // window is ready. The method may be called twice in one test, as the restart test does.
    SettingsManager& MakeSettings() {
        auto& object = Engine::GameObject::Create("SettingsManager");
        auto& settings = object.AddComponent<SettingsManager>();
        auto& panel = Engine::GameObject::CreateWith<Engine::RectTransform>("Panel", &object.GetTransform());
        settings.panel = &panel;
        settings.openImg = &Engine::Resources::Emplace<Engine::Sprite>("Open", 4, 4, Engine::Color::Green());
        settings.closeImg = &Engine::Resources::Emplace<Engine::Sprite>("Closed", 4, 4, Engine::Color::Red());
        settings.soundButton = &Button("Sound", panel.GetTransform());
        settings.musicButton = &Button("Music", panel.GetTransform());
        settings.hapticButton = &Button("Haptic", panel.GetTransform());
        settings.exitButton = &Button("Exit", panel.GetTransform());
        settings.soundButtonText = &Label("SoundText", panel.GetTransform());
        settings.musicButtonText = &Label("MusicText", panel.GetTransform());
        settings.hapticButtonText = &Label("HapticText", panel.GetTransform());
        settings.Construct();
        bindings.BindEvents();
        return settings;
    }
    // Returns the sprite's address, so the tests compare identity with openImg or closeImg and not
    // how the sprites look.
    static Engine::Sprite* ImageOf(const Engine::Ref<Engine::Button>& button) { return button->GetComponent<Engine::Image>()->GetSprite(); }

    // Held by the fixture rather than by MakeSettings, so the links last for the whole test.
    KovrenGame::SettingsManagerEventBindings bindings;
};

TEST_F(SettingsManagerTest, ASwitchShowsItsStateStoresItAndReachesItsManager) {
    auto& audio = MakeAudio({"SFX_Melt"});
    auto& haptic = MakeHaptics({Sdk::HapticPreset::SoftImpact});
    auto& settings = MakeSettings();
    // Called once both managers exist; it also brings labels and images in line with the switches,
    // which start as on.
    settings.SetButtonStatusOnInitialize(&audio, &haptic);
    EXPECT_EQ(settings.soundButtonText->GetText(), "打开");
    EXPECT_EQ(ImageOf(settings.soundButton), settings.openImg.Get());

    settings.SoundButtonClicked();
    EXPECT_TRUE(settings.SoundDisabled());
    EXPECT_EQ(settings.soundButtonText->GetText(), "关闭");
    EXPECT_EQ(ImageOf(settings.soundButton), settings.closeImg.Get());
    // The default of -1 is never stored by a switch, so it tells a missing key apart from a stored
    // 0.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("KovrenPlayerSound", -1), 1);
    EXPECT_TRUE(audio.DisableAudio());

    settings.MusicButtonClicked();
    EXPECT_TRUE(audio.DisableMusic());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("KovrenPlayerMusic", -1), 1);
    settings.HapticButtonClicked();
    EXPECT_TRUE(haptic.IsDisable());
    EXPECT_EQ(settings.hapticButtonText->GetText(), "关闭");
    settings.UIHapticButtonClicked();  // the UI shell's haptic button is the same switch
    EXPECT_FALSE(haptic.IsDisable());
    // The second click stores 0 rather than leaving the earlier 1, so the haptics would come back
    // on after a restart too.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("KovrenPlayerHaptic", -1), 0);
}

TEST_F(SettingsManagerTest, StoredSwitchesComeBackAfterARestart) {
    auto& before = MakeSettings();
    before.SoundButtonClicked();
    before.HapticButtonClicked();
    Engine::Destroy(before.GetGameObject());
    // Gives the destroyed window a frame to go away before its replacement is made.
    StepFrames(1);
    Engine::PlayerPrefs::ResetForTests();  // the next read comes from the file, as after a restart

    // The managers are new and have never been switched, so a disabled state found on them below
    // can only have come from storage.
    auto& audio = MakeAudio({"SFX_Melt"});
    auto& haptic = MakeHaptics({Sdk::HapticPreset::SoftImpact});
    auto& settings = MakeSettings();
    settings.SetButtonStatusOnInitialize(&audio, &haptic);
    EXPECT_TRUE(audio.DisableAudio());
    EXPECT_TRUE(haptic.IsDisable());
    // Music was not clicked before the restart, so it stays on, which shows that the three
    // switches are stored separately.
    EXPECT_FALSE(audio.DisableMusic());
    EXPECT_TRUE(audio.soundTrackAudioSource->IsPlaying());  // a stored music-on starts the music
    EXPECT_EQ(settings.soundButtonText->GetText(), "关闭");
    EXPECT_EQ(settings.musicButtonText->GetText(), "打开");
}

TEST_F(SettingsManagerTest, TheExitButtonClosesTheWindowAndLeavesThePause) {
    auto& handler = Engine::GameObject::Create("GameStateHandler").AddComponent<KovrenEssential::GameStateHandler>();
    // Entering Store before Paused gives the pause a state to return to, and that is the state
    // expected after closing.
    handler.ChangeGameState(KovrenEssential::GameState::Store);
    handler.ChangeGameState(KovrenEssential::GameState::Paused);
    auto& settings = MakeSettings();
    settings.OpenWindow();
    EXPECT_TRUE(settings.panel->ActiveSelf());
    // Goes through the button's click event instead of calling a close method, so the listener
    // added during set-up is tested as well.
    settings.exitButton->OnClick().Invoke();
    EXPECT_FALSE(settings.panel->ActiveSelf());
    EXPECT_EQ(handler.CurrentState(), KovrenEssential::GameState::Store);
}

TEST_F(SettingsManagerTest, WithoutTheManagersTheSwitchesStillFlipAndStore) {
    auto& settings = MakeSettings();
    // The bindings are active but no audio or haptic manager was made, so a click must cope with
    // having nothing to pass its state to.
    settings.HapticButtonClicked();
    settings.SoundButtonClicked();
    EXPECT_TRUE(settings.HapticDisabled());
    // The value is stored by the click itself, without SetButtonStatusOnInitialize having been
    // called.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("KovrenPlayerSound", -1), 1);
}

}  // namespace
