/*
 * Sets the stance of the player's hand on contact; other colliders leave the changer in place,
 * while a player without a hand still uses it up.
 */
#include "game/combat/StanceChanger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/combat/Player.h"

namespace KovrenGame {

void StanceChanger::OnTriggerEnter(Engine::Collider& other) {
    Player* player = other.GetGameObject().GetComponent<Player>();
    if (!player) return;
    if (PlayerHand* hand = player->Hand()) hand->ChangeSwingType(targetSwingType, kChangeProtection);
    Engine::Destroy(this);
}

}  // namespace KovrenGame
