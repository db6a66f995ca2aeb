/*
 * Turns button presses into bus records and moves the forge panel through its stages as records
 * arrive. Opening shows the buy and release buttons; a release switches the camera and, after
 * kMeltDelay, publishes the melt record; the finished melt leads to the runner, by button or
 * directly. The panel also listens to the release and melt records it publishes itself, so its own
 * reactions run through the bus.
 */
#include "game/forge/MergeUI.h"

#include "engine/tween/Tweens.h"
#include "game/camera/DrivenCameraRigHelper.h"
#include "game/camera/StateDrivenCameraManager.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/combat.h"
#include "game/core/events/forge.h"
#include "game/core/events/ui.h"
#include "game/forge/BusHandlers.h"

namespace KovrenGame {
namespace {

using KovrenCore::ReactiveMessageHelper;

void SetCameraBlendTime(float seconds) {
    // Without a camera manager the blend time stays as it is.
    if (auto cameras = KovrenCore::Singleton::Get<StateDrivenCameraManager>())
        DrivenCameraRigHelper::ChangeEaseInOutTime(cameras->StateDriven(), seconds);
}

}  // namespace

void MergeUI::Awake() {
    auto self = Engine::Ref<MergeUI>(*this);
    if (buyOreButton)
        buyOreButton->OnClick().AddListener([self] {
            if (self)
                ReactiveMessageHelper::Publish(KovrenCore::OnBuyOreButtonClickedREvent(self->buyOreButton, self->orePriceTextField, false));
        });
    if (buyOreRewardedButton)
        buyOreRewardedButton->OnClick().AddListener([self] {
            if (self)
                ReactiveMessageHelper::Publish(
                    KovrenCore::OnBuyOreRewardedButtonClickedREvent(self->buyOreRewardedButton, self->rewardedOreLevelTextField));
        });
    if (releaseButton)
        releaseButton->OnClick().AddListener([self] {
            if (self) ReactiveMessageHelper::Publish(KovrenCore::OnReleaseButtonClickedREvent(self->releaseButton));
        });
    if (playRunnerButton)
        playRunnerButton->OnClick().AddListener([self] {
            if (self) self->PlayRunner();
        });
    if (root) root->SetActive(false);
    SetShown(playRunnerButton, false);

    OnRecord(*this, &MergeUI::OnForgeOpened);
    OnRecord(*this, &MergeUI::OnRelease);
    OnRecord(*this, &MergeUI::OnMeltStarted);
    OnRecord(*this, &MergeUI::OnMeltFinished);
    OnRecord(*this, &MergeUI::OnSwordMelted);
}

void MergeUI::Start() { ReactiveMessageHelper::Publish(KovrenCore::MergeUIBuildREvent(Engine::Ref<MergeUI>(*this))); }

void MergeUI::PurchaseOreWithoutOre() {
    ReactiveMessageHelper::Publish(KovrenCore::OnBuyOreButtonClickedREvent(buyOreButton, orePriceTextField, true));
}

void MergeUI::OnForgeOpened(const KovrenCore::OnMergeAreaOpenedREvent&) {
    SetShown(meltButton, false);
    SetShown(playRunnerButton, false);
    SetShown(releaseButton, true);
    SetShown(buyOreButton, true);
    SetShown(buyOreRewardedButton, true);
    ReactiveMessageHelper::Publish(KovrenCore::MergeUIOpenedREvent(Engine::Ref<MergeUI>(*this)));
    // The buttons are already set for the new visit when the root appears 0.65 seconds later. Only
    // the root is captured, and it is tested in case it is gone by then.
    Engine::Tweens::DelayedCall(kShowPanelDelay, [panelRoot = root] {
        if (panelRoot) panelRoot->SetActive(true);
    });
}

void MergeUI::OnRelease(const KovrenCore::OnReleaseButtonClickedREvent&) {
    // The blend time is set before the state change so that the switch to Special2 uses it; the
    // delayed call puts it back to 0 after the same half second.
    SetCameraBlendTime(kReleaseBlendTime);
    if (auto cameras = KovrenCore::Singleton::Get<StateDrivenCameraManager>()) cameras->ChangeCameraState(KovrenCameraState::Special2);
    Engine::Tweens::DelayedCall(kReleaseBlendTime, [] { SetCameraBlendTime(0); });
    SetShown(buyOreButton, false);
    SetShown(buyOreRewardedButton, false);
    SetShown(releaseButton, false);
    SetShown(meltButton, true);
    // The melt button is shown but cannot be pressed during the one-second wait. StartMelt enables
    // it and publishes its record without a press, and OnMeltStarted then hides it.
    if (meltButton) meltButton->SetInteractable(false);
    Engine::Tweens::DelayedCall(kMeltDelay, [self = Engine::Ref<MergeUI>(*this)] {
        if (self) self->StartMelt();
    });
}

void MergeUI::StartMelt() {
    if (meltButton) meltButton->SetInteractable(true);
    ReactiveMessageHelper::Publish(KovrenCore::OnMeltButtonClickedREvent(meltButton));
}

void MergeUI::OnMeltStarted(const KovrenCore::OnMeltButtonClickedREvent&) { SetShown(meltButton, false); }

void MergeUI::OnMeltFinished(const KovrenCore::MeltSequenceFinishedREvent&) {
    // Both ways to the runner publish the same record with the same fade delay; the button only
    // adds a wait for the player.
    if (enableInstantPlayRunner)
        ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent(kRunnerFadeDelay));
    else
        SetShown(playRunnerButton, true);
}

void MergeUI::OnSwordMelted(const KovrenCore::PlayerSwordMeltedREvent&) {
    if (root) root->SetActive(false);
}

void MergeUI::PlayRunner() {
    // One press opens the runner once.
    SetShown(playRunnerButton, false);
    ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent(kRunnerFadeDelay));
}

void MergeUI::SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
    // Switches the button's whole object. A button left unset at design time is skipped.
    if (button) button->GetGameObject().SetActive(shown);
}

}  // namespace KovrenGame
