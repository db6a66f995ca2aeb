#pragma once
// DemolishRoot: pieces of a target that break off. Each hit (unless counted by hand) breaks
// `partCountPerHit` pieces once `ignoreHitCount` hits were taken; by health, a target of N
// pieces loses its k-th piece once its health share falls below 100 - 100 / (N + 1) * k
// percent (4 pieces: below 100, 80, 60 and 40 %), telling the boss to play its take-damage
// reaction at most once in 5 s. A broken piece leaves its parent, is thrown by an explosion
// from `center` and is removed 6 s later.
//
// It listens to its target's own hit and killed events: a boss publishes no hit record on
// the bus (its hits neither wear nor heat the sword), and its pieces must still fall.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/combat/SliceTargetComponentBase.h"

namespace KovrenGame {

class DemolishRoot : public SliceTargetHealthChecker {
public:
    static constexpr float kPieceLifetime = 6;
    static constexpr float kTakeDamageCooldown = 5;

    // Design time.
    std::vector<Engine::Ref<Engine::Rigidbody>> demolishParts;
    int partCountPerHit = 1;
    int ignoreHitCount = 0;
    bool manuelHit = false;
    bool percentHit = false;
    bool registerOnKilled = false;
    Engine::Ref<Engine::Transform> center;
    float force = 10;
    float range = 1;
    float upMod = 1;

    int RemainingParts() const { return static_cast<int>(demolishParts.size()); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnSwordHit() override;
    void OnTargetKilled() override;

    void OnHit(int count = 1);
    // Breaks pieces until the remaining ones match the health share; a reference health of
    // 0 or below counts as full health.
    void RemovePartsByHealth(float currentHealth, float referenceHealth);

private:
    // False when no piece was left.
    bool BreakOffFirstPart();

    Engine::Ref<SliceTargetBase> _listenedTarget;
    int _startPartsCount = 0;
    int _ignoreCount = 0;
    bool _playedTakeDamageAnimation = false;
    Engine::Tween _takeDamageAnimationTween;
};

}  // namespace KovrenGame
