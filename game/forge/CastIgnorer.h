#pragma once
// CastIgnorer: marks its object as a drop zone: an object carried over it is let go.
#include "engine/core/Component.h"
#include "game/forge/Draggable.h"

namespace KovrenGame {

class CastIgnorer : public Engine::Behaviour, public ICastIgnore {};

}  // namespace KovrenGame
