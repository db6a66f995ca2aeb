/*
 * Moves and tilts a target from finger travel through two entry paths that share one set of phase
 * flags. Update polls the pointer, while StartTouch, PerformingTouch and EndTouch take relayed
 * touches; in both, movement goes through MoveStep to SwerveStep. The polled path begins no touch
 * until Init has run, at the moment initOn selects. The tilt return runs apart from the touch:
 * RotateToZeroByYAxis raises a flag, and ReturnTiltStep works it off in Update or FixedUpdate,
 * depending on updateType.
 */
#include "game/input/HorizontalSwerveInputController.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/events/combat.h"
#include "game/input/HorizontalSwerveSettings.h"
#include "game/state/GameState.h"
#include "game/state/SceneFlow.h"

namespace KovrenGame {
namespace {

// The normalised blend of two rotations by t, along the shorter way.
Engine::Quaternion BlendRotation(const Engine::Quaternion& from, const Engine::Quaternion& to, float t) {
    // Callers pass a time step times a rate, which a long frame can push above 1; clamped, the
    // blend lands on the goal instead of overshooting it.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    // A quaternion and its negative are the same rotation. A negative dot product means the goal
    // is written on the far side, so its sign is flipped to avoid the long way round.
    const Engine::Quaternion target = glm::dot(from, to) < 0 ? -to : to;
    const Engine::Quaternion mixed(from.w + (target.w - from.w) * t, from.x + (target.x - from.x) * t, from.y + (target.y - from.y) * t,
                                   from.z + (target.z - from.z) * t);
    return glm::normalize(mixed);
}

// The yaw in (-180, 180].
float SignedYaw(const Engine::Quaternion& rotation) {
    // A yaw of 350 becomes -10, so a small tilt to the left also has a small absolute value, which
    // the end test in ReturnTiltStep relies on.
    const float yaw = Engine::QuaternionToEuler(rotation).y;
    return yaw > 180 ? yaw - 360 : yaw;
}

}  // namespace

void HorizontalSwerveInputController::Awake() {
    if (initOn == InitType::OnAwake) Init();
    // The two subscriptions hold a Ref and test it before use, because nothing in this class
    // unsubscribes them.
    Engine::Ref<HorizontalSwerveInputController> self(this);
    KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::PlayerStartedREvent>().Subscribe([self](const KovrenCore::PlayerStartedREvent&) {
        if (self) self->SetDisableInput(false);
    });
    KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::PlayerStoppedREvent>().Subscribe([self](const KovrenCore::PlayerStoppedREvent&) {
        if (self) self->SetDisableInput(true);
    });
}

void HorizontalSwerveInputController::OnEnable() {
    // On the first enable HasStarted() is still false and Start does the subscribing; without that
    // test and the flag the handler would be added twice.
    if (initOn == InitType::OnEnable) Init();
    // Switched off and on again during a run: the state notification comes back with it.
    if (HasStarted() && !_subscribedToState)
        if (auto* handler = KovrenEssential::GameStateHandler::Instance()) {
            handler->OnGameStateChanged.Add([this](KovrenEssential::GameState state) { GameStateChanged(state); }, this);
            _subscribedToState = true;
        }
}

void HorizontalSwerveInputController::Start() {
    if (auto* handler = KovrenEssential::GameStateHandler::Instance()) {
        handler->OnGameStateChanged.Add([this](KovrenEssential::GameState state) { GameStateChanged(state); }, this);
        _subscribedToState = true;
    }
    // An angle of 0 would make the tilt invisible, so it counts as unset and becomes 30 degrees.
    if (rotateObject && rotateAngle == 0) rotateAngle = 30;
    if (!parentTransform && targetTransform) {
        // A target without a parent serves as its own reference for the sideways direction.
        Engine::Transform* parent = targetTransform->Parent();
        parentTransform = Engine::Ref<Engine::Transform>(parent ? parent : targetTransform.Get());
    }
    if (initOn == InitType::OnStart) Init();
}

void HorizontalSwerveInputController::OnDisable() {
    // The listener captures a bare this, so it has to go while the component is off. The flag is
    // cleared even when the handler no longer exists, which lets OnEnable subscribe again.
    if (_subscribedToState)
        if (auto* handler = KovrenEssential::GameStateHandler::Instance()) handler->OnGameStateChanged.RemoveOwner(this);
    _subscribedToState = false;
}

void HorizontalSwerveInputController::GameStateChanged(KovrenEssential::GameState state) {
    const bool store = state == KovrenEssential::GameState::Store;
    // Any state other than Store switches input back on, even if PlayerStoppedREvent had switched
    // it off.
    SetDisableInput(store);
    if (store) EndTouchNow(true);
}

bool HorizontalSwerveInputController::IsPointerOverUi(Engine::Vector2 screenPosition) {
    Engine::EventSystem* eventSystem = Engine::EventSystem::Current();
    if (!eventSystem) return false;
    eventSystem->RaycastAll(screenPosition, m_RaycastResults);
    return !m_RaycastResults.empty();
}

// Unlike EndTouchNow, this starts no tilt return. OnEndedTouch is announced on each call made over
// the UI, whether or not a touch was running, so listeners must cope with repeats.
bool HorizontalSwerveInputController::CutTouchIfOverUi(Engine::Vector2 position) {
    if (!IsPointerOverUi(position)) return false;
    _cachedCurrentTouchPos = _cachedOldTouchPos = position;
    _touchEnded = _touchStarted = _touchPerforming = false;
    OnEndedTouch.Invoke();
    return true;
}

void HorizontalSwerveInputController::Update() {
    // Stands before the early exits so that a tilt return still finishes during loading or while
    // input is disabled.
    if (updateType == UpdateType::Normal) ReturnTiltStep(Engine::Time::DeltaTime());
    if (_usingTouchInput || KovrenEssential::LoadingStateHandler::InLoadingScreen) return;
    const Engine::Vector2 p = Engine::Pointer::Position();
    if (_disableInput) {
        _cachedCurrentTouchPos = _cachedOldTouchPos = p;
        EndTouchNow(true);
        return;
    }
    if (CutTouchIfOverUi(p)) return;
    if (Engine::Pointer::WasReleasedThisFrame() && _isInitialized) {
        _touchStarted = _touchPerforming = false;
        _touchEnded = true;
    }
    if (Engine::Pointer::IsPressed()) {
        // Promotion comes before BeginTouch, so a touch begun in this frame stays in the started
        // phase until the next one, and the MoveStep below does nothing with it yet.
        if (_isInitialized && !_touchPerforming && _touchStarted) {
            _touchStarted = false;
            _touchPerforming = true;
        }
        if (_isInitialized && !_touchStarted && !_touchPerforming) BeginTouch(p);
    }
    if (updateType == UpdateType::Normal) MoveStep(p, Engine::Time::DeltaTime());
}

void HorizontalSwerveInputController::FixedUpdate() {
    // With the Fixed type, Update still sets the phases and this method does the moving; a release
    // seen there waits in _touchEnded until the next physics step.
    if (updateType != UpdateType::Normal) ReturnTiltStep(Engine::Time::FixedDeltaTime());
    if (_usingTouchInput || updateType != UpdateType::Fixed) return;
    MoveStep(Engine::Pointer::Position(), Engine::Time::FixedDeltaTime());
}

void HorizontalSwerveInputController::BeginTouch(Engine::Vector2 position) {
    _cachedOldTouchPos = position;
    // Taken afresh from the target, so a move made by other code between touches is not undone by
    // the first swerve step.
    if (targetTransform) _currentPos = targetTransform->LocalPosition();
    if (_isInitialized && !_isFirstTouch) {
        _isFirstTouch = true;
        OnFirstTouch.Invoke();
    }
    _touchStarted = true;
}

void HorizontalSwerveInputController::MoveStep(Engine::Vector2 position, float deltaTime) {
    if (_disableInput) return;
    if (_touchEnded)
        EndTouchNow(true);
    else if (_touchPerforming)
        SwerveStep(position, deltaTime);
}

void HorizontalSwerveInputController::EndTouchNow(bool returnTilt) {
    _touchPerforming = false;
    _touchEnded = false;
    if (returnTilt) RotateToZeroByYAxis();
    _touchStarted = false;
    // Announced last, when the phase flags are already back to idle for any listener that looks.
    OnEndedTouch.Invoke();
}

void HorizontalSwerveInputController::SwerveStep(Engine::Vector2 p, float deltaTime) {
    if (!targetTransform) return;
    const Engine::Vector2 old = _cachedOldTouchPos;
    _cachedCurrentTouchPos = p;
    const float d = glm::distance(old, p);
    const float minSwerveDelta = swerveSettings ? swerveSettings->MinSwerveDelta() : 0.0f;
    if (d < minSwerveDelta) {
        // The reference point stays, so slow travel adds up until it passes the threshold.
        OnHoldingAndNotSwerving.Invoke();
        RotateToZeroByYAxis();
        _currentPos = targetTransform->LocalPosition();
        return;
    }
    const Engine::Vector3 start = _currentPos;
    // Announced before the bounds are looked at, so listeners hear of a swerve even when the
    // target cannot go further.
    if (p.x > old.x) OnSwerveRight.Invoke(d);
    if (p.x < old.x) OnSwerveLeft.Invoke(d);

    const float right = RightBound(), left = LeftBound();
    if (canOverridePosition && overrideController && overrideController->_currentPos.x > right && overrideController->_currentPos.x < left)
        return;

    const float perPixel = swerveSettings ? swerveSettings->MinDistanceToMove() : 0.0f;
    Engine::Vector3 direction = parentTransform ? parentTransform->Right() : Engine::Vec3::Right;
    // Normalising a zero vector would put NaN into the position.
    if (glm::length(direction) > 0) direction = glm::normalize(direction);
    // At 0.01 per pixel, 20 pixels to the right along (1, 0, 0) add 0.2: from 1.4 with a bound of
    // 1.5, x reaches 1.6, is set back to 1.5 and the tilt starts to return.
    if (_currentPos.x <= right && p.x > old.x) {
        TiltTowards(rotateAngle, deltaTime);
        _currentPos += direction * d * perPixel;
        if (_currentPos.x > right) {
            _currentPos.x = right;
            RotateToZeroByYAxis();
        }
    }
    if (p.x < old.x && _currentPos.x >= left) {
        TiltTowards(-rotateAngle, deltaTime);
        _currentPos -= direction * d * perPixel;
        if (_currentPos.x < left) {
            _currentPos.x = left;
            RotateToZeroByYAxis();
        }
    }
    // Held at a bound, or a purely vertical move: the tilt goes back.
    if (glm::distance(start, _currentPos) < 0.075f) RotateToZeroByYAxis();

    // Only x survives a step: the target is kept on its parent's x axis, and any local height or
    // depth it had is dropped.
    _currentPos.y = _currentPos.z = 0;
    targetTransform->SetLocalPosition({_currentPos.x, 0, 0});
    _cachedOldTouchPos = p;
}

void HorizontalSwerveInputController::TiltTowards(float angle, float deltaTime) {
    if (!rotateObject || !targetTransform) return;
    // -30 becomes 330, the same heading; BlendRotation takes the shorter way, so the target turns
    // 30 degrees left.
    const float yaw = angle < 0 ? angle + 360 : angle;
    const Engine::Quaternion goal = Engine::EulerToQuaternion({0, yaw, 0});
    // A step of 0.02 s gives t = 0.1, a tenth of the remaining way, so the tilt eases in and slows
    // near the goal.
    targetTransform->SetLocalRotation(BlendRotation(targetTransform->LocalRotation(), goal, deltaTime * 5));
}

void HorizontalSwerveInputController::RotateToZeroByYAxis() {
    if (!rotateObject || !targetTransform) return;
    // A return under way does exactly what a new one would: from the next step on, the tilt
    // is blended back step by step until none is left.
    _returningTilt = SignedYaw(targetTransform->LocalRotation()) != 0;
}

void HorizontalSwerveInputController::ReturnTiltStep(float step) {
    if (!_returningTilt) return;
    if (!targetTransform) {
        _returningTilt = false;
        return;
    }
    // Four times the rate of TiltTowards: 0.02 s covers 0.4 of the remaining way, and a step of
    // 0.05 s or more arrives at once. The goal is the identity, so pitch and roll fade out too.
    targetTransform->SetLocalRotation(BlendRotation(targetTransform->LocalRotation(), Engine::IdentityRotation(), step * 20));
    // The blend only ever approaches zero: a yaw too small to see is taken as none.
    if (std::fabs(SignedYaw(targetTransform->LocalRotation())) < 1e-3f) {
        targetTransform->SetLocalRotation(Engine::IdentityRotation());
        _returningTilt = false;
    }
}

void HorizontalSwerveInputController::StartTouch(const TouchEventArgs& args) {
    if (KovrenEssential::LoadingStateHandler::InLoadingScreen) return;
    if (_disableInput) {
        _cachedCurrentTouchPos = _cachedOldTouchPos = args.Position();
        EndTouchNow(true);
        return;
    }
    if (CutTouchIfOverUi(args.Position())) return;
    BeginTouch(args.Position());
    // BeginTouch leaves the touch in the started phase; a relayed touch skips it and can swerve on
    // its first PerformingTouch.
    _touchStarted = false;
    _touchPerforming = true;
}

void HorizontalSwerveInputController::PerformingTouch(const TouchEventArgs& args) {
    if (KovrenEssential::LoadingStateHandler::InLoadingScreen) return;
    if (_disableInput) {
        _cachedCurrentTouchPos = _cachedOldTouchPos = args.Position();
        EndTouchNow(true);
        return;
    }
    if (CutTouchIfOverUi(args.Position())) return;
    if (_isInitialized && !_touchPerforming && _touchStarted) {
        _touchStarted = false;
        _touchPerforming = true;
    }
    // Moves with the frame's delta time whatever updateType says, since the relayed event sets the
    // pace here.
    MoveStep(args.Position(), Engine::Time::DeltaTime());
}

void HorizontalSwerveInputController::EndTouch(const TouchEventArgs&) {
    if (KovrenEssential::LoadingStateHandler::InLoadingScreen) return;
    if (_isInitialized) {
        _touchStarted = _touchPerforming = false;
        _touchEnded = true;
    }
    // Ends the touch at once, where a polled release waits for the next move step.
    EndTouchNow(true);
}

}  // namespace KovrenGame
