#include "game/combat/PlayerHand.h"

namespace KovrenGame {

void PlayerHand::StartSwingLoop() {
    if (!useSwerveSlice && handAnimator) handAnimator->SetBool(kSwingingParameter, true);
}

void PlayerHand::StopSwingLoop() {
    if (!useSwerveSlice && handAnimator) handAnimator->SetBool(kSwingingParameter, false);
}

void PlayerHand::PlayHandIdle() {
    if (useSwerveSlice || !handAnimator) return;
    const int layer = handAnimator->GetLayerIndex(kHandLayer);
    if (layer >= 0) handAnimator->SetLayerWeight(layer, 1);
}

void PlayerHand::PlayIdle() {
    if (!useSwerveSlice && handAnimator) handAnimator->SetTrigger(kIdleTrigger);
}

}  // namespace KovrenGame
