#pragma once
// MergeUI: the forge panel. It offers the buy and rewarded-buy buttons and the release
// button that ends a forge visit: the release switches to the bowl's view, a second later
// the melt starts by itself, and when the cinematic has finished the play button (or, with
// enableInstantPlayRunner, the panel at once) opens the runner.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace KovrenCore {
class MeltSequenceFinishedREvent;
class OnMeltButtonClickedREvent;
class OnMergeAreaOpenedREvent;
class OnReleaseButtonClickedREvent;
class PlayerSwordMeltedREvent;
}  // namespace KovrenCore

namespace KovrenGame {

class MergeUI : public Engine::Behaviour {
public:
    // The panel shows this long after the forge opens.
    static constexpr float kShowPanelDelay = 0.65f;
    // The bowl's view blends in over this long; the melt follows a second after release.
    static constexpr float kReleaseBlendTime = 0.5f;
    static constexpr float kMeltDelay = 1;
    static constexpr float kRunnerFadeDelay = 0.6f;

    // Design time.
    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<Engine::Button> meltButton;
    Engine::Ref<Engine::Button> releaseButton;
    Engine::Ref<Engine::Button> buyOreButton;
    Engine::Ref<Engine::Button> buyOreRewardedButton;
    Engine::Ref<Engine::Button> playRunnerButton;
    Engine::Ref<Engine::Text> orePriceTextField;
    Engine::Ref<Engine::Text> oreLevelTextField;
    Engine::Ref<Engine::Text> rewardedOreLevelTextField;
    bool enableInstantPlayRunner = false;

    Engine::Text* OrePriceTextField() const { return orePriceTextField.Get(); }
    Engine::Text* OreLevelTextField() const { return oreLevelTextField.Get(); }
    Engine::Text* RewardedOreLevelTextField() const { return rewardedOreLevelTextField.Get(); }
    Engine::Button* BuyOreButton() const { return buyOreButton.Get(); }
    Engine::Button* BuyOreRewardedButton() const { return buyOreRewardedButton.Get(); }
    Engine::Button* ReleaseButton() const { return releaseButton.Get(); }
    Engine::Button* MeltButton() const { return meltButton.Get(); }
    Engine::Button* PlayRunnerButton() const { return playRunnerButton.Get(); }
    Engine::GameObject* Root() const { return root.Get(); }

    void Awake() override;
    void Start() override;

    // Pays the price without getting an ore (for designer-bound use).
    void PurchaseOreWithoutOre();

private:
    void OnForgeOpened(const KovrenCore::OnMergeAreaOpenedREvent& record);
    void OnRelease(const KovrenCore::OnReleaseButtonClickedREvent& record);
    void OnMeltStarted(const KovrenCore::OnMeltButtonClickedREvent& record);
    void OnMeltFinished(const KovrenCore::MeltSequenceFinishedREvent& record);
    void OnSwordMelted(const KovrenCore::PlayerSwordMeltedREvent& record);
    void StartMelt();
    void PlayRunner();

    static void SetShown(const Engine::Ref<Engine::Button>& button, bool shown);
};

}  // namespace KovrenGame
