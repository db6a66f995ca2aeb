#pragma once
// StartUpgradeAdReward: the reward of a start-upgrade button's rewarded video. Watched to the
// end, it claims the button's upgrade (unless it was taken meanwhile, say by a second video
// asked for before the first ended) and sends the event named by the reward, "RW_" + the
// button's event name. A failed or skipped video changes nothing.
#include <string>

#include "engine/core/Ref.h"
#include "game/monetization/IAdReward.h"

namespace KovrenGame {

class StartUpgradeButtonControllerBase;

class StartUpgradeAdReward : public IAdReward {
public:
    explicit StartUpgradeAdReward(StartUpgradeButtonControllerBase& button);

    void OnReward() override;
    void OnRewardFailed() override {}
    void OnRewardSkipped() override {}
    std::string GetRewardName() const override { return _rewardName; }
    float GetRewardAmount() const override { return 0; }

private:
    Engine::Ref<StartUpgradeButtonControllerBase> _button;
    std::string _rewardName;
};

}  // namespace KovrenGame
