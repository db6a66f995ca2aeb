#pragma once
// HighScoreClimb: the runner's climb up the finale tower. Entering the tower remembers it,
// blends the camera to the climb view, locks the steering and slides the hand to the cutting
// line; the climb trigger spends the heat on segments, raises the runner 1.1 units per segment
// (0.2 s each, 7 s at most), cuts each segment it passes, keeps the best-height arrow above it,
// saves a new best height and ends the finale (below the best, after the camera has shown it).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Subscription.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Collider;
class Transform;
}  // namespace Engine

namespace KovrenGame {

class ChunkHighScore;
class HorizontalSwerveInputController;

class HighScoreClimb : public Engine::Behaviour {
public:
    static constexpr float kSegmentHeight = 1.1f;
    static constexpr float kSegmentSeconds = 0.2f;
    static constexpr int kSegmentsAtFullPace = 35;
    static constexpr float kBestHeightMargin = 2.5f;
    static constexpr float kCameraBlendSeconds = 0.5f;
    static constexpr float kCameraBlendResetSeconds = 0.6f;
    static constexpr float kSteeringCutX = 0.24f;
    static constexpr float kSteeringSlideSeconds = 0.3f;
    static constexpr float kNoBestWaitSeconds = 0.5f;
    static constexpr float kNoBestEndSeconds = 1.5f;

    // Design time: the moving root (this object when not set) and its ground contact.
    Engine::Ref<Engine::Transform> runner;
    Engine::Ref<Engine::Collider> groundCollider;
    // The steering the finale locks (the runner's when not set).
    Engine::Ref<HorizontalSwerveInputController> swerveController;
    Engine::Event<> OnSegmentCut;

    // The seconds one segment takes in a climb of `count` segments.
    static float SegmentSeconds(int count);

    bool IsClimbing() const { return _isClimbing; }
    int TargetSegmentCount() const { return _targetHighScoreSegmentCount; }

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Transform& Runner() const;
    HorizontalSwerveInputController* Steering() const;
    void EnterFinale(const Engine::Ref<ChunkHighScore>& chunk);
    void StartClimb();
    void ClimbStep(float value);
    void ClimbEnded();
    void EndFinale();

    Engine::Subscription _enterSubscription;
    Engine::Subscription _climbSubscription;
    Engine::Ref<ChunkHighScore> _chunkHighScore;
    Engine::Tween _climbTween;
    Engine::Vector3 _start{0, 0, 0};
    Engine::Vector3 _target{0, 0, 0};
    float _segmentTime = kSegmentSeconds;
    int _currentSegmentIndex = 0;
    int _targetHighScoreSegmentCount = 0;
    bool _isClimbing = false;
};

}  // namespace KovrenGame
