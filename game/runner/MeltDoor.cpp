/*
 * Answers the door's trigger by publishing the melt-door event; the collider itself is not looked
 * at.
 */
#include "game/runner/MeltDoor.h"

#include "game/core/ReactiveMessageHelper.h"
#include "game/core/events/runner.h"

namespace KovrenGame {

void MeltDoor::OnDoorTriggered(Engine::Collider&) { KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnMeltDoorTriggeredREvent{}); }

}  // namespace KovrenGame
