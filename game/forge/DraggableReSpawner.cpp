/*
 * Both trigger callbacks lead through RespawnFromContact to Respawn, which is also the entry for
 * direct requests.
 */
#include "game/forge/DraggableReSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/util/Random.h"
#include "game/forge/Draggable.h"

namespace KovrenGame {

void DraggableReSpawner::Respawn(IDraggable& draggable, Engine::Transform* overrideSpawnTransform) {
    // Stopped first, so the object does not bring its old motion to the new place.
    if (auto* physic = dynamic_cast<IDraggablePhysicObject*>(&draggable))
        if (Engine::Rigidbody* body = physic->GetRigidbody()) body->SetVelocity({0, 0, 0});
    Engine::Transform* target = overrideSpawnTransform;
    if (!target && !spawnTransforms.empty())
        target = spawnTransforms[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(spawnTransforms.size())))].Get();
    if (target) draggable.GetTransform().SetPosition(target->Position());
}

void DraggableReSpawner::OnTriggerEnter(Engine::Collider& other) {
    // useExit picks one of the two callbacks, so passing through the volume does not respawn on
    // both entry and exit.
    if (useTriggers && !useExit) RespawnFromContact(other);
}

void DraggableReSpawner::OnTriggerExit(Engine::Collider& other) {
    if (useTriggers && useExit) RespawnFromContact(other);
}

void DraggableReSpawner::RespawnFromContact(Engine::Collider& other) {
    // The collider may sit on a child, so the search climbs and stops at the nearest draggable.
    for (Engine::Transform* t = &other.GetTransform(); t; t = t->Parent())
        if (auto* draggable = t->GetGameObject().GetComponent<IDraggable>()) {
            Respawn(*draggable, nullptr);
            return;
        }
}

}  // namespace KovrenGame
