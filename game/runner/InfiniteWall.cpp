/*
 * Destroys the whole chunk group whose component sits on the entering collider's own object;
 * colliders on other objects have no effect.
 */
#include "game/runner/InfiniteWall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/runner/ChunkGroupBase.h"

namespace KovrenGame {

void InfiniteWall::OnTriggerEnter(Engine::Collider& other) {
    if (auto* group = other.GetGameObject().GetComponent<ChunkGroupBase>()) Engine::Destroy(&group->GetGameObject());
}

}  // namespace KovrenGame
