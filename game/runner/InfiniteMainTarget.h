#pragma once
// InfiniteMainTarget: the moving root of the run. The player, the hand and the sword ride on
// it and the cameras follow it. Each frame it carries itself forward at the speed of the
// sword in the player's hand, easing in within 0.1 s when movement is allowed and out within
// 0.02 s when it is withdrawn. Stuns hold it and carry it along, pattern-cut areas slow it,
// bonus sectors run faster, and a vertical-slice sector recentres and locks the steering.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Collider;
class ParticleSystem;
class Transform;
}  // namespace Engine

namespace KovrenEssential {
enum class GameState;
}

namespace KovrenGame {

class ChunkHighScore;
class HorizontalSwerveInputController;
class SectorBase;

class InfiniteMainTarget : public Engine::Behaviour {
public:
    static constexpr const char* VerticalCutAreaSpeedKey = "v3_vertical_cut_area_speed";
    static constexpr const char* VerticalCutAreaSlowSpeedKey = "v3_vertical_cut_area_slow_speed";
    static constexpr float BonusSpeedShare = 1.2f;
    static constexpr float StartMoveDelay = 0.3f;
    static constexpr float ObstacleSlowDuration = 0.2f;

    // Design time.
    bool autoMove = true;
    float speed = 8;
    Engine::Ref<Engine::Transform> horizontalTarget;
    float stunSpeed = -5;
    Engine::Ref<HorizontalSwerveInputController> playerSwerveController;
    Engine::Ref<Engine::ParticleSystem> reviveParticle;
    Engine::Ref<Engine::Collider> groundCollider;
    Engine::Event<> OnSegmentCut;

    bool StopMovement() const { return _stopMovement; }
    void SetStopMovement(bool stop) { _stopMovement = stop; }
    bool UpwardMovement() const { return _upwardMovement; }
    void SetUpwardMovement(bool upward) { _upwardMovement = upward; }
    bool CanMove() const { return _canMove; }
    bool IsStunned() const { return _isStunned; }
    bool IsOnPatternCut() const { return _isOnPatternCut; }
    float CurrentSpeed() const { return _currentSpeed; }
    float CurrentBonusSpeed() const { return _currentBonusSpeed; }
    // The speed applied in the last frame step.
    float AccSpeed() const { return _accSpeed; }
    float AccTimer() const { return _accTimer; }

    void StartMove() { _canMove = true; }
    void StopMove() { _canMove = false; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void GameStateChanged(KovrenEssential::GameState state);
    void Stun(float duration, float stunPower);
    void ObstacleSlowDown();
    void SectorSpawned(const SectorBase& sector);
    // The speed the frame step takes: the held sword's, or `speed` without one.
    float BaseSpeed() const;

    bool _stopMovement = false;
    bool _upwardMovement = false;
    bool _isOnPatternCut = false;
    float _patternCutSpeedHolder = 0;
    float _patternCutSlowHolder = 0;
    Engine::Tween _patternCutSlowTween;
    bool _canMove = false;
    float _currentBonusSpeed = 0;
    bool _isMoving = false;
    float _accSpeed = 0;
    float _accTimer = 0;
    float _currentSpeed = 0;
    bool _isStunned = false;
    bool _playerPaused = false;
    Engine::Ref<ChunkHighScore> _chunkHighScore;
    int _targetHighScoreSegmentCount = 0;
    int _currentSegmentIndex = 0;
    bool _subscribedToState = false;
};

}  // namespace KovrenGame
