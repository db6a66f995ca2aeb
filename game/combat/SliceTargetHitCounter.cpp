/*
 * Tracks hits left and hits taken side by side, so the starting count can be replaced late. Hits
 * arrive from the target's event or, with setManuelHit, only through direct ReduceHit calls.
 * Finish latches the end, after which neither the delayed count nor more hits have any effect.
 */
#include "game/combat/SliceTargetHitCounter.h"

#include "engine/util/MathUtil.h"

namespace KovrenGame {

void SliceTargetHitCounter::Awake() {
    SliceTargetHealthChecker::Awake();
    // The design count stands until the target's own count is known.
    _remainingHitCount = hitCount;
    ShowText();
}

void SliceTargetHitCounter::Start() { StartCoroutine(SetCountOnceBuilt()); }

Engine::Routine SliceTargetHitCounter::SetCountOnceBuilt() {
    co_await Engine::WaitForSeconds(kCountDelay);
    if (_isHitFinished) co_return;
    const bool fromHealth = getSliceTargetHealthAsHitCount && sliceTarget;
    const int count = fromHealth ? Engine::Mathf::RoundToInt(sliceTarget->TempHealth()) : hitCount;
    // A reference health of 5 with 2 early hits leaves 3.
    _remainingHitCount = count - _hitsTaken;
    // A count of 0 with no hits taken does not finish by itself; the first hit does that.
    if (_hitsTaken > 0 && _remainingHitCount <= 0)
        Finish();
    else
        ShowText();
}

void SliceTargetHitCounter::OnSwordHit() {
    if (!setManuelHit) ReduceHit();
}

void SliceTargetHitCounter::ReduceHit() {
    if (_isHitFinished) return;
    _hitsTaken += 1;
    _remainingHitCount -= 1;
    if (_remainingHitCount <= 0)
        Finish();
    else
        ShowText();
}

void SliceTargetHitCounter::Finish() {
    _isHitFinished = true;
    _remainingHitCount = 0;
    onHitCountFinished.Invoke();
    ShowText();
}

void SliceTargetHitCounter::ShowText() {
    if (sliceTargetTextField) sliceTargetTextField->SetText(prefix + std::to_string(_remainingHitCount) + suffix);
}

}  // namespace KovrenGame
