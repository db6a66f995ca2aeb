#pragma once
// InfiniteWall: a trigger behind the runner that removes every chunk group reaching it.
#include "engine/core/Component.h"

namespace KovrenGame {

class InfiniteWall : public Engine::Behaviour {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace KovrenGame
