#pragma once
// SliceTargetBase: anything the blade can cut. It holds the stats a hit hands to the sword
// (strength wears it, endurance doubles the wear of a weaker sword, damage heats it) and
// the sound cues of a hit and a death. Health, the growth with the sector level, the hit
// itself and the reward are the targets' own behaviour, which builds on this class.
#include "engine/core/Component.h"
#include "game/feedback/SfxTypes.h"

namespace KovrenGame {

class SliceTargetBase : public Engine::Behaviour {
public:
    // Design time.
    int strength = 1;
    int damage = 1;
    int endurance = 1;
    bool changePitch = false;
    SfxTypes hitSfx = SfxTypes::None;
    SfxTypes deathSfx = SfxTypes::None;

    int Strength() const { return strength; }
    int Damage() const { return damage; }
    int Endurance() const { return endurance; }
    bool ChangePitch() const { return changePitch; }
};

}  // namespace KovrenGame
