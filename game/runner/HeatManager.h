#pragma once
// HeatManager: the heat a run builds for the high-score finale. Entering the first bonus
// sector of a run sets the base heat from the held sword's part levels; every kill from then
// on adds one; the finale spends it segment by segment and its end resets both.
#include "engine/reactive/Subscription.h"
#include "game/core/ManagerBase.h"

namespace KovrenGame {

class HeatManager : public KovrenCore::ManagerBase {
public:
    int currentHeat = 0;
    int increasedHeat = 0;

    // What the finale is given: the kills plus twice the base heat.
    int CurrentPower() const { return increasedHeat + 2 * currentHeat; }
    bool IsEnteredBonus() const { return _isEnteredBonus; }
    bool IsInitialized() const { return _isInitialized; }

    void Construct() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Init();
    void ResetInit();
    void SetHeat(int count) { currentHeat = count; }
    void AddHeat(int count) { increasedHeat += count; }
    void RemoveHeat(int count);

    // The base heat of a sword: 20 per power level, 4 per level of every other part.
    static int BaseHeatOfHeldSword();

private:
    void EnterBonus();

    Engine::Subscription _sliceTargetDeath;
    Engine::Subscription _playerStarted;
    Engine::Subscription _doorTriggered;
    Engine::Subscription _highScoreEnded;
    bool _isEnteredBonus = false;
    bool _isInitialized = false;
};

}  // namespace KovrenGame
