#pragma once
// IAdReward: the reward object handed to a rewarded video. The ads manager tells it how the
// video ended; where no ads manager exists, the caller grants the reward at once.
#include <string>

namespace KovrenGame {

class IAdReward {
public:
    virtual ~IAdReward() = default;
    virtual void OnReward() = 0;
    virtual void OnRewardFailed() = 0;
    virtual void OnRewardSkipped() = 0;
    virtual std::string GetRewardName() const = 0;
    virtual float GetRewardAmount() const = 0;
};

}  // namespace KovrenGame
