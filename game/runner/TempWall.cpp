#include "game/runner/TempWall.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace KovrenGame {

void TempWall::Start() {
    if (activateOnStart) HideAfter(lifetime);
}

void TempWall::DelayedClose(float overrideLifetime) {
    GetGameObject().SetActive(true);
    HideAfter(overrideLifetime > 0 ? overrideLifetime : lifetime);
}

void TempWall::HideAfter(float seconds) {
    _closeTween.Kill();
    // Bound to the wall's own object, which stays alive while it is hidden.
    Engine::Ref<Engine::GameObject> object(GetGameObject());
    _closeTween = Engine::Tweens::DelayedCall(seconds, [object] {
                      if (object) object->SetActive(false);
                  }).SetTarget(GetGameObject());
}

}  // namespace KovrenGame
