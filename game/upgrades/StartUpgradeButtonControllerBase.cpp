/*
 * Takes a button from offered to claimed. A press goes through ButtonPressed to a rewarded video
 * or straight to Claim, and Claim sets the activated flag, then calls the virtual ActivateBoost
 * and SaveActivated, which the kinds override. Initialize enters the same path when the upgrade is
 * already collected.
 */
#include "game/upgrades/StartUpgradeButtonControllerBase.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/combat/Player.h"
#include "game/core/DebugTool.h"
#include "game/core/Singleton.h"
#include "game/feedback/PlayFx.h"
#include "game/monetization/AdsManager.h"
#include "game/upgrades/StartUpgradeAdReward.h"
#include "game/upgrades/StartUpgradeManager.h"

namespace KovrenGame {
namespace {

constexpr Engine::Color kCyan{0, 1, 1, 1};

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

void StartUpgradeButtonControllerBase::Awake() {
    if (IsBlank(eventName)) eventName = GetGameObject().Name();
}

void StartUpgradeButtonControllerBase::Initialize(bool isCollected) {
    _isActivated = isCollected;
    if (isCollected) {
        Claim();
        return;
    }
    if (upgradeButton) {
        // Initialize runs again on each reset of the row, so the old listener is dropped first;
        // otherwise one press would call ButtonPressed several times.
        upgradeButton->OnClick().RemoveAllListeners();
        upgradeButton->OnClick().AddListener([self = Engine::Ref<StartUpgradeButtonControllerBase>(this)] {
            if (self) self->ButtonPressed();
        });
    }
    if (spriteImage) spriteImage->SetSprite(upgradeSprite);
}

void StartUpgradeButtonControllerBase::ButtonPressed() {
    if (_isActivated) return;
    PlayFx::OfferClick();
    // Without an ads manager the upgrade is granted at once; with one, by a watched video.
    if (auto ads = KovrenCore::Singleton::Get<AdsManager>())
        ads->PlayRewardedAd(std::make_shared<StartUpgradeAdReward>(*this));
    else
        Claim();
    KovrenCore::DebugTool::Debug("Purchased" + GetGameObject().Name(), kCyan);
}

// Has no check of its own against a second claim, so ButtonPressed and the ad reward test the
// activated flag before they come here.
void StartUpgradeButtonControllerBase::Claim() {
    _isActivated = true;
    if (spriteImage) spriteImage->SetSprite(collectedSprite);
    ActivateBoost();
    SaveActivated();
}

void StartUpgradeButtonControllerBase::ActivateBoost() {
    // A kind that overrides this without calling the base stays interactable; ButtonPressed then
    // ignores its presses by the activated flag.
    if (upgradeButton) upgradeButton->SetInteractable(false);
    KovrenCore::DebugTool::Debug("Activated" + GetGameObject().Name(), kCyan);
}

void StartUpgradeButtonControllerBase::ResetButton() {
    // Restores only the pressing; the activated flag and the sprite are put back by
    // Initialize(false).
    if (upgradeButton) upgradeButton->SetInteractable(true);
}

void StartUpgradeButtonControllerBase::MarkActivated(StartUpgradeType type) {
    if (auto manager = KovrenCore::Singleton::Get<StartUpgradeManager>()) manager->SaveActivatedUpgrade(type);
}

Player* StartUpgradeButtonControllerBase::FindPlayer() { return KovrenCore::Singleton::Get<Player>().Get(); }

}  // namespace KovrenGame
