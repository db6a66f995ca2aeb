#pragma once
// The four kinds of start-upgrade button.
//   Income: doubles the run's kill pay.
//   Armor:  adds a share of the held sword's durability.
//   Fire:   adds a share of the held sword's power and lights its power part's fire.
//   Boost:  the player's mushroom boost, asked for again a second later.
#include "engine/core/Routine.h"
#include "game/upgrades/StartUpgradeButtonControllerBase.h"

namespace KovrenGame {

class StartUpgradeButtonIncome : public StartUpgradeButtonControllerBase {
public:
    void ActivateBoost() override;
    void SaveActivated() override { MarkActivated(StartUpgradeType::Income); }
};

class StartUpgradeButtonArmor : public StartUpgradeButtonControllerBase {
public:
    float increasePercent = 0.25f;

    // Only the sword changes; the button stays pressable until the row resets it.
    void ActivateBoost() override;
    void SaveActivated() override { MarkActivated(StartUpgradeType::Armor); }
};

class StartUpgradeButtonFire : public StartUpgradeButtonControllerBase {
public:
    static constexpr float kFireDelay = 0.25f;
    float increasePercent = 0.25f;

    void ActivateBoost() override;
    void SaveActivated() override { MarkActivated(StartUpgradeType::Fire); }
    void Claim() override;

private:
    Engine::Routine LightFire();
    // True when the held sword's power part was lit.
    static bool TryEnableFire();
};

class StartUpgradeButtonBoost : public StartUpgradeButtonControllerBase {
public:
    static constexpr float kRepeatDelay = 1.0f;
    float increasePercent = 0.25f;  // not read

    void ActivateBoost() override;
    // Boost has no flag in a level's record, so nothing is stored.
    void SaveActivated() override { MarkActivated(StartUpgradeType::Boost); }
    void Claim() override;

private:
    Engine::Routine BoostAgain();
};

}  // namespace KovrenGame
