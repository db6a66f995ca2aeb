#pragma once
// ChunkDetector: rides with whatever should notice the end of a spawned row of chunks; the
// row's last group calls ChunkTriggeredAction when the detector's collider reaches it.
#include <functional>

#include "engine/core/Component.h"

namespace KovrenGame {

class ChunkDetector : public Engine::Behaviour {
public:
    std::function<void()> ChunkTriggeredAction;
};

}  // namespace KovrenGame
