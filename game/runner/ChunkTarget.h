#pragma once
// ChunkTarget: marks a target's object as one of its chunk group's targets (the group
// scales it in when the group pops in).
#include "engine/core/Component.h"

namespace KovrenGame {

class ChunkTarget : public Engine::Behaviour {};

}  // namespace KovrenGame
