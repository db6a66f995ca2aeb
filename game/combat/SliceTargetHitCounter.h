#pragma once
// SliceTargetHitCounter: counts down the hits its target still takes, shows them as prefix +
// count + suffix, and fires `onHitCountFinished` at the last one; later hits change nothing.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/combat/SliceTargetComponentBase.h"

namespace KovrenGame {

class SliceTargetHitCounter : public SliceTargetHealthChecker {
public:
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
    void OnSwordHit() override;
    void ReduceHit();

private:
    void ShowText();

    int _remainingHitCount = 0;
    bool _isHitFinished = false;
};

}  // namespace KovrenGame
