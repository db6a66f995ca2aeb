/*
 * Moves the runner along its own facing each frame, at a speed taken from the held sword, and lets
 * run events alter that motion. Awake turns the events into changes of flags and speeds; Update
 * then reads them in a fixed order: full stop, upward movement, stun, and last the ordinary run.
 * Stuns, pattern cuts and obstacle hits share _currentSpeed, so each saves the former value and
 * puts it back. In the ordinary run Update rewrites that speed from the sword every frame, so a
 * changed speed lasts only while a stun or a pattern cut holds that step off.
 */
#include "game/runner/InfiniteMainTarget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/analytics/PublisherExtension.h"
#include "game/camera/StateDrivenCameraManager.h"
#include "game/combat/Player.h"
#include "game/combat/SwordBase.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/combat.h"
#include "game/core/events/forge.h"
#include "game/core/events/runner.h"
#include "game/core/events/state.h"
#include "game/input/HorizontalSwerveInputController.h"
#include "game/runner/SectorBase.h"
#include "game/state/GameState.h"

namespace KovrenGame {

using KovrenCore::ReactiveMessageHelper;
using KovrenCore::Singleton;

namespace {

// Subscribes `handler` to records of type R for a live runner only.
template <class R, class F>
void On(const Engine::Ref<InfiniteMainTarget>& self, F handler, int delayFrames = 0) {
    // The subscription is not kept, so nothing here disposes of it; the check of the reference is
    // what keeps a late event from reaching a destroyed runner.
    auto observable = ReactiveMessageHelper::OnEvent<R>();
    if (delayFrames > 0) observable = observable.DelayFrame(delayFrames);
    observable.Subscribe([self, handler](const R& record) {
        if (self) handler(*self.Get(), record);
    });
}

}  // namespace

void InfiniteMainTarget::Awake() {
    _canMove = false;
    Engine::Ref<InfiniteMainTarget> self(this);
    On<KovrenCore::OnPlayerRevivedREvent>(self, [](InfiniteMainTarget& r, const auto&) {
        if (r.reviveParticle) r.reviveParticle->Play();
    });
    On<KovrenCore::OnBossDeathREvent>(self, [](InfiniteMainTarget& r, const auto&) { r._stopMovement = false; });
    On<KovrenCore::SwordDurabilityFinishedREvent>(self, [](InfiniteMainTarget& r, const auto&) { r._canMove = false; });
    On<KovrenCore::PlayerStartedREvent>(self, [self](InfiniteMainTarget&, const auto&) {
        // The runner can be destroyed during the delay, so the reference is checked again when the
        // call fires.
        Engine::Tweens::DelayedCall(StartMoveDelay, [self] {
            if (self) self->StartMove();
        });
    });
    On<KovrenCore::PlayerStunnedREvent>(
        self, [](InfiniteMainTarget& r, const KovrenCore::PlayerStunnedREvent& e) { r.Stun(e.Duration(), e.StunPower()); });
    On<KovrenCore::OnReleaseButtonClickedREvent>(self, [](InfiniteMainTarget& r, const auto&) { r.GetTransform().SetPosition({0, 0, 0}); });
    On<KovrenCore::OnRunnerOpenedREvent>(self, [](InfiniteMainTarget& r, const auto&) {
        if (r.groundCollider) r.groundCollider->SetEnabled(true);
        // Only the sideways offset is cleared, so the run opens with the hand in the middle at its
        // former height and depth.
        if (r.horizontalTarget) {
            const Engine::Vector3 local = r.horizontalTarget->LocalPosition();
            r.horizontalTarget->SetLocalPosition({0, local.y, local.z});
        }
    });
    On<KovrenCore::PlayerSwordMeltedREvent>(
        self, [](InfiniteMainTarget& r, const auto&) { r._stopMovement = false; }, 1);
    On<KovrenCore::OnFirstTouchREvent>(self, [](InfiniteMainTarget& r, const auto&) { r._canMove = true; });
    On<KovrenCore::PlayerStoppedREvent>(self, [](InfiniteMainTarget& r, const auto&) { r._canMove = false; });
    On<KovrenCore::OnSectorSpawnedREvent>(
        self,
        [](InfiniteMainTarget& r, const KovrenCore::OnSectorSpawnedREvent& e) {
            // The handler runs two frames after the spawn, so the sector is checked at that point
            // rather than assumed.
            if (e.Sector()) r.SectorSpawned(*e.Sector());
        },
        2);
    // Drops the bonus speed for the fight; it stays 0 until the next spawned sector sets it again.
    On<KovrenCore::OnBossBattleStartedREvent>(self, [](InfiniteMainTarget& r, const auto&) { r._currentBonusSpeed = 0; });
    On<KovrenCore::OnSliceTargetObstacleHitREvent>(self, [](InfiniteMainTarget& r, const auto&) { r.ObstacleSlowDown(); });
    On<KovrenCore::OnPatternCutTriggerEnterREvent>(self, [](InfiniteMainTarget& r, const auto&) {
        // The speed must be saved before the player's own trigger below replaces it. The flag
        // stops Update from writing the sword's speed over the cut speed, and the exit event
        // undoes both.
        r._patternCutSpeedHolder = r._currentSpeed;
        r._isOnPatternCut = true;
    });
    On<KovrenCore::OnPatternCutPlayerTriggerEnterREvent>(
        self, [](InfiniteMainTarget& r, const auto&) { r._currentSpeed = PublisherExtension::GetRemoteFloat(VerticalCutAreaSpeedKey, 2); });
    On<KovrenCore::OnPatternCutTriggerExitREvent>(self, [](InfiniteMainTarget& r, const auto&) {
        r._isOnPatternCut = false;
        r._currentSpeed = r._patternCutSpeedHolder;
    });
    // The high-score climb (ChunkHighScoreEnterREvent, MoveDirectionChangerEnterREvent) is
    // HighScoreClimb's, a component beside this one on the runner.

    if (auto* handler = KovrenEssential::GameStateHandler::Instance()) {
        // Registered with this runner as owner, since the callback holds a bare pointer; OnDestroy
        // removes it by that owner.
        handler->OnGameStateChanged.Add([this](KovrenEssential::GameState state) { GameStateChanged(state); }, this);
        _subscribedToState = true;
    }
}

void InfiniteMainTarget::OnDestroy() {
    if (!_subscribedToState) return;
    if (auto* handler = KovrenEssential::GameStateHandler::Instance()) handler->OnGameStateChanged.RemoveOwner(this);
}

void InfiniteMainTarget::Start() {
    auto cameras = Singleton::Get<StateDrivenCameraManager>();
    if (!cameras) return;
    cameras->ChangeCameraState(KovrenCameraState::Preparing);
    // These views both follow and look at the runner's root, so they do not pick up the hand's
    // sideways moves.
    for (KovrenCameraState state : {KovrenCameraState::Preparing, KovrenCameraState::Start, KovrenCameraState::BeforeBonus,
                                    KovrenCameraState::Game, KovrenCameraState::HighScore_1}) {
        cameras->ChangeCameraFollow(state, &GetTransform());
        cameras->ChangeCameraLookAt(state, &GetTransform());
    }
}

void InfiniteMainTarget::GameStateChanged(KovrenEssential::GameState state) {
    _playerPaused = state == KovrenEssential::GameState::Store || state == KovrenEssential::GameState::Paused;
}

float InfiniteMainTarget::BaseSpeed() const {
    // The sword is looked up on each call, so a newly melted sword sets the pace from the next
    // ordinary frame; with no player or sword the runner's own speed is used.
    auto player = Singleton::Get<Player>();
    const SwordBase* sword = player ? player->MeltedSword() : nullptr;
    return sword ? sword->Speed() : speed;
}

void InfiniteMainTarget::Update() {
    if (_stopMovement) return;
    const float dt = Engine::Time::DeltaTime();
    // Upward movement returns early: it uses the plain speed, without ramp or bonus, and neither a
    // stun nor a pause holds it back.
    if (_upwardMovement) {
        GetTransform().Translate(Engine::Vec3::Up * _currentSpeed * dt, true);
        return;
    }
    // A stunned runner is moved by the stun's own tween, and the sword's speed must not overwrite
    // the one being tweened.
    if (_isStunned) return;
    if (!_isOnPatternCut) _currentSpeed = BaseSpeed();
    _isMoving = _canMove;
    // Ramps between rest and full speed: 10 per second reaches 1 in 0.1 s, and -50 per second
    // falls to 0 in 0.02 s. Starts are therefore soft and stops nearly instant.
    _accTimer = std::clamp(_accTimer + dt * (_isMoving ? 10.0f : -50.0f), 0.0f, 1.0f);
    _accSpeed = (_currentSpeed + _currentBonusSpeed) * _accTimer;
    // The pause is tested after the ramp, so the ramp keeps its course in the store or a pause and
    // only the movement is held.
    if (_playerPaused || !autoMove) return;
    GetTransform().Translate(GetTransform().Forward() * _accSpeed * dt, true);
}

void InfiniteMainTarget::Stun(float duration, float stunPower) {
    // The speed before the stun is the value the tween climbs back to. At speed 5 with a power of
    // 0.4 it starts from 2 and returns to 5 over the duration.
    const float remembered = _currentSpeed;
    _isStunned = true;
    _currentSpeed *= stunPower;
    Engine::Ref<InfiniteMainTarget> self(this);
    Engine::Tweens::Float(_currentSpeed, remembered, duration,
                          [self](float value) {
                              if (!self) return;
                              self->_currentSpeed = value;
                              Engine::Transform& transform = self->GetTransform();
                              Engine::Vector3 position = transform.Position();
                              // Each tween step pushes the runner back along world z, scaled by
                              // the frame time; this is the only movement the stun gives it.
                              position.z -= Engine::Time::DeltaTime() * self->stunSpeed;
                              transform.SetPosition(position);
                          })
        .SetTarget(GetTransform())
        .OnComplete([self, remembered] {
            if (!self) return;
            self->_currentSpeed = remembered;
            self->_isStunned = false;
        });
}

void InfiniteMainTarget::ObstacleSlowDown() {
    // A pending slow-down ends first, so quick hits never save a slowed speed.
    if (_patternCutSlowTween) _patternCutSlowTween.Complete();
    // The saved speed comes back after the delay. Outside a pattern cut the next ordinary Update
    // replaces the slowed speed anyway, so the slow-down is felt only inside one.
    _patternCutSlowHolder = _currentSpeed;
    _currentSpeed = PublisherExtension::GetRemoteFloat(VerticalCutAreaSlowSpeedKey, 0.5f);
    Engine::Ref<InfiniteMainTarget> self(this);
    _patternCutSlowTween = Engine::Tweens::DelayedCall(ObstacleSlowDuration, [self] {
        if (self) self->_currentSpeed = self->_patternCutSlowHolder;
    });
}

void InfiniteMainTarget::SectorSpawned(const SectorBase& sector) {
    if (HorizontalSwerveInputController* steering = playerSwerveController.Get()) {
        // A vertical slice takes steering away and glides the hand to its local origin in half a
        // second; the next sector of another kind gives steering back.
        if (sector.VerticalSlice()) {
            if (Engine::Transform* target = steering->TargetTransform()) Engine::Tweens::DOLocalMove(*target, Engine::Vec3::Zero, 0.5f);
            steering->SetEnabled(false);
        } else {
            steering->SetEnabled(true);
        }
    }
    // The bonus is a share of the speed at this moment and is not recalculated when the sword's
    // speed changes. Any other sector sets it to 0, so it does not outlast the bonus sector.
    _currentBonusSpeed = sector.SectorType() == SectorTypes::Bonus ? _currentSpeed * BonusSpeedShare : 0;
}

}  // namespace KovrenGame
