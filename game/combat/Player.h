#pragma once
// Player: the runner's player. Only its type exists so far (the game manager drops the
// registered player at start-up); its behaviour comes with the combat subsystem.
#include "engine/core/Component.h"

namespace KovrenGame {

class Player : public Engine::Behaviour {};

}  // namespace KovrenGame
