#pragma once
// Records of audio, haptics and settings.
// Published by: nobody yet; a record this subsystem publishes is declared here.
// Its components listen to: OnSliceTargetHitREvent and OnSliceTargetDeathREvent
// (combat.h), OnCollectableCollected (runner.h), OnBuyOreButtonClickedREvent and
// OnReleaseButtonClickedREvent (forge.h), all in AudioManager.
#include "game/core/ReactiveGameEvent.h"
