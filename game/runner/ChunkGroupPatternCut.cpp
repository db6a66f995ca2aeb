/*
 * Turns contacts with the group's trigger volume into runner events. A collider is matched through
 * its game object's instance id, so an object not registered as a player or slicer passes
 * unnoticed. Two one-way flags remember that the cut was opened and closed, and nothing here
 * resets them.
 */
#include "game/runner/ChunkGroupPatternCut.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/combat/Player.h"
#include "game/combat/Slicer.h"
#include "game/core/KovrenObjectHelper.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/events/runner.h"
#include "game/runner/ChunkTarget.h"

namespace KovrenGame {

using KovrenCore::KovrenObjectHelper;
using KovrenCore::ReactiveMessageHelper;

void ChunkGroupPatternCut::Awake() {
    ChunkGroupBase::Awake();
    if (!boxCollider) return;
    // A length of 10 gives a depth of 12 centred at 5.5, which spans -0.5 to 11.5.
    boxCollider->SetSize({10, 5, chunkZSize + 2});
    boxCollider->SetCenter({0, 0, chunkZSize * 0.5f + 0.5f});
}

void ChunkGroupPatternCut::OnTriggerEnter(Engine::Collider& other) {
    const int id = other.GetGameObject().GetInstanceID();
    Player* player = nullptr;
    if (KovrenObjectHelper::TryToGetObj<Player>(id, player))
        ReactiveMessageHelper::Publish(KovrenCore::OnPatternCutPlayerTriggerEnterREvent{});
    // This lookup is separate from the player's, since either registration may match the same id.
    Slicer* slicer = nullptr;
    if (!_isEntered && KovrenObjectHelper::TryToGetObj<Slicer>(id, slicer)) {
        _isEntered = true;
        ReactiveMessageHelper::Publish(KovrenCore::OnPatternCutTriggerEnterREvent{});
    }
}

void ChunkGroupPatternCut::OnTriggerExit(Engine::Collider& other) {
    Player* player = nullptr;
    if (_isExited || !KovrenObjectHelper::TryToGetObj<Player>(other.GetGameObject().GetInstanceID(), player)) return;
    _isExited = true;
    ReactiveMessageHelper::Publish(KovrenCore::OnPatternCutTriggerExitREvent{});
}

}  // namespace KovrenGame
