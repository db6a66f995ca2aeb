/*
 * Waits for a collider whose object carries a chunk detector, then runs that detector's action
 * once.
 */
#include "game/runner/ChunkSpawnTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/runner/ChunkDetector.h"

namespace KovrenGame {

void ChunkSpawnTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (_fired) return;
    ChunkDetector* detector = other.GetGameObject().GetComponent<ChunkDetector>();
    if (!detector) return;
    // Set before the action runs, so a contact during it finds the trigger already spent.
    _fired = true;
    if (detector->ChunkTriggeredAction) detector->ChunkTriggeredAction();
    Engine::Destroy(this);
}

}  // namespace KovrenGame
