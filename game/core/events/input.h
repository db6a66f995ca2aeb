#pragma once
// Records of touch input.
// Published by: nobody yet; a record this subsystem publishes is declared here.
// Its components listen to: PlayerStartedREvent and PlayerStoppedREvent (combat.h), in
// HorizontalSwerveInputController. InputManager announces touches through its own
// designer-bound events, not the bus.
#include "game/core/ReactiveGameEvent.h"
