#pragma once
// Records of the cameras.
// Published by: StateDrivenCameraManager, on every change of the camera state.
// Listened to by: nobody yet.
// The camera's own components listen to: OnSectorSpawnedREvent and ChunkHighScoreEnterREvent
// (runner.h), OnBossBattleStartedREvent and PlayerSwordBrokenREvent (combat.h),
// OnLevelStartedREvent and OnFirstTouchREvent, one frame late (state.h), all in
// MainCameraUtility.
#include "game/core/ReactiveGameEvent.h"
#include "game/core/types/KovrenCameraState.h"

namespace KovrenCore {

// StateDrivenCameraManager: the camera state was set, by a plain change or by a forced one
// that jumps the view without a blend. Published after the animator was told.
class OnCameraStateChangedREvent : public ReactiveGameEvent {
public:
    OnCameraStateChangedREvent() = default;
    OnCameraStateChangedREvent(KovrenGame::KovrenCameraState state, KovrenGame::KovrenCameraState previousState, bool forced)
        : _state(state), _previousState(previousState), _forced(forced) {}

    KovrenGame::KovrenCameraState State() const { return _state; }
    KovrenGame::KovrenCameraState PreviousState() const { return _previousState; }
    bool Forced() const { return _forced; }

private:
    KovrenGame::KovrenCameraState _state{KovrenGame::KovrenCameraState::Preparing};
    KovrenGame::KovrenCameraState _previousState{KovrenGame::KovrenCameraState::Preparing};
    bool _forced{false};
};

}  // namespace KovrenCore
