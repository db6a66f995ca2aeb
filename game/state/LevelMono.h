#pragma once
// LevelMono: the level object's base, with the framework's level-end flow (the runner
// drives its runs by bus events; nothing in it calls these).
#include "engine/core/Component.h"

namespace KovrenEssential {

class LevelMono : public Engine::Behaviour {
public:
    void FireLevelWinStartedCase();
    void FireLevelFailStartedCase();

private:
    void FireLevelWinEndedCase();
    void FireLevelFailEndedCase();
    void SetLastLevelCompleteValues();
};

}  // namespace KovrenEssential
