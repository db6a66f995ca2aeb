#include "game/runner/DoorBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/combat/Player.h"
#include "game/core/KovrenObjectHelper.h"

namespace KovrenGame {

void DoorBase::OnTriggerEnter(Engine::Collider& other) {
    // The component goes at the end of the frame; a second contact before then is ignored.
    if (_triggered) return;
    Player* player = nullptr;
    if (!KovrenCore::KovrenObjectHelper::TryToGetObj<Player>(other.GetGameObject().GetInstanceID(), player)) return;
    _triggered = true;
    OnDoorTriggered(other);
    Engine::Destroy(this);
}

}  // namespace KovrenGame
