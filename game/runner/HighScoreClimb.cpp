#include "game/runner/HighScoreClimb.h"

#include <algorithm>

#include "engine/camera/StateDrivenCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/camera/StateDrivenCameraManager.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/runner.h"
#include "game/feedback/AudioManager.h"
#include "game/input/HorizontalSwerveInputController.h"
#include "game/runner/ChunkHighScore.h"
#include "game/runner/HeatManager.h"
#include "game/runner/InfiniteMainTarget.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"

namespace KovrenGame {
namespace {

void SetCameraBlendTime(float seconds) {
    auto cameras = KovrenCore::Singleton::Get<StateDrivenCameraManager>();
    if (Engine::StateDrivenCamera* rig = cameras ? cameras->StateDriven() : nullptr) rig->SetDefaultBlendTime(seconds);
}

// Blends to `state` over 0.5 s; the blend time goes back to 0 (cuts) 0.6 s later.
void BlendCameraTo(KovrenCameraState state, const Engine::Object& host) {
    auto cameras = KovrenCore::Singleton::Get<StateDrivenCameraManager>();
    if (!cameras) return;
    SetCameraBlendTime(HighScoreClimb::kCameraBlendSeconds);
    cameras->ChangeCameraState(state);
    // A plain change brings back the blend time a forced change put aside; the rig reads it
    // at its next update, so this blend still takes 0.5 s.
    SetCameraBlendTime(HighScoreClimb::kCameraBlendSeconds);
    Engine::Tweens::DelayedCall(HighScoreClimb::kCameraBlendResetSeconds, [] { SetCameraBlendTime(0); }).SetTarget(host);
}

void ResetSoundPitch() {
    if (auto audio = KovrenCore::Singleton::Get<AudioManager>()) audio->ResetPitch();
}

float SavedBestHeight() {
    auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>();
    return gameManager && gameManager->HasCoreSaveData() ? gameManager->CoreSaveData().HighScoreHeight : 0.0f;
}

}  // namespace

float HighScoreClimb::SegmentSeconds(int count) {
    return count > kSegmentsAtFullPace ? kSegmentSeconds / static_cast<float>(count) * kSegmentsAtFullPace : kSegmentSeconds;
}

Engine::Transform& HighScoreClimb::Runner() const { return runner ? *runner : GetTransform(); }

void HighScoreClimb::Awake() {
    _enterSubscription = KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::ChunkHighScoreEnterREvent>().Subscribe(
        [this](const KovrenCore::ChunkHighScoreEnterREvent& e) { EnterFinale(e.chunkHighScore); });
    _climbSubscription = KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::MoveDirectionChangerEnterREvent>().Subscribe(
        [this](const KovrenCore::MoveDirectionChangerEnterREvent&) { StartClimb(); });
}

void HighScoreClimb::OnDestroy() {
    _enterSubscription.Dispose();
    _climbSubscription.Dispose();
}

HorizontalSwerveInputController* HighScoreClimb::Steering() const {
    if (swerveController) return swerveController.Get();
    auto* mover = Runner().GetGameObject().GetComponent<InfiniteMainTarget>();
    return mover ? mover->playerSwerveController.Get() : nullptr;
}

void HighScoreClimb::EnterFinale(const Engine::Ref<ChunkHighScore>& chunk) {
    _chunkHighScore = chunk;
    BlendCameraTo(KovrenCameraState::HighScore_1, *this);
    HorizontalSwerveInputController* steering = Steering();
    if (!steering) return;
    // The steering locks and the hand slides to the tower's cutting line.
    steering->SetDisableInput(true);
    Engine::Transform* swerveTarget = steering->TargetTransform();
    if (!swerveTarget) return;
    Engine::Ref<HighScoreClimb> self(this);
    Engine::Ref<Engine::Transform> target(*swerveTarget);
    Engine::Tweens::DOLocalMoveX(*swerveTarget, kSteeringCutX, kSteeringSlideSeconds)
        .SetTarget(*swerveTarget)
        .OnComplete([self, target, chunk] {
            if (!self || !target || !chunk || !chunk->HighScoreTarget()) return;
            // The best-height mark for the camera, in line with the hand.
            chunk->HighScoreTarget()->SetPosition(Engine::Vector3(target->Position().x, SavedBestHeight(), self->Runner().Position().z));
        });
}

void HighScoreClimb::StartClimb() {
    // The climb needs the tower the player entered.
    if (!_chunkHighScore || _isClimbing) return;
    _currentSegmentIndex = 0;
    if (groundCollider) groundCollider->SetEnabled(false);
    auto heat = KovrenCore::Singleton::Get<HeatManager>();
    _targetHighScoreSegmentCount = _chunkHighScore->CutAll(heat ? heat->increasedHeat + 2 * heat->currentHeat : 0);
    ResetSoundPitch();
    _isClimbing = true;
    // The runner stops carrying itself forward while it climbs.
    if (auto* mover = Runner().GetGameObject().GetComponent<InfiniteMainTarget>()) mover->StopMove();
    if (Engine::Transform* target = _chunkHighScore->HighScoreTarget()) {
        Engine::Vector3 at = target->Position();
        at.z = Runner().Position().z;
        target->SetPosition(at);
    }
    const int count = _targetHighScoreSegmentCount;
    _segmentTime = SegmentSeconds(count);
    _start = Runner().Position();
    _target = _start + Engine::Vector3(0, static_cast<float>(count) * kSegmentHeight, 0);
    _climbTween = Engine::Tweens::Float(0, 1, _segmentTime * static_cast<float>(count), [this](float v) { ClimbStep(v); })
                      .SetEase(Engine::Ease::InOutCubic)
                      .OnComplete([this] { ClimbEnded(); })
                      .SetTarget(*this);
}

void HighScoreClimb::ClimbStep(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    Engine::Transform& root = Runner();
    root.SetPosition(_start + (_target - _start) * v);
    const float y = root.Position().y;
    if (_chunkHighScore) {
        if (Engine::Transform* arrow = _chunkHighScore->HighScoreArrow(); arrow && arrow->Position().y <= y + kBestHeightMargin) {
            Engine::Vector3 at = arrow->Position();
            at.y = y + kBestHeightMargin;
            arrow->SetPosition(at);
        }
    }
    // The segments passed so far: the height climbed mapped onto the count (0 when nothing is climbed).
    const float span = _target.y - _start.y;
    const float share = span > 0 ? std::clamp((y - _start.y) / span, 0.0f, 1.0f) : 0.0f;
    // At the top every segment is passed, whatever the rounding of the height left.
    const int passed = v >= 1 ? _targetHighScoreSegmentCount : static_cast<int>(share * static_cast<float>(_targetHighScoreSegmentCount));
    auto* mover = root.GetGameObject().GetComponent<InfiniteMainTarget>();
    for (int index = _currentSegmentIndex; index < passed; ++index) {
        if (_chunkHighScore) _chunkHighScore->OpenSegment(index, _segmentTime);
        OnSegmentCut.Invoke();
        // The runner's designer-bound event of the same name hears every cut too.
        if (mover) mover->OnSegmentCut.Invoke();
    }
    _currentSegmentIndex = std::max(_currentSegmentIndex, passed);
}

void HighScoreClimb::ClimbEnded() {
    const float y = Runner().Position().y;
    if (SavedBestHeight() > y) {
        // No new best: the camera shows the mark above before the finale ends.
        Engine::Tweens::DelayedCall(kNoBestWaitSeconds, [this] {
            BlendCameraTo(KovrenCameraState::HighScore_2, *this);
            ResetSoundPitch();
            Engine::Tweens::DelayedCall(kNoBestEndSeconds, [this] { EndFinale(); }).SetTarget(*this);
        }).SetTarget(*this);
        return;
    }
    if (auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>(); gameManager && gameManager->HasCoreSaveData()) {
        gameManager->CoreSaveData().HighScoreHeight = y + kBestHeightMargin;
        // Through the one core-save helper, so the live money goes into the same record.
        gameManager->SaveCore();
    }
    EndFinale();
}

void HighScoreClimb::EndFinale() {
    _isClimbing = false;
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnHighScoreEndedREvent());
}

}  // namespace KovrenGame
