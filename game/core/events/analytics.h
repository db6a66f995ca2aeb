#pragma once
// Records of analytics and remote configuration.
// Published by: nobody yet; a record this subsystem publishes is declared here.
// Its components listen to: OnMergeAreaOpenedREvent (ui.h), OnFirstTouchREvent
// (state.h), PlayerSwordBrokenREvent and OnBossDeathREvent (combat.h),
// OnBuyOreButtonClickedREvent and OnBuyOreRewardedButtonClickedREvent (forge.h), all in
// PublisherEventHandler.
#include "game/core/ReactiveGameEvent.h"
