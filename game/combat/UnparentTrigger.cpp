/*
 * Does nothing without an assigned transform; otherwise reparents it beside this object.
 */
#include "game/combat/UnparentTrigger.h"

namespace KovrenGame {

void UnparentTrigger::OnTargetKilled() {
    if (targetTransform) targetTransform->SetParent(GetTransform().Parent(), true);
}

}  // namespace KovrenGame
