#include "game/combat/SliceTargetHitCounter.h"

namespace KovrenGame {

void SliceTargetHitCounter::Awake() {
    SliceTargetHealthChecker::Awake();
    // Counted from creation, so a hit in the target's first moments is counted too. The
    // target's health as the count needs targets with health; until then the design count.
    _remainingHitCount = hitCount;
    ShowText();
}

void SliceTargetHitCounter::OnSwordHit() {
    if (!setManuelHit) ReduceHit();
}

void SliceTargetHitCounter::ReduceHit() {
    if (_isHitFinished) return;
    _remainingHitCount -= 1;
    if (_remainingHitCount <= 0) {
        _isHitFinished = true;
        _remainingHitCount = 0;
        onHitCountFinished.Invoke();
    }
    ShowText();
}

void SliceTargetHitCounter::ShowText() {
    if (sliceTargetTextField) sliceTargetTextField->SetText(prefix + std::to_string(_remainingHitCount) + suffix);
}

}  // namespace KovrenGame
