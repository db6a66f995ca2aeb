#pragma once
// CollectableBase: a pick-up on the track. For now it holds what the audio manager plays
// when it is collected; what a pick-up gives (money, repair, ores) builds on this class.
#include "engine/core/Component.h"
#include "game/feedback/SfxTypes.h"

namespace KovrenGame {

class CollectableBase : public Engine::Behaviour {
public:
    // Design time.
    SfxTypes collectAudio = SfxTypes::None;
    bool changePitch = false;

    SfxTypes CollectAudio() const { return collectAudio; }
    bool ChangePitch() const { return changePitch; }
};

}  // namespace KovrenGame
