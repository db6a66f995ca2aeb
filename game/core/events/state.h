#pragma once
// Records of the level flow.
// Published by: Level (the level object of the game-state subsystem).
// Listened to by: Player, InfiniteMainTarget, UIManager, MainCameraUtility and
// PublisherEventHandler (first touch); MainCameraUtility (level started).
#include "game/core/ReactiveGameEvent.h"

namespace KovrenCore {

// Level: the first press outside the UI while the game state is Init.
// -> Player, InfiniteMainTarget, UIManager (1 frame later), MainCameraUtility (1 frame later),
//    PublisherEventHandler.
class OnFirstTouchREvent : public ReactiveGameEvent {
public:
};

// Level: the level object started, after the level-start report. -> MainCameraUtility.
class OnLevelStartedREvent : public ReactiveGameEvent {
public:
};

}  // namespace KovrenCore
