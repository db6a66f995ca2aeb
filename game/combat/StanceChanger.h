#pragma once
// StanceChanger: a trigger on the track that puts the player's hand into a stance. The
// player's collider entering it changes the hand's stance with one second of protection,
// and the changer then removes itself so it acts once.
#include "engine/core/Component.h"
#include "game/combat/SwingTypes.h"

namespace KovrenGame {

class StanceChanger : public Engine::Behaviour {
public:
    static constexpr float kChangeProtection = 1;

    // Design time.
    SwingTypes targetSwingType = SwingTypes::Default;

    void ChangeTargetStance(SwingTypes type) { targetSwingType = type; }
    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace KovrenGame
