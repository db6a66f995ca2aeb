#pragma once
// SliceTargetHitCounter: counts down the hits its target still takes, shows them as prefix +
// count + suffix, and fires `onHitCountFinished` at the last one; later hits change nothing.
// The count is set 0.2 s after the first frame, once the target has scaled its stats (its
// reference health, rounded, when `getSliceTargetHealthAsHitCount`); hits taken before that
// are taken off it, so none is lost.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/combat/SliceTargetComponentBase.h"

namespace KovrenGame {

class SliceTargetHitCounter : public SliceTargetHealthChecker {
public:
    static constexpr float kCountDelay = 0.2f;

    // Design time.
    Engine::Ref<Engine::Text> sliceTargetTextField;
    int hitCount = 3;
    std::string prefix;
    std::string suffix;
    Engine::Event<> onHitCountFinished;
    bool setManuelHit = false;
    bool getSliceTargetHealthAsHitCount = false;

    bool IsHitFinished() const { return _isHitFinished; }
    int RemainingHitCount() const { return _remainingHitCount; }

    void Awake() override;
    void Start() override;
    void OnSwordHit() override;
    void ReduceHit();

private:
    Engine::Routine SetCountOnceBuilt();
    void Finish();
    void ShowText();

    int _remainingHitCount = 0;
    int _hitsTaken = 0;
    bool _isHitFinished = false;
};

}  // namespace KovrenGame
