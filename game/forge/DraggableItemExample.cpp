#include "game/forge/DraggableItemExample.h"

#include "engine/core/GameObject.h"

namespace KovrenGame {

void DraggableItemExample::Awake() { _initalScale = Behaviour::GetTransform().LocalScale(); }

void DraggableItemExample::OnDragStart() {
    // Cue OreHold goes here once the sound cues are in.
    onDragStartEvent.Invoke();
}

void DraggableItemExample::OnDragEnd() {
    // Cue OreDrop goes here once the sound cues are in.
    onDragEndEvent.Invoke();
}

void DraggableItemExample::OnDragging() { onDraggingEvent.Invoke(); }

Engine::Rigidbody* DraggableItemExample::GetRigidbody() {
    if (!_rbLookedUp) {
        _rb = Engine::Ref<Engine::Rigidbody>(GetGameObject().GetComponent<Engine::Rigidbody>());
        _rbLookedUp = true;
    }
    return _rb.Get();
}

}  // namespace KovrenGame
