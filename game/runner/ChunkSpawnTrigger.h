#pragma once
// ChunkSpawnTrigger: added to the last group of a spawned row; the first chunk detector to
// enter it fires its action, and the trigger removes itself.
#include "engine/core/Component.h"

namespace KovrenGame {

class ChunkSpawnTrigger : public Engine::Behaviour {
public:
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    bool _fired = false;
};

}  // namespace KovrenGame
