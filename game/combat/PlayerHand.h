#pragma once
// PlayerHand: the hand that holds the sword. It gives the sword its place (the spawn root)
// and plays the hand's swing loop and idle on its animator; in swerve-slice mode those
// controls do nothing. The stances, the vertical cut and the impact shake build on this.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/combat/SwingTypes.h"

namespace KovrenGame {

class PlayerHand : public Engine::Behaviour {
public:
    static constexpr const char* kSwingingParameter = "Swinging";
    static constexpr const char* kIdleTrigger = "Idle";
    static constexpr const char* kHandLayer = "Hand";

    // Design time.
    Engine::Ref<Engine::Transform> swordSpawnRoot;
    Engine::Ref<Engine::Animator> handAnimator;
    SwingTypes swingType = SwingTypes::Default;
    bool useSwerveSlice = false;

    Engine::Transform* SwordSpawnRoot() const { return swordSpawnRoot.Get(); }
    Engine::Animator* HandAnimator() const { return handAnimator.Get(); }
    SwingTypes CurrentSwingType() const { return _currentSwingType; }

    void StartSwingLoop();
    void StopSwingLoop();
    // The "Hand" layer at full weight (the sword broke).
    void PlayHandIdle();
    void PlayIdle();

private:
    SwingTypes _currentSwingType = SwingTypes::Default;
};

}  // namespace KovrenGame
