#pragma once
// Records of the start upgrades.
// Published by: nobody yet; a record this subsystem publishes is declared here.
// Its components listen to: OnRunnerOpenedREvent (forge.h), OnMergeAreaOpenedREvent (ui.h),
// PlayerStartedREvent and PlayerSwordBrokenREvent (combat.h) and OnSectorDoorTriggeredREvent
// (runner.h), all in StartUpgradeManager.
#include "game/core/ReactiveGameEvent.h"
