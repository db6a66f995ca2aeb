#pragma once
// DraggableReSpawner: puts draggable objects back on the table: on request, or (with
// useTriggers) when one enters its trigger volume, or leaves it when useExit is set.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Engine {
class Collider;
}

namespace KovrenGame {

class IDraggable;

class DraggableReSpawner : public Engine::Behaviour {
public:
    // Design time.
    std::vector<Engine::Ref<Engine::Transform>> spawnTransforms;
    bool useTriggers = false;
    bool useExit = false;

    // Stills its body and moves it to `overrideSpawnTransform`, or without one to a random
    // spawn transform (nowhere when there is none).
    void Respawn(IDraggable& draggable, Engine::Transform* overrideSpawnTransform);

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void RespawnFromContact(Engine::Collider& other);
};

}  // namespace KovrenGame
