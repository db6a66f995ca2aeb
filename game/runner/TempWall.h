#pragma once
// TempWall: an object that shows itself for a while and then hides.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace KovrenGame {

class TempWall : public Engine::Behaviour {
public:
    float lifetime = 1.0f;
    bool activateOnStart = false;

    void Start() override;
    // Shows the wall and hides it after `overrideLifetime` (the design lifetime when 0 or less).
    void DelayedClose(float overrideLifetime);

private:
    void HideAfter(float seconds);

    Engine::Tween _closeTween;
};

}  // namespace KovrenGame
