#pragma once
// Records of the cameras.
// Published by: nobody yet; a record this subsystem publishes is declared here.
// Its components listen to: OnSectorSpawnedREvent and ChunkHighScoreEnterREvent (runner.h),
// OnBossBattleStartedREvent and PlayerSwordBrokenREvent (combat.h), OnLevelStartedREvent and
// OnFirstTouchREvent, one frame late (state.h), all in MainCameraUtility.
#include "game/core/ReactiveGameEvent.h"
