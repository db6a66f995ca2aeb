#include "game/upgrades/StartUpgradeAdReward.h"

#include "game/analytics/PublisherEvents.h"
#include "game/upgrades/StartUpgradeButtonControllerBase.h"

namespace KovrenGame {

StartUpgradeAdReward::StartUpgradeAdReward(StartUpgradeButtonControllerBase& button)
    : _button(&button), _rewardName("RW_" + button.EventName()) {}

void StartUpgradeAdReward::OnReward() {
    // A button taken since the video was asked for would otherwise boost the run twice.
    if (_button && !_button->IsActivated()) _button->Claim();
    PublisherEvents::KovrenEvent(_rewardName);
}

}  // namespace KovrenGame
