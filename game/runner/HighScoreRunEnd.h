#pragma once
// HighScoreRunEnd: how the run ends after the high-score finale, the screen shell's steps for
// it. When the finale ends the progress levels up (one more bonus sector in the core record,
// saved, and a level-up of a normal sector); a second later the claim-more-money offer opens
// with the reward wheel (no revive is offered after a finale), and closing it opens the forge.
// Without the offer's record the forge opens at once, so the run never stalls.
#include <string>

#include "engine/core/Component.h"
#include "engine/reactive/Subscription.h"

namespace KovrenGame {

class HighScoreRunEnd : public Engine::Behaviour {
public:
    static constexpr float kOffersDelaySeconds = 1.0f;
    static constexpr float kForgeCameraDelaySeconds = 0.5f;

    // Design time: the record of the claim-more-money offer, found by this name.
    std::string claimMoreMoneyOfferName;

    void Awake() override;
    void OnDestroy() override;

    // The level-up of a finished finale (the screen shell's FinishRunner with a level-up and no revive).
    static void LevelUpAfterFinale();

private:
    void ShowClaimMoreMoneyOffer();
    static void OpenForge();

    Engine::Subscription _highScoreEnded;
};

}  // namespace KovrenGame
