/*
 * Turns the drag callbacks into ore sounds or effects followed by the bound events.
 */
#include "game/forge/DraggableItemExample.h"

#include "engine/core/GameObject.h"
#include "game/feedback/PlayFx.h"

namespace KovrenGame {

void DraggableItemExample::Awake() { _initalScale = Behaviour::GetTransform().LocalScale(); }

void DraggableItemExample::OnDragStart() {
    PlayFx::OreHold(false);
    onDragStartEvent.Invoke();
}

void DraggableItemExample::OnDragEnd() {
    PlayFx::OreDrop(false);
    onDragEndEvent.Invoke();
}

void DraggableItemExample::OnDragging() { onDraggingEvent.Invoke(); }

Engine::Rigidbody* DraggableItemExample::GetRigidbody() {
    // The flag records that the search was made, so an object without a body is not searched again
    // on each carried frame.
    if (!_rbLookedUp) {
        _rb = Engine::Ref<Engine::Rigidbody>(GetGameObject().GetComponent<Engine::Rigidbody>());
        _rbLookedUp = true;
    }
    return _rb.Get();
}

}  // namespace KovrenGame
