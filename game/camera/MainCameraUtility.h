#pragma once
// MainCameraUtility: the speed lines on the main camera. They run while a bonus sector is on
// the track (from its spawn, or from the first touch of a run in one) and stop when a boss
// battle starts, the finale begins, the sword breaks or a level starts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class ParticleSystem;
}

namespace KovrenGame {

class MainCameraUtility : public Engine::Behaviour {
public:
    Engine::Ref<Engine::ParticleSystem> speedParticle;

    bool SpeedLinesShown() const;

    void Awake() override;

private:
    void ShowSpeedLines();
    void HideSpeedLines();
};

}  // namespace KovrenGame
