#pragma once
// Records of the first-time tutorial.
// Published by: TutorialManager. Listened to by: nobody yet.
#include "game/core/ReactiveGameEvent.h"

namespace KovrenCore {

// TutorialManager: the tutorial finished, after the core record was saved. -> nobody.
class OnTutorialCompletedREvent : public ReactiveGameEvent {
public:
};

}  // namespace KovrenCore
