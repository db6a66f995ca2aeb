#pragma once
// AdsManager: the ads manager as the game's rewarded controls reach it. A control asks it for
// a rewarded video with a reward object, which it keeps as the current one and tells how the
// video ended. This build links no advertising SDK, so no video is ever available and a
// request grants nothing; the scene holds no ads manager, and every control without one grants
// its reward at once.
#include <memory>

#include "game/core/ManagerBase.h"
#include "game/monetization/IAdReward.h"

namespace KovrenGame {

class AdsManager : public KovrenCore::ManagerBase {
public:
    // The reward object of the last rewarded request; never cleared.
    const std::shared_ptr<IAdReward>& CurrentAdReward() const { return _currentAdReward; }

    // Runs a rewarded video for `adReward` when one is available.
    virtual void PlayRewardedAd(std::shared_ptr<IAdReward> adReward) { _currentAdReward = std::move(adReward); }

private:
    std::shared_ptr<IAdReward> _currentAdReward;
};

}  // namespace KovrenGame
