#pragma once
// SliceTargetTrailChecker: once started (by its target's hit or death, as chosen, or by
// hand), checks every second whether it still stands upright (its up within a dot product
// of 0.9 of world up) and shows `target` only while it does.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/combat/SliceTargetComponentBase.h"

namespace KovrenGame {

class SliceTargetTrailChecker : public SliceTargetHealthChecker {
public:
    static constexpr float kCheckInterval = 1;
    static constexpr float kUprightDot = 0.9f;

    // Design time.
    Engine::Ref<Engine::GameObject> target;
    bool manuelSet = false;
    bool startOnDeath = false;
    bool startOnHit = false;

    bool IsChecking() const { return _isStarted; }
    // Starts the repeating check once; later calls do nothing.
    void StartCheck();

    void OnSwordHit() override;
    void OnTargetKilled() override;

private:
    void Check();

    bool _isStarted = false;
};

}  // namespace KovrenGame
