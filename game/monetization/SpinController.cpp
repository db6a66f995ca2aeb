/*
 * Swings a needle position between 0 and 1 and turns it into a multiple of the level score. Start
 * subscribes to the offer and the buttons and then calls Build, after which Update moves the
 * needle for as long as CanSpin holds. A stop freezes the position, and the offer's rewarded claim
 * leads to OnReward, which pays, reports and saves. ShowNeedle has to follow every change of
 * _timer, because the multiplier, text and rotation are derived there.
 */
#include "game/monetization/SpinController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/MathUtil.h"
#include "game/analytics/PublisherEvents.h"
#include "game/core/FloatVariable.h"
#include "game/core/Singleton.h"
#include "game/monetization/PopupOffer.h"
#include "game/state/GameManager.h"
#include "game/state/ScoreManager.h"

namespace KovrenGame {

// Upper edges are exclusive: 0.5 gives 3, while 0.8 already falls in the last band and gives 1.5.
float SpinController::MultiplierAt(float timer) {
    if (timer < 0.2f) return 1.5f;
    if (timer < 0.4f) return 2.0f;
    if (timer < 0.6f) return 3.0f;
    if (timer < 0.8f) return 2.0f;
    return 1.5f;
}

void SpinController::Start() {
    if (offer) offer->OnRewardedClaimedAction.Add([this] { OnReward(); }, this);
    if (spinButton) spinButton->OnClick().AddListener([this] { StopSpin(); }, this);
    if (skipButton) skipButton->OnClick().AddListener([this] { StopSpin(); }, this);
    if (offer) offer->OnPopupClosedAction.Add([this] { StopSpin(); }, this);
    auto scoreManager = KovrenCore::Singleton::Get<KovrenEssential::ScoreManager>();
    Build(scoreManager ? Engine::Mathf::RoundToInt(scoreManager->TempLevelScore()) : 0);
}

// The offer's listeners capture this controller, so they are removed by owner in case the offer
// outlives it.
void SpinController::OnDestroy() {
    if (offer) {
        offer->OnRewardedClaimedAction.RemoveOwner(this);
        offer->OnPopupClosedAction.RemoveOwner(this);
    }
}

void SpinController::Build(int levelScore) {
    if (root) root->SetActive(true);
    _levelScore = levelScore;
    // The needle starts in the middle, in the x3 band, and moves towards 1 first.
    _timer = 0.5f;
    _reverse = false;
    CanSpin = true;
    ShowNeedle();
}

void SpinController::SetTimer(float timer) {
    _timer = Engine::Mathf::Clamp01(timer);
    ShowNeedle();
}

void SpinController::Update() {
    if (!CanSpin) return;
    const float step = Engine::Time::DeltaTime();
    _timer += _reverse ? -step : step;
    // Overshoot is cut off at the ends: 0.99 plus a step of 0.02 becomes 1, and the direction
    // flips. A full pass takes one second.
    if (_timer >= 1) {
        _timer = 1;
        _reverse = true;
    } else if (_timer <= 0) {
        _timer = 0;
        _reverse = false;
    }
    ShowNeedle();
}

// With a score of 100 and the default angles, position 0.75 gives x2, a text of 200 and a z angle
// of -12 + 24 * 0.75 = 6.
void SpinController::ShowNeedle() {
    CurrentMultiplier = MultiplierAt(_timer);
    _valueContainer = Engine::Mathf::RoundToInt(static_cast<double>(CurrentMultiplier) * _levelScore);
    if (claimTextField) claimTextField->SetText(std::to_string(_valueContainer));
    if (rotateRoot) {
        Engine::Vector3 angles = rotateRoot->LocalEulerAngles();
        angles.z = zRotateValueMin + (zRotateValueMax - zRotateValueMin) * _timer;
        rotateRoot->SetLocalEulerAngles(angles);
    }
}

void SpinController::OnReward() {
    CanSpin = false;
    const int value = Engine::Mathf::RoundToInt(static_cast<double>(CurrentMultiplier) * _levelScore);
    // Cleared once the value is taken, so a second reward without a new Build pays zero.
    _levelScore = 0;
    auto scoreManager = KovrenCore::Singleton::Get<KovrenEssential::ScoreManager>();
    if (scoreManager) scoreManager->IncreaseScore(static_cast<float>(value));
    PublisherEvents::KovrenEvent("RW_spin_claimed");
    const double score = scoreManager && scoreManager->GameScore() ? scoreManager->GameScore()->Value() : 0.0;
    PublisherEvents::KovrenTransactionEvent("Money", static_cast<double>(value), score, "Spin Reward", false);
    // The core record is written with the live money copied in, so the pay-out is never lost.
    if (auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>()) gameManager->SaveCore();
}

}  // namespace KovrenGame
